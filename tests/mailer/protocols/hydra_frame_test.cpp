// Hydra packets in the four formats, checked against a python3 reader written from the published protocol:
// it undoes the framing and the format, checks the residues 0xF0B8 and 0xDEBB20E3 and hands back the data;
// and python3 frames packets that our reader takes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "mailer/protocols/hydra/hydra_frame.h"
#include "mailer/protocols/hydra/hydra_info.h"
#include "tests/support/peer.h"

namespace {

using namespace mailer;

const char* const kPythonReader = R"(
import sys, zlib
def crc16(d):
    c = 0xFFFF
    for b in d:
        c ^= b
        for _ in range(8):
            c = (c >> 1) ^ 0x8408 if c & 1 else c >> 1
    return c
for line in sys.stdin.read().split():
    fmt_c32, wire = line.split(':')
    c32 = fmt_c32 == '32'
    w = bytes.fromhex(wire)
    assert w[0] == 0x18 and w[-2:] in (b'\x18a',) or w[-4:-2] == b'\x18a', 'frame'
    fmt = chr(w[1])
    end = w.rindex(b'\x18a')
    body = w[2:end]
    raw = bytearray(); i = 0
    while i < len(body):
        if body[i] == 0x18:
            raw.append(body[i + 1] ^ 0x40); i += 2
        else:
            raw.append(body[i]); i += 1
    if fmt == 'c':
        out = bytearray(); i = 0
        while i < len(raw):
            if raw[i] == 0x5C and raw[i + 1] == 0x5C: out.append(0x5C); i += 2
            elif raw[i] == 0x5C: out.append(int(raw[i + 1:i + 3].decode(), 16)); i += 3
            else: out.append(raw[i]); i += 1
        raw = out; c32 = False
    elif fmt == 'd':
        out = bytearray(); acc = 0; n = 0
        for c in raw:
            acc |= (c & 0x7F) << n; n += 7
            while n >= 8: out.append(acc & 0xFF); acc >>= 8; n -= 8
        raw = out
    elif fmt == 'e':
        out = bytearray(); v = [c - 0x21 for c in raw]
        assert all(0 <= x < 64 for x in v)
        for k in range(0, len(v), 4):
            g = v[k:k + 4]
            if len(g) >= 2: out.append((g[0] << 2 | g[1] >> 4) & 0xFF)
            if len(g) >= 3: out.append((g[1] << 4 | g[2] >> 2) & 0xFF)
            if len(g) == 4: out.append((g[2] << 6 | g[3]) & 0xFF)
        raw = out
    if c32:
        assert zlib.crc32(bytes(raw)) ^ 0xFFFFFFFF == 0xDEBB20E3, 'crc32 residue'
        n = 4
    else:
        assert crc16(raw) == 0xF0B8, 'crc16 residue'
        n = 2
    print(fmt, chr(raw[-n - 1]), bytes(raw[:-n - 1]).hex() or '-')
)";

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out.empty() ? "-" : out;
}

std::vector<std::vector<std::uint8_t>> Samples()
{
    std::vector<std::vector<std::uint8_t>> samples = {{}, {'a', 'b', 'c'}, {0x18, 0x11, 0x13, 0x0D, '@', 0x0D, 0x98}};
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    samples.push_back(all);
    std::mt19937 random(7);
    std::vector<std::uint8_t> block(2052);
    for (auto& b : block)
        b = static_cast<std::uint8_t>(random());
    samples.push_back(block);
    return samples;
}

struct Framing
{
    char format;
    bool crc32;
    std::uint16_t options;
};
constexpr Framing kFramings[] = {
    {kHydraBinary, true, kHydraXon | kHydraTln},
    {kHydraBinary, false, kHydraXon | kHydraTln | kHydraCtl | kHydraHic},
    {kHydraHex, false, kHydraXon | kHydraTln},
    {kHydraAscii, true, kHydraXon | kHydraTln | kHydraCtl},
    {kHydraAscii, false, kHydraHic},
    {kHydraUu, true, kHydraCtl | kHydraUue},
    {kHydraUu, false, 0},
};

TEST(HydraFrame, FourFormatsReadByPython)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    std::string input;
    std::string expected;
    for (const Framing& f : kFramings) {
        for (const auto& data : Samples()) {
            const std::string wire = EncodeHydraPacket(data, kHydraData, f.format, f.crc32, f.options);
            input += std::string(f.crc32 ? "32" : "16") + ":" + Hex(wire) + "\n";
            expected += std::string(1, f.format) + " F " +
                        Hex(std::string_view(reinterpret_cast<const char*>(data.data()), data.size())) + "\n";
        }
    }
    const auto r = testsupport::RunPeer({"python3", "-c", kPythonReader}, {}, input);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output, expected);
}

