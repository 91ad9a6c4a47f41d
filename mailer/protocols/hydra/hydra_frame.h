#pragma once
// Hydra packets on the wire. A packet is its data, one type byte and the CRC of both (one's complement, least
// significant byte first), encoded in one of four formats and framed by DLE (0x18) bytes:
//
//   DLE <format> <encoded data + type + CRC> DLE 'a' [CR LF]
//
//   format 'b' binary: bytes as they are, DLE-escaped (DLE, byte XOR 0x40) as the link options ask
//          'c' hex:    bit-7 bytes as '\' and two lower-case hex digits, '\' as "\\", controls DLE-escaped
//          'd' ASCII:  the bytes as 7-bit groups, least significant bits first, each escaped as binary
//          'e' UU:     every 3 bytes as 4 characters of 6 bits plus '!' (a rest of 1 or 2 bytes: 2 or 3)
//   CR LF follows every packet except DATA packets and binary ones. Hex packets carry CRC-16; the others CRC-32
//   when the link options hold C32, else CRC-16 (reflected 0x8408, start 0xFFFF; CRC-32 reflected 0xEDB88320,
//   start 0xFFFFFFFF). A receiver checks the residues 0xF0B8 and 0xDEBB20E3.
// The reader takes bytes one at a time and hands up whole packets; it knows nothing of the session.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr std::uint8_t kHydraDle = 0x18;

// Packet types: the last byte of a packet before its CRC.
enum HydraType : std::uint8_t {
    kHydraStart = 'A',
    kHydraInit = 'B',
    kHydraInitAck = 'C',
    kHydraFinfo = 'D',
    kHydraFinfoAck = 'E',
    kHydraData = 'F',
    kHydraDataAck = 'G',
    kHydraRpos = 'H',
    kHydraEof = 'I',
    kHydraEofAck = 'J',
    kHydraEnd = 'K',
    kHydraIdle = 'L',
};

// Formats.
inline constexpr char kHydraBinary = 'b';
inline constexpr char kHydraHex = 'c';
inline constexpr char kHydraAscii = 'd';
inline constexpr char kHydraUu = 'e';
inline constexpr char kHydraPacketEnd = 'a';

// Link options.
enum HydraOption : std::uint16_t {
    kHydraXon = 0x001,  // escape XON and XOFF
    kHydraTln = 0x002,  // escape CR after '@'
    kHydraCtl = 0x004,  // escape every control character
    kHydraHic = 0x008,  // bit 7 ignored when deciding what to escape
    kHydraHi8 = 0x010,  // the link is not 8-bit clean
    kHydraBrk = 0x020,
    kHydraAsc = 0x040,
    kHydraUue = 0x080,
    kHydraC32 = 0x100,
    kHydraDev = 0x200,
    kHydraFpt = 0x400,
};

// The names of the set bits joined by ','; and the bits of such a list (unknown names are passed over).
std::string HydraOptionText(std::uint16_t options);
std::uint16_t ParseHydraOptions(std::string_view text);

// The format a packet of the type goes in on a link with these options.
char HydraFormatFor(std::uint8_t type, std::uint16_t link_options);
// Whether a packet in the format carries CRC-32.
bool HydraUsesCrc32(char format, std::uint16_t link_options);

// The packet framed: data, type and CRC encoded in the format, escaped by the options.
std::string EncodeHydraPacket(std::span<const std::uint8_t> data, std::uint8_t type, char format, bool crc32,
                              std::uint16_t options);

// Collection stops here ("packet too long"); the raw buffer holds 6199 bytes.
inline constexpr std::size_t kHydraBufferSize = 6199;
inline constexpr std::size_t kHydraMaxCollected = 6183;

enum class HydraRead {
    Nothing,  // the byte was taken, no packet yet
    Started,  // a packet start (DLE and a format)
    Packet,   // a whole packet with a good CRC
    BadCrc,   // a whole packet whose CRC is wrong
    Dropped,  // a packet that does not decode (bad hex pair, bad UU character, too short)
    TooLong,  // dropped at the end of the buffer
    Cancel,   // the fifth DLE in a row
};

struct HydraPacket
{
    char format = 0;
    std::uint8_t type = 0;
    std::vector<std::uint8_t> data;
};

class HydraPacketReader
{
public:
    // The DLE count starts again (each read call of the engine).
    void ResetDleCount() { m_dle_count = 0; }
    // Five DLE bytes came last: a cancel unless a packet start follows.
    bool CancelPending() const { return m_dle_count >= 5; }
    // crc32: the link options hold C32 (non-hex packets are checked with CRC-32).
    HydraRead Feed(std::uint8_t byte, bool crc32);
    // The packet of the last Packet or BadCrc (data without type and CRC), and the format of the last start.
    const HydraPacket& Packet() const { return m_packet; }
    char Format() const { return m_format; }
    // Bytes collected of the packet in hand.
    std::size_t Collected() const { return m_raw.size(); }

private:
    HydraRead End(bool crc32);

    std::vector<std::uint8_t> m_raw;
    std::vector<std::uint8_t> m_decoded;
    HydraPacket m_packet;
    char m_format = 0;
    bool m_in_packet = false;
    bool m_after_dle = false;
    int m_dle_count = 0;
};

}  // namespace mailer
