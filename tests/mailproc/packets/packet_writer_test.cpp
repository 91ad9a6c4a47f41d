#include "mailproc/packets/packed_message.h"
#include "mailproc/packets/packet_file.h"
#include "mailproc/packets/packet_header.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "tests/mailproc/support/raw_packet.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace mailproc;

TEST(PacketHeader, OursIsWrittenByteForByteAndReadsAsFsc39)
{
    PacketRoute route;
    route.own = {2, 999, 1, 1};
    route.destination = {2, 999, 1, 0};
    route.password = "SECRETPW9";  // cut to 8
    std::tm t{};
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 27;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    const auto bytes = BuildPacketHeader(route, t).Bytes();

    std::vector<std::uint8_t> want(58, 0);
    auto put = [&](std::size_t at, std::uint16_t v) {
        want[at] = v & 0xFF;
        want[at + 1] = v >> 8;
    };
    put(0, 1), put(2, 1), put(4, 2026), put(6, 11), put(8, 27), put(10, 13), put(12, 5), put(14, 9);
    put(18, 2), put(20, 999), put(22, 999);
    want[24] = 0x10, want[25] = 1;
    for (int i = 0; i < 8; ++i)
        want[26 + i] = static_cast<std::uint8_t>("SECRETPW"[i]);
    put(34, 2), put(36, 2), put(40, 0x0100);
    want[42] = 0x01, want[43] = 12;
    put(44, 0x0001), put(46, 2), put(48, 2), put(50, 1), put(52, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), want);

    PacketHeader back;
    ASSERT_TRUE(back.Read(bytes));
    EXPECT_EQ(PacketKindName(DetectPacketKind(back)), std::string("FSC-0039"));
    EXPECT_EQ(back.PasswordText(), "SECRETPW");
    // The two-digit year rule: 40 and below are 20xx.
    t.tm_year = 41;
    EXPECT_EQ(BuildPacketHeader(route, t).year, 1941);
    t.tm_year = 140;
    EXPECT_EQ(BuildPacketHeader(route, t).year, 2040);
}

TEST(PacketHeader, KindsAndTheirOriginZone)
{
    struct Case
    {
        std::uint16_t baud, cap, copy;
        const char* kind;
        std::uint16_t zone;
    };
    const Case cases[] = {
        {2, 0x0001, 0x0100, "FSC-0045 Type 2.2", 7},  // 2.2 takes the zone at 34
        {0, 0x0001, 0x0100, "FSC-0039", 2},
        {0, 0x0001, 0x0001, "FSC-0048", 2},
        {0, 0x0000, 0x0000, "Type 2", 2},
        {0, 0x0001, 0x0200, "Type 2", 2},
    };
    for (const auto& c : cases) {
        rawpkt::Header h;
        h.baud = c.baud;
        h.capability = c.cap;
        h.capability_copy = c.copy;
        h.zone_copy_orig = 7;
        PacketHeader header;
        ASSERT_TRUE(header.Read(rawpkt::HeaderBytes(h)));
        const PacketKind kind = DetectPacketKind(header);
        EXPECT_EQ(PacketKindName(kind), std::string(c.kind));
        EXPECT_EQ(PacketOriginZone(header, kind), c.zone);
    }
}

TEST(PackedMessage, BytesMatchTheIndependentWriter)
{
    PackedMessageFields m;
    m.orig_node = 1, m.dest_node = 2, m.orig_net = 999, m.dest_net = 998;
    m.attribute = PackedAttribute(0x3113, false);
    m.date = "27 Dec 26  10:00";  // padded with blanks to 19
    m.to = std::string(40, 'T');  // cut to 35
    m.from = "Point User";
    m.subject = "Hello";
    m.text = "Body\r";
    std::string ours;
    AppendPackedMessage(ours, m);

    rawpkt::Message r;
    r.orig_node = 1, r.dest_node = 2, r.orig_net = 999, r.dest_net = 998;
    r.attribute = 0x3091;  // 0x3010 kept, 0x0081 added
    r.date = "27 Dec 26  10:00   ";
    r.to = std::string(35, 'T');
    r.from = "Point User";
    r.subject = "Hello";
    r.text = "Body\r";
    const auto want = rawpkt::MessageBytes(r);
    EXPECT_EQ(std::vector<std::uint8_t>(ours.begin(), ours.end()), want);
    EXPECT_EQ(PackedAttribute(0xFFFF, true), 0x0001);
}

TEST(PackedMessage, TextOfEchomailAndNetmail)
{
    PackedTextParts echo;
    echo.echomail = true;
    echo.area_tag = "TEST.ECHO";
    echo.seen_by_net = 999;
    echo.seen_by_node = 1;
    echo.origin_is_point = true;
    EXPECT_EQ(BuildPackedText("Line\r\n\r\n", echo), "AREA:TEST.ECHO\rLine\rSEEN-BY: 999/1\r");
    echo.origin_is_point = false;
    echo.origin_net = 999;
    echo.origin_node = 5;
    EXPECT_EQ(BuildPackedText("Line", echo), "AREA:TEST.ECHO\rLine\rSEEN-BY: 999/1\r\x01PATH: 999/5\r");
    EXPECT_EQ(BuildPackedText("Net\r\r", PackedTextParts{}), "Net\r");
}

TEST(PacketFile, UniqueNamesFollowTheClockWithoutRepeatingOrWaiting)
{
    testsupport::TempDir dir;
    std::time_t now = 0x6000000A;
    PacketNameClock clock;
    clock.now = [&] { return now; };
    SetPacketNameClock(clock);
    EXPECT_EQ(MakeUniquePacketName(dir.Str()), "6000000A.pkt");  // the current second
    EXPECT_EQ(MakeUniquePacketName(dir.Str()), "6000000B.pkt");  // same second: one above the last name
    testsupport::WriteFileText(dir / "6000000C.pkt", "taken");
    testsupport::WriteFileText(dir / "6000000D.PKT", "taken in another case");
    EXPECT_EQ(MakeUniquePacketName(dir.Str()), "6000000E.pkt");  // existing names are counted past
    now = 0x60000020;
    EXPECT_EQ(MakeUniquePacketName(dir.Str()), "60000020.pkt");  // the clock ahead of the names
    now = 0x60000001;
    EXPECT_EQ(MakeUniquePacketName(dir.Str()), "60000021.pkt");  // a clock set back never repeats a name

    PacketFile packet;
    PacketHeader header;
    ASSERT_TRUE(packet.Create(dir.Str(), header));
    EXPECT_EQ(packet.Path(), dir / "60000022.pkt");
    EXPECT_TRUE(PacketBeingWritten(packet.Path()));  // a session lists it but leaves it alone
    PackedMessageFields m;
    m.text = "x";
    ASSERT_TRUE(packet.Append(m));
    ASSERT_TRUE(packet.Close());
    EXPECT_FALSE(PacketBeingWritten(packet.Path()));
    const auto bytes = testsupport::ReadFileBytes(packet.Path());
    ASSERT_EQ(bytes.size(), 58u + 14u + 20u + 3u + 2u + 2u);
    EXPECT_EQ(bytes[bytes.size() - 1], 0);
    EXPECT_EQ(bytes[bytes.size() - 2], 0);
    SetPacketNameClock(PacketNameClock{});
}

}  // namespace