TEST(HydraFrame, EscapesFollowTheOptions)
{
    const std::vector<std::uint8_t> data = {0x11, 0x13, '@', 0x0D, 0x01, 0x7F, 0x91, 0x98};
    const auto body = [&](std::uint16_t options) {
        const std::string w = EncodeHydraPacket(data, kHydraData, kHydraBinary, false, options);
        return w.substr(2, 10);  // the data bytes as sent (no CR LF after a binary packet)
    };
    EXPECT_EQ(body(0).substr(0, 8), std::string("\x11\x13@\r\x01\x7f\x91\x98", 8));
    EXPECT_EQ(body(kHydraXon).substr(0, 4), "\x18Q\x18S");
    EXPECT_EQ(body(kHydraTln).substr(2, 3), "@\x18M");
    EXPECT_EQ(body(kHydraCtl).substr(5, 4), "\x18M\x18\x41");
    // With HIC bit 7 is ignored: 0x91 goes as XON would, 0x98 as DLE.
    const std::string hic = EncodeHydraPacket(std::vector<std::uint8_t>{0x91, 0x98}, kHydraData, kHydraBinary, false,
                                              kHydraXon | kHydraHic);
    EXPECT_EQ(hic.substr(2, 4), "\x18\xd1\x18\xd8");
    // Only binary DATA packets end without CR LF.
    EXPECT_TRUE(EncodeHydraPacket({}, kHydraStart, kHydraHex, false, 0)
                    .ends_with("\x18"
                               "a\r\n"));
    EXPECT_TRUE(EncodeHydraPacket({}, kHydraData, kHydraHex, false, 0)
                    .ends_with("\x18"
                               "a"));
    EXPECT_TRUE(EncodeHydraPacket({}, kHydraFinfo, kHydraBinary, true, 0)
                    .ends_with("\x18"
                               "a"));
}

// Feeds the bytes; the results other than Nothing and Started.
std::vector<HydraRead> Read(HydraPacketReader& reader, std::string_view wire, bool crc32)
{
    std::vector<HydraRead> events;
    for (const char c : wire) {
        const HydraRead r = reader.Feed(static_cast<std::uint8_t>(c), crc32);
        if (r != HydraRead::Nothing && r != HydraRead::Started)
            events.push_back(r);
    }
    return events;
}

TEST(HydraFrame, OurReaderTakesEveryFormat)
{
    for (const Framing& f : kFramings) {
        for (const auto& data : Samples()) {
            SCOPED_TRACE(std::string(1, f.format) + std::to_string(data.size()));
            HydraPacketReader reader;
            const std::string wire = "noise" + EncodeHydraPacket(data, kHydraFinfo, f.format, f.crc32, f.options);
            EXPECT_EQ(Read(reader, wire, f.crc32), std::vector<HydraRead>{HydraRead::Packet});
            EXPECT_EQ(reader.Packet().type, kHydraFinfo);
            EXPECT_EQ(reader.Packet().data, data);
            EXPECT_EQ(reader.Packet().format, f.format);
        }
    }
}

TEST(HydraFrame, PythonFramedPacketsAreRead)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    // A binary CRC-32 packet and a hex CRC-16 packet made by python3 from the published rules.
    const auto r = testsupport::RunPeer(
        {"python3", "-c",
         "import zlib,sys\n"
         "def esc(b): return bytes(x for c in b for x in ((0x18, c ^ 0x40) if c in (0x18,0x11,0x13) else (c,)))\n"
         "d = bytes(range(40)) + b'F'\n"
         "c = zlib.crc32(d).to_bytes(4, 'little')\n"
         "sys.stdout.buffer.write(b'\\x18b' + esc(d + c) + b'\\x18a')\n"
         "def crc16(d):\n"
         "    c = 0xFFFF\n"
         "    for b in d:\n"
         "        c ^= b\n"
         "        for _ in range(8): c = (c >> 1) ^ 0x8408 if c & 1 else c >> 1\n"
         "    return c\n"
         "d = b'\\x95hi\\\\A'\n"
         "c = (crc16(d) ^ 0xFFFF).to_bytes(2, 'little')\n"
         "h = b''.join(b'\\\\%02x' % x if x & 0x80 else b'\\\\\\\\' if x == 0x5c else bytes([0x18, x ^ 0x40]) "
         "if x < 32 else bytes([x]) for x in d + c)\n"
         "sys.stdout.buffer.write(b'\\x18c' + h + b'\\x18a\\r\\n')\n"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    HydraPacketReader reader;
    std::vector<HydraPacket> packets;
    for (const char c : r.output) {
        if (reader.Feed(static_cast<std::uint8_t>(c), true) == HydraRead::Packet)
            packets.push_back(reader.Packet());
    }
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].type, 'F');
    EXPECT_EQ(packets[0].data.size(), 40u);
    EXPECT_EQ(packets[0].data[24], 24);
    EXPECT_EQ(packets[1].type, 'A');
    EXPECT_EQ(packets[1].data, (std::vector<std::uint8_t>{0x95, 'h', 'i', '\\'}));
}

