// ZModem headers and subpackets: our bytes against python3's (binascii.crc_hqx, zlib.crc32 and the escaping of
// the published protocol), and our readers on the in-process pair against good, damaged and missing frames.
#include <gtest/gtest.h>

#include "mailer/protocols/zmodem/zfile_info.h"
#include "mailer/protocols/zmodem/zmodem_frame.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/transfer/transfer_station.h"
#include "tests/support/peer.h"

namespace {

namespace ps = platform::serial;
using namespace mailer;

constexpr ps::Port kPort = 12;

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

TEST(ZModemFrame, HeadersAndSubpacketsAsPythonMakesThem)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    const char* const script = R"(
import binascii, zlib
def esc(bs):
    out = bytearray(); last = 0
    for c in bs:
        if c in (0x10, 0x11, 0x13, 0x18, 0x90, 0x91, 0x93) or (c in (0x0D, 0x8D) and last == 0x40):
            out += bytes([0x18, c ^ 0x40]); last = c ^ 0x40
        else:
            out.append(c); last = c
    return bytes(out)
def hexhdr(t, d):
    b = bytes([t]) + d; c = binascii.crc_hqx(b, 0)
    s = b'**\x18B' + (b + c.to_bytes(2, 'big')).hex().encode() + b'\r\n'
    return s + (b'' if t in (3, 8) else b'\x11')
def binhdr(t, d, c32):
    b = bytes([t]) + d
    if c32:
        return b'*\x18C' + bytes([t]) + esc(d + (zlib.crc32(b) & 0xFFFFFFFF).to_bytes(4, 'little'))
    return b'*\x18A' + bytes([t]) + esc(d + binascii.crc_hqx(b, 0).to_bytes(2, 'big'))
def data(d, end, c32):
    if c32:
        crc = (zlib.crc32(d + bytes([end])) & 0xFFFFFFFF).to_bytes(4, 'little')
    else:
        crc = binascii.crc_hqx(d + bytes([end]), 0).to_bytes(2, 'big')
    return esc(d) + b'\x18' + bytes([end]) + esc(crc) + (b'\x11' if end == 0x6B else b'')
payload = bytes(range(256)) + b'@\r@\x8d'
for t, d in ((1, b'\0\0\0\x23'), (9, b'\x00\x10\x00\x00'), (3, b'\x01\0\0\0'), (8, b'\0\0\0\0'), (0, b'\0\0\0\0')):
    print(hexhdr(t, d).hex())
for c32 in (False, True):
    print(binhdr(10, b'\x18\x11\x00\x90', c32).hex())
    print(binhdr(4, b'\0\0\0\x01', c32).hex())
    for end in (0x68, 0x69, 0x6A, 0x6B):
        print(data(payload, end, c32).hex())
    print(data(b'', 0x68, c32).hex())
)";
    const auto r = testsupport::RunPeer({"python3", "-c", script});
    ASSERT_EQ(r.exit_code, 0) << r.output;

    std::string ours;
    const ZHeaderData hex_headers[] = {{0, 0, 0, 0x23}, {0, 0x10, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    const int hex_types[] = {kZRInit, kZRpos, kZAck, kZFin, kZRqInit};
    for (int i = 0; i < 5; ++i)
        ours += Hex(EncodeZHexHeader(hex_types[i], hex_headers[i])) + "\n";
    std::string payload;
    for (int i = 0; i < 256; ++i)
        payload += static_cast<char>(i);
    payload += "@\r@\x8d";
    const auto* p = reinterpret_cast<const std::uint8_t*>(payload.data());
    for (const bool crc32 : {false, true}) {
        EscapedOutput out;
        ours += Hex(EncodeZBinaryHeader(kZData, {0x18, 0x11, 0x00, 0x90}, crc32, out)) + "\n";
        ours += Hex(EncodeZBinaryHeader(kZFile, {0, 0, 0, 1}, crc32, out)) + "\n";
        for (const int end : {kZCrcE, kZCrcG, kZCrcQ, kZCrcW}) {
            out.Reset();
            ours += Hex(EncodeZData(p, payload.size(), end, crc32, out)) + "\n";
        }
        ours += Hex(EncodeZData(nullptr, 0, kZCrcE, crc32, out)) + "\n";
    }
    EXPECT_EQ(ours, r.output);
    // One known header spelled out: a ZRINIT with no buffer and CANFDX, CANOVIO, CANFC32.
    EXPECT_EQ(EncodeZHexHeader(kZRInit, {0, 0, 0, 0x23}), "**\x18"
                                                          "B0100000023be50\r\n\x11");
}

TEST(ZFileInfo, BuiltAndRead)
{
    const std::vector<std::uint8_t> info = BuildZFileInfo("A2B.BIN", 300000, 0x65F0A1B2);
    EXPECT_EQ(std::string(info.begin(), info.end()), std::string("A2B.BIN\0"
                                                                 "300000 14574120662 0 0 0 0",
                                                                 34));
    ZFileInfo f;
    ASSERT_TRUE(ParseZFileInfo(info, f));
    EXPECT_EQ(f.name, "A2B.BIN");
    EXPECT_EQ(f.size, 300000);
    EXPECT_EQ(f.time, 0x65F0A1B2);
    const auto parse = [](std::string_view text, ZFileInfo& out) {
        return ParseZFileInfo(std::vector<std::uint8_t>(text.begin(), text.end()), out);
    };
    EXPECT_TRUE(parse(std::string("x.zip\0"
                                  "  12\t777",
                                  14),
                      f));  // sz spells it "%lu %lo %o 0 %d %ld"
    EXPECT_EQ(f.time, 0777);
    EXPECT_FALSE(parse("no nul", f));
    EXPECT_FALSE(parse(std::string("x.zip\0", 6), f));  // neither size nor time
    EXPECT_FALSE(parse(std::string("x.zip\0"
                                   "12",
                                   8),
                       f));
    EXPECT_FALSE(parse(std::string("x.zip\0"
                                   "12 9",
                                   10),
                       f));  // 9 is no octal digit
}

class ZModemReader : public mailertest::TransferStation
{
protected:
    void SetUp() override
    {
        TransferStation::SetUp();
        ps::ComAttachLine(kPort, m_pair.TakeEnd(0));
        m_pair.SetScript(1, [](ps::ScriptedPeer&, std::string_view) {});
    }
    void TearDown() override
    {
        ps::ComClosePort(kPort);
        TransferStation::TearDown();
    }
    void Incoming(const std::string& bytes, std::int64_t at = 0) { m_pair.SendAt(1, at, bytes); }

    ps::LinePair m_pair;
};

TEST_F(ZModemReader, GoodFramesOneAfterTheOther)
{
    EscapedOutput out;
    std::string payload = "\x18\x11\x13\x90@\r plain";
    const auto* p = reinterpret_cast<const std::uint8_t*>(payload.data());
    Incoming("rz\rgarbage" + EncodeZHexHeader(kZSInit, {0, 0, 0, 0x40}) + EncodeZData(p, 3, kZCrcW, false, out) +
             EncodeZBinaryHeader(kZData, ZPosition(0x12345), true, out) +
             EncodeZData(p, payload.size(), kZCrcG, true, out) + EncodeZData(nullptr, 0, kZCrcE, true, out) +
             EncodeZBinaryHeader(kZEof, ZPosition(9), false, out) + "\x18l\x18m\x18kzz");
    CarrierLine line(kPort);
    ZModemLink link(line);
    ZHeaderData h{};
    std::vector<std::uint8_t> data;
    // The CR LF behind the hex header is passed over: the subpacket's data are its three bytes.
    ASSERT_EQ(link.GetHeader(h), kZSInit);
    EXPECT_EQ(h[kZF0], 0x40);
    ASSERT_EQ(link.ReadData(data, 32, 0), kZCrcW);
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x18, 0x11, 0x13}));
    ASSERT_EQ(link.GetHeader(h), kZData);
    EXPECT_TRUE(link.LastHeaderCrc32());
    EXPECT_EQ(ZPositionOf(h), 0x12345);
    ASSERT_EQ(link.ReadData(data, kZModemMaxBlock, 0), kZCrcG);
    EXPECT_EQ(std::string(data.begin(), data.end()), payload);
    ASSERT_EQ(link.ReadData(data, kZModemMaxBlock, 0), kZCrcE);  // an empty subpacket is fine
    EXPECT_TRUE(data.empty());
    ASSERT_EQ(link.GetHeader(h), kZEof);
    EXPECT_FALSE(link.LastHeaderCrc32());
    // ZRUB0 and ZRUB1 stand for 0x7F and 0xFF; the CRC that follows is wrong here.
    EXPECT_EQ(link.ReadData(data, 16, 0), kZBadCrc);
    const std::string log = SessionLog();
    EXPECT_NE(log.find("zgethdr: Type-2"), std::string::npos);
    EXPECT_NE(log.find("zrdat32: 12 105 (CRC32) at 0 pos"), std::string::npos) << log;
    EXPECT_NE(log.find("zrdat16: 2 107 : Bad CRC"), std::string::npos) << log;
}

