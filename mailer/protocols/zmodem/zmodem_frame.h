#pragma once
// ZModem headers and data subpackets on the wire, both ways:
//
//   hex header:     '*' '*' ZDLE 'B' type d0 d1 d2 d3 (two lower-case hex digits each) CRC-16 (4 digits, high
//                   first) CR LF [XON unless ZFIN or ZACK]
//   binary header:  '*' ZDLE 'A' type, four data bytes and CRC-16 (high first), escaped; or
//                   '*' ZDLE 'C' ... with CRC-32 (one's complement, low first)
//   data subpacket: the data escaped, ZDLE and the frame end ('h' ZCRCE, 'i' ZCRCG, 'j' ZCRCQ, 'k' ZCRCW), the
//                   CRC over data and frame end escaped (CRC-32 after a CRC-32 header, else CRC-16); ZCRCW is
//                   followed by XON
//
// Positions ride in the four data bytes little-endian, flags in the fourth (ZF0). CRC-16 is the CCITT one over
// the bytes themselves (XMODEM); receivers check a remainder of 0 and the CRC-32 residue 0xDEBB20E3. Reads wait
// for bytes at most kZModemReadTimeoutMs, asking the session's stop test between bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mailer/transfer/carrier_line.h"
#include "mailer/transfer/escaped_output.h"

namespace mailer {

enum ZFrameType : int {
    kZRqInit = 0,
    kZRInit = 1,
    kZSInit = 2,
    kZAck = 3,
    kZFile = 4,
    kZSkip = 5,
    kZNak = 6,
    kZAbort = 7,
    kZFin = 8,
    kZRpos = 9,
    kZData = 10,
    kZEof = 11,
    kZFerr = 12,
    kZCrc = 13,
    kZChallenge = 14,
    kZCompl = 15,
    kZCan = 16,
    kZFreeCnt = 17,
    kZCommand = 18,
};

// What a header read gives besides a frame type.
enum ZReadResult : int {
    kZCarrierLost = -2,
    kZOperatorAbort = -3,
    kZGarbage = -4,
    kZBadCrc = -5,
    kZTimedOut = -6,  // no byte for kZModemReadTimeoutMs
};

// Frame ends of data subpackets.
enum ZFrameEnd : int {
    kZCrcE = 'h',
    kZCrcG = 'i',
    kZCrcQ = 'j',
    kZCrcW = 'k',
};

inline constexpr std::uint8_t kZPad = '*';
inline constexpr std::uint8_t kZBin = 'A';
inline constexpr std::uint8_t kZHex = 'B';
inline constexpr std::uint8_t kZBin32 = 'C';
inline constexpr std::uint8_t kXon = 0x11;
inline constexpr int kZModemReadTimeoutMs = 10000;
inline constexpr int kZModemGarbageLimit = 8192;
inline constexpr std::size_t kZModemMaxBlock = 8192;

// Receiver capability flags of ZRINIT (ZF0) and the escape flag of ZSINIT.
inline constexpr std::uint8_t kZCanFdx = 0x01;
inline constexpr std::uint8_t kZCanOvio = 0x02;
inline constexpr std::uint8_t kZCanFc32 = 0x20;
inline constexpr std::uint8_t kZEscCtl = 0x40;

using ZHeaderData = std::array<std::uint8_t, 4>;
inline constexpr std::size_t kZF0 = 3;

ZHeaderData ZPosition(std::int64_t position);
std::int64_t ZPositionOf(const ZHeaderData& data);

// Frames as bytes (the encoders the link uses; also for tests and scripted peers).
std::string EncodeZHexHeader(int type, const ZHeaderData& data);
std::string EncodeZBinaryHeader(int type, const ZHeaderData& data, bool crc32, EscapedOutput& out);
std::string EncodeZData(const std::uint8_t* data, std::size_t length, int frame_end, bool crc32, EscapedOutput& out);

// The line as both directions of the engine use it: frames out, headers and subpackets in, with their traces.
class ZModemLink
{
public:
    explicit ZModemLink(CarrierLine& line);

    CarrierLine& Line() { return m_line; }
    // The sender's choice, from the receiver's ZRINIT: CRC-32 binary headers and subpackets.
    void SetSendCrc32(bool on) { m_send_crc32 = on; }
    bool SendCrc32() const { return m_send_crc32; }
    // A new direction: the '@' rule starts over.
    void ResetOutput() { m_out.Reset(); }

    // `zshhdr`, `zsbhdr`, `zsdata`.
    void SendHexHeader(int type, const ZHeaderData& data);
    void SendBinaryHeader(int type, const ZHeaderData& data);
    void SendData(const std::uint8_t* data, std::size_t length, int frame_end, std::int64_t position);
    void SendRaw(const std::string& bytes);

    // `zgethdr`: a frame type with its data, or a ZReadResult; ZCAN after five CAN bytes.
    int GetHeader(ZHeaderData& data);
    // `zrdat16` / `zrdat32` by the kind of the last header read: the frame end, or ZCAN, kZGarbage (too long),
    // kZBadCrc, kZCarrierLost, kZOperatorAbort, kZTimedOut. position is only traced.
    int ReadData(std::vector<std::uint8_t>& out, std::size_t max_length, std::int64_t position);

    // Set only from the data of a received ZRPOS.
    std::int64_t LastReceivedPosition() const { return m_last_rpos; }
    bool LastHeaderCrc32() const { return m_rx_crc32; }

private:
    // A raw byte; ZReadResult on silence, carrier loss or the stop test.
    int ReadRaw();
    // The plain bytes of a subpacket that have arrived (no ZDLE, no flow control), at once, within the limit.
    void TakePlainRun(std::vector<std::uint8_t>& out, std::size_t max_length);
    // A byte of a header or subpacket with ZDLE escapes undone: the byte, 0x100 | frame end, ZCAN, or a
    // ZReadResult. XON and XOFF on the line are flow control and are passed over.
    int ReadEscaped();
    int ReadHexByte();
    int ReadBinaryHeader(ZHeaderData& data, bool crc32);
    int ReadHexHeader(ZHeaderData& data);

    CarrierLine& m_line;
    EscapedOutput m_out;
    bool m_send_crc32 = false;
    bool m_send_data_crc32 = false;  // the last header sent was a CRC-32 binary one
    bool m_rx_crc32 = false;
    std::int64_t m_last_rpos = 0;
    int m_pushed = -1;  // a byte read ahead and given back
};

}  // namespace mailer