TEST(HydraFrame, DamagedPacketsAndCancels)
{
    const std::vector<std::uint8_t> data = {1, 2, 3, 0xAB};
    HydraPacketReader reader;
    std::string wire = EncodeHydraPacket(data, kHydraData, kHydraBinary, true, 0);
    wire[4] ^= 0x01;
    EXPECT_EQ(Read(reader, wire, true), std::vector<HydraRead>{HydraRead::BadCrc});
    // Hex digits are lower case only.
    std::string hex = EncodeHydraPacket(data, kHydraRpos, kHydraHex, false, 0);
    const std::size_t at = hex.find("\\ab");
    ASSERT_NE(at, std::string::npos);
    hex.replace(at, 3, "\\AB");
    EXPECT_EQ(Read(reader, hex, false), std::vector<HydraRead>{HydraRead::Dropped});
    // A UU character out of range.
    std::string uu = EncodeHydraPacket(data, kHydraRpos, kHydraUu, false, 0);
    uu[3] = '~';
    EXPECT_EQ(Read(reader, uu, false), std::vector<HydraRead>{HydraRead::Dropped});
    // Too short for a CRC-32.
    EXPECT_EQ(Read(reader,
                   "\x18"
                   "bab\x18"
                   "a",
                   true),
              std::vector<HydraRead>{HydraRead::Dropped});
    // Collected to the end of the buffer.
    EXPECT_EQ(Read(reader,
                   "\x18"
                   "b" +
                       std::string(kHydraMaxCollected, 'x'),
                   true),
              std::vector<HydraRead>{HydraRead::TooLong});

    // Four DLE bytes and a packet start are a packet; five in a row cancel.
    const std::string good = EncodeHydraPacket(data, kHydraData, kHydraBinary, true, 0);
    HydraPacketReader fresh;
    EXPECT_EQ(Read(fresh, std::string(3, '\x18') + good, true), std::vector<HydraRead>{HydraRead::Packet});
    EXPECT_EQ(Read(fresh, std::string(4, '\x18') + good, true), std::vector<HydraRead>{HydraRead::Packet});
    EXPECT_EQ(Read(fresh, std::string(5, '\x18') + "x", true), std::vector<HydraRead>{HydraRead::Cancel});
    EXPECT_EQ(Read(fresh, std::string(6, '\x18'), true), std::vector<HydraRead>{HydraRead::Cancel});
    EXPECT_EQ(Read(fresh, std::string(4, '\x18') + "x" + std::string(4, '\x18') + "y", true), std::vector<HydraRead>{});
    EXPECT_EQ(Read(fresh, std::string(5, '\x18'), true), std::vector<HydraRead>{});
    EXPECT_TRUE(fresh.CancelPending());  // the engine takes it as a cancel when the line then goes quiet
}

TEST(HydraInfo, InitAndFinfo)
{
    const std::vector<std::uint8_t> init =
        BuildHydraInit(kHydraXon | kHydraTln | kHydraAsc | kHydraUue | kHydraC32, kHydraXon | kHydraTln, "");
    const std::string text(init.begin(), init.end());
    const std::string nul(1, '\0');
    EXPECT_EQ(text, "2b1aab00HydraVesk,1.00 Win32" + nul + "XON,TLN,ASC,UUE,C32" + nul + "XON,TLN" + nul +
                        "0000000000000000" + nul + nul);
    const HydraInitInfo info = ParseHydraInit(init);
    EXPECT_EQ(info.can, "XON,TLN,ASC,UUE,C32");
    EXPECT_EQ(HydraAppText(info.app_info), "HydraVesk 1.00 Win32");
    EXPECT_EQ(ParseHydraOptions("XON,TLN,CTL,HIC,HI8,C32,FOO"),
              kHydraXon | kHydraTln | kHydraCtl | kHydraHic | kHydraHi8 | kHydraC32);
    std::int32_t tx = 0, rx = 0;
    ParseHydraWindows("0000100080000000", tx, rx);
    EXPECT_EQ(tx, 0x1000);
    EXPECT_EQ(rx, 0);  // negative counts as none

    const std::vector<std::uint8_t> finfo = BuildHydraFinfo(0x65F0A1B2, 300000, "a2b.bin", "A2B.BIN");
    EXPECT_EQ(std::string(finfo.begin(), finfo.end()),
              "65f0a1b2000493e0000000000000000000000000a2b.bin" + nul + "A2B.BIN" + nul);
    const HydraFileInfo f = ParseHydraFinfo(finfo);
    EXPECT_FALSE(f.end_of_batch);
    EXPECT_EQ(f.time, 0x65F0A1B2);
    EXPECT_EQ(f.size, 300000);
    EXPECT_EQ(f.name, "a2b.bin");
    const std::string long_name = "65f0a1b2000493e0000000000000000000000000averylongfilename.tar.gz";
    EXPECT_EQ(ParseHydraFinfo(std::vector<std::uint8_t>(long_name.begin(), long_name.end())).name, "averylongfile");
    EXPECT_TRUE(ParseHydraFinfo(BuildHydraEndOfBatch()).end_of_batch);
    EXPECT_TRUE(ParseHydraFinfo(std::vector<std::uint8_t>{'z', 'z', 0}).end_of_batch);
}

}  // namespace