TEST_F(ZModemReader, DamagedCancelledAndSilentLines)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool data;  // read as a subpacket after a binary CRC-32 header
        int result;
        const char* trace;
    };
    EscapedOutput out;
    std::string bad_crc = EncodeZBinaryHeader(kZRpos, ZPosition(5), true, out);
    bad_crc[5] ^= 1;
    std::string bad_hex = EncodeZHexHeader(kZRpos, ZPosition(0xAB));
    bad_hex.replace(bad_hex.find("ab"), 2, "AB");
    const std::string crc32_header = EncodeZBinaryHeader(kZData, ZPosition(0), true, out);
    const Case cases[] = {
        {"a bad CRC", bad_crc, false, kZBadCrc, "zrbhdr32: Bad CRC"},
        {"upper-case hex digits", bad_hex, false, kZGarbage, "zgethdr: Type-"},
        {"five CAN", std::string(5, '\x18'), false, kZCan, "zgethdr: Type-16"},
        {"garbage past the limit", std::string(9000, 'g'), false, kZGarbage, "zgethdr: garbage count exceeded"},
        {"nothing for ten seconds", "", false, kZTimedOut, "zgethdr: Type--6"},
        {"five CAN in a subpacket", crc32_header + "data" + std::string(5, '\x18'), true, kZCan, ""},
        {"a subpacket past its buffer", crc32_header + std::string(40, 'd'), true, kZGarbage,
         "zrdat32: data packet too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ps::LinePair pair;
        ps::ComAttachLine(kPort, pair.TakeEnd(0));
        pair.SetScript(1, [](ps::ScriptedPeer&, std::string_view) {});
        pair.SendAt(1, 0, c.bytes);
        CarrierLine line(kPort);
        ZModemLink link(line);
        ZHeaderData h{};
        std::vector<std::uint8_t> data;
        if (c.data) {
            ASSERT_EQ(link.GetHeader(h), kZData);
            EXPECT_EQ(link.ReadData(data, 32, 0), c.result);
        } else {
            EXPECT_EQ(link.GetHeader(h), c.result);
        }
        if (c.result == kZTimedOut) {
            EXPECT_EQ(pair.NowMs(), kZModemReadTimeoutMs);
        }
        EXPECT_NE(SessionLog().find(c.trace), std::string::npos);
    }

    // A lost carrier, and the stop test asked between bytes.
    ps::LinePair pair;
    ps::ComAttachLine(kPort, pair.TakeEnd(0));
    pair.SetScript(1, [](ps::ScriptedPeer& peer, std::string_view) { peer.HangUp(); });
    pair.SendAt(1, 0, "**");
    CarrierLine gone(kPort);
    ZModemLink link(gone);
    ZHeaderData h{};
    pair.SetCarrier(false);
    EXPECT_EQ(link.GetHeader(h), kZCarrierLost);
    bool stop = true;
    CarrierLine stopped(kPort, [&] { return stop; });
    ZModemLink stopped_link(stopped);
    EXPECT_EQ(stopped_link.GetHeader(h), kZOperatorAbort);
}

}  // namespace
