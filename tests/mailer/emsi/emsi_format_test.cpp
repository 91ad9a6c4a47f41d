// EMSI frames and EMSI_DAT data byte for byte: our packets against the test's own framing, ifcico's packets
// (taken from its debug log of a real session) parsed, and broken data.
#include <gtest/gtest.h>

#include <string>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/emsi/emsi_fields.h"
#include "mailer/emsi/emsi_packets.h"
#include "tests/mailer/support/emsi_station.h"

namespace {

using mailertest::BitwiseCrc16;
using mailertest::FrameDat;

// ifcico 2.14-tx8.10 answering as 2:999/2, from its debug file: "len 210, databuf "EMSI_DAT00C2{...}42C3"".
constexpr std::string_view kIfcicoAnswer =
    "{EMSI}{2:999/2@fidonet}{}{RH1}{HYD,XMA,EII}{FE}{ifcico}{2.14-tx8.10}{Thu Mar 23 09:30:41 2023}{TRX#}"
    "{[6B316D85]}{TZUTC}{[+0000]}{IDENT}{[Test B][Nowhere][Sysop B][00-0-00000B][33600][XA,V34,CM]}";
// ifcico calling as 2:999/1: "EMSI_DAT00CE{...}372F".
constexpr std::string_view kIfcicoCall =
    "{EMSI}{2:999/1@fidonet}{}{RH1,PUA}{HYD,ZAP,ZMO,XMA,EII}{FE}{ifcico}{2.14-tx8.10}{Thu Mar 23 09:30:41 2023}"
    "{TRX#}{[6B316D85]}{TZUTC}{[+0000]}{IDENT}{[Test A][Nowhere][Sysop A][00-0-00000A][33600][XA,V34,CM]}";

TEST(EmsiPackets, ShortPacketsOnTheWire)
{
    EXPECT_EQ(mailer::ShortEmsiPacket(mailer::kEmsiInq), "**EMSI_INQC816\r");
    EXPECT_EQ(mailer::ShortEmsiPacket(mailer::kEmsiReq), "**EMSI_REQA77E\r");
    EXPECT_EQ(mailer::ShortEmsiPacket(mailer::kEmsiAck), "**EMSI_ACKA490\r");
    EXPECT_EQ(mailer::ShortEmsiPacket(mailer::kEmsiNak), "**EMSI_NAKEEC3\r");
}

TEST(EmsiPackets, Classify)
{
    struct Case
    {
        std::string_view text;
        int kind;
    };
    const Case cases[] = {
        {"**EMSI_REQA77E", mailer::kEmsiReqSeen},
        {"xx**EMSI_DAT0012", mailer::kEmsiDatSeen},
        {"**EMSI_NAK", mailer::kEmsiNakSeen},
        {"**EMSI_ACKzzzz", mailer::kEmsiAckSeen},
        {"**EMSI_INQ", mailer::kEmsiInqSeen},
        {"**EMSI_CLI**EMSI_ACK", mailer::kEmsiAckSeen},  // an unknown name is passed over
        {"EMSI_REQA77E", mailer::kEmsiNone},             // no stars
        {"**EMSI_RE", mailer::kEmsiNone},
        {"**emsi_req", mailer::kEmsiNone},
        {"", mailer::kEmsiNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mailer::ClassifyEmsi(c.text), c.kind);
    }
}

TEST(EmsiPackets, DatFramingCarriesTheFullLength)
{
    const std::string data(300, 'x');
    const std::string packet = mailer::FrameEmsiDat(data);
    EXPECT_EQ(packet.substr(0, 14), "**EMSI_DAT012C");
    EXPECT_EQ(packet, FrameDat(data));
    EXPECT_EQ(mailer::FrameEmsiDat(std::string(0x10000, 'x')), "");

    // ifcico's own CRCs over its own packets.
    EXPECT_EQ(mailer::EmsiDatCrc("00C2", kIfcicoAnswer), 0x42C3);
    EXPECT_EQ(mailer::EmsiDatCrc("00CE", kIfcicoCall), 0x372F);
    EXPECT_EQ(mailer::FrameEmsiDat(kIfcicoAnswer), "**EMSI_DAT00C2" + std::string(kIfcicoAnswer) + "42C3\r");

    std::uint16_t v = 0;
    EXPECT_TRUE(mailer::ParseHex4("00ce", v));
    EXPECT_EQ(v, 0xCE);
    EXPECT_FALSE(mailer::ParseHex4("00G0", v));
    EXPECT_FALSE(mailer::ParseHex4("123", v));
}

TEST(EmsiDat, BuiltByteForByte)
{
    mailer::EmsiDatFields f;
    f.addresses = "2:5020/1.7 2:5020/1";
    f.password = "pa}ss";
    f.compat_codes = "HYD,ZAP,ZMO,ARC,FNC";
    f.product = "Vesk/Morvane";
    f.version = "01.12";
    f.system_name = "Big ] Box";
    f.location = "Moskva {centre} \xE4";
    f.sysop = "Ann C:\\Sysop";
    f.phone = "7-495-000";
    const std::string want = "{EMSI}{2:5020/1.7 2:5020/1}{pa}}ss}{8N1,PUA}{HYD,ZAP,ZMO,ARC,FNC}{0110}{Vesk/Morvane}"
                             "{01.12}{Win32}{IDENT}{[Big ]] Box][Moskva {centre}} \\e4][Ann C:\\5cSysop][7-495-000]"
                             "[9600][MO]}";
    EXPECT_EQ(mailer::BuildEmsiDatData(f), want);

    // Read back, every field is what was put in.
    const mailer::RemoteSessionData r = mailer::ParseEmsiDat(want);
    EXPECT_EQ(r.password, "pa}ss");
    EXPECT_EQ(r.system_name, "Big ] Box");
    EXPECT_EQ(r.location, "Moskva {centre} \xE4");
    EXPECT_EQ(r.sysop, "Ann C:\\Sysop");
    EXPECT_EQ(r.mailer, "Vesk/Morvane 01.12 Win32");
    EXPECT_EQ(r.akas, (std::vector<std::string>{"2:5020/1.7", "2:5020/1.0"}));
}

TEST(EmsiDat, IfcicoPacketsParse)
{
    const mailer::RemoteSessionData r = mailer::ParseEmsiDat(kIfcicoAnswer);
    EXPECT_EQ(r.main_aka.zone, 2);
    EXPECT_EQ(r.main_aka.net, 999);
    EXPECT_EQ(r.main_aka.node, 2);
    EXPECT_EQ(r.main_aka.point, 0);
    EXPECT_EQ(r.akas, std::vector<std::string>{"2:999/2.0"});
    EXPECT_EQ(r.address_field, "2:999/2@fidonet");
    EXPECT_EQ(r.password, "");
    EXPECT_EQ(r.link_codes, "RH1");
    EXPECT_EQ(r.compat_codes, "HYD,XMA,EII");
    EXPECT_TRUE(r.HasCompatCode("HYD"));
    EXPECT_FALSE(r.HasCompatCode("ZAP"));
    EXPECT_EQ(r.mailer, "ifcico 2.14-tx8.10 Thu Mar 23 09:30:41 2023");
    EXPECT_EQ(r.system_name, "Test B");
    EXPECT_EQ(r.location, "Nowhere");
    EXPECT_EQ(r.sysop, "Sysop B");
    EXPECT_EQ(r.phone, "00-0-00000B");
    EXPECT_FALSE(r.Refuses());

    const mailer::RemoteSessionData a = mailer::ParseEmsiDat(kIfcicoCall);
    EXPECT_TRUE(a.HasCompatCode("zap"));
    EXPECT_TRUE(a.HasCompatCode("ZMO"));
    EXPECT_EQ(a.system_name, "Test A");

    // ifcico's refusal of a wrong password.
    const mailer::RemoteSessionData refusal = mailer::ParseEmsiDat(
        "{EMSI}{2:999/2@fidonet}{BAD_PASSWORD}{HAT}{HYD,XMA,EII}{FE}{ifcico}{2.14-tx8.10}{x}{IDENT}{[Test B]}");
    EXPECT_TRUE(refusal.Refuses());
    EXPECT_TRUE(mailer::ParseEmsiDat("{EMSI}{2:1/1}{}{8N1,hat}").Refuses());
}

TEST(EmsiDat, BrokenData)
{
    struct Case
    {
        std::string name;
        std::string data;
        std::size_t akas;
        std::string password;
        std::string system;
    };
    std::string many;
    for (int i = 1; i <= 150; ++i)
        many += "2:5020/" + std::to_string(i) + " ";
    std::string garbage;
    for (int i = 0; i < 4000; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    const Case cases[] = {
        {"missing fields", "{EMSI}{2:5020/1}", 1, "", ""},
        {"150 AKAs", "{EMSI}{" + many + "}{pw}", 100, "pw", ""},
        {"truncated field", "{EMSI}{2:5020/1}{secr", 1, "", ""},
        {"no IDENT items", "{EMSI}{1:2/3}{}{}{}{}{}{}{}{IDENT}{}", 1, "", ""},
        {"IDENT last", "{EMSI}{1:2/3}{}{}{}{}{}{}{}{IDENT}", 1, "", ""},
        {"empty", "", 0, "", ""},
        {"overlong address", "{EMSI}{2:5020/1." + std::string(300, '9') + "}", 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const mailer::RemoteSessionData r = mailer::ParseEmsiDat(c.data);
        EXPECT_EQ(r.akas.size(), c.akas);
        EXPECT_EQ(r.password, c.password);
        EXPECT_EQ(r.system_name, c.system);
        for (const std::string& aka : r.akas)
            EXPECT_LE(aka.size(), mailer::kMaxAkaText);
    }
    EXPECT_EQ(mailer::ParseEmsiDat("{EMSI}{" + many + "}").akas[99], "2:5020/100.0");

    // Bytes of every value, braces among them: whatever fields they make stay within the data and the limits.
    const mailer::RemoteSessionData g = mailer::ParseEmsiDat(garbage);
    EXPECT_LE(g.akas.size(), mailer::kMaxRemoteAkas);
    EXPECT_LE(g.address_field.size() + g.password.size() + g.mailer.size() + g.system_name.size(), garbage.size());
}

TEST(EmsiDat, IdentItemsAndEscapes)
{
    const mailer::RemoteSessionData r =
        mailer::ParseEmsiDat("{EMSI}{2:1/1}{}{}{}{}{M}{}{}{ident}{[Big ]] Box][Ort \\e4\\\\][Sysop \\5c][12]]][x]}");
    EXPECT_EQ(r.system_name, "Big ] Box");
    EXPECT_EQ(r.location, "Ort \xE4\\");
    EXPECT_EQ(r.sysop, "Sysop \\");
    EXPECT_EQ(r.phone, "12]");
    EXPECT_EQ(r.mailer, "M  ");

    EXPECT_EQ(mailer::EscapeEmsiBytes("a\\b\x80\xFF"), "a\\5cb\\80\\ff");
    EXPECT_EQ(mailer::UnescapeEmsiBytes("\\41\\zz\\"), "A\\zz\\");
}

TEST(EmsiDat, Traffic)
{
    struct Case
    {
        std::string_view data;
        std::uint64_t bytes;
    };
    const Case cases[] = {
        {"{EMSI}{1:2/3}{TRAF}{A 1F}{MOH#}{100}", 0xA + 0x1F + 0x100},
        {"{TRAF}{a 1f}", 0xA + 0x1F},
        {"{TRAF}{10}", 0x10},
        {"{TRAF}{FFFFFFFF FFFFFFFF}{MOH#}{FFFFFFFF}", 3ull * 0xFFFFFFFFull},
        {"{TRAF}{zz}", 0},
        {"{EMSI}{1:2/3}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(mailer::GetEmsiTraffic(c.data), c.bytes);
    }
}

TEST(EmsiFields, PasswordsAreMaskedForLogs)
{
    struct Case
    {
        std::string_view text;
        std::string_view shown;
    };
    const Case cases[] = {
        {"**EMSI_DAT0040{EMSI}{2:5020/1}{SECRET}{8N1}", "**EMSI_DAT0040{EMSI}{2:5020/1}{********}{8N1}"},
        {"{EMSI}{2:5020/1}{}{8N1}", "{EMSI}{2:5020/1}{}{8N1}"},
        {"{EMSI}{2:5020/1}{a}}b}{8N1}", "{EMSI}{2:5020/1}{********}{8N1}"},
        {"{EMSI}{1:1/1}{cut", "{EMSI}{1:1/1}{********"},
        {"x{EMSI}{1:1/1}{p}y{EMSI}{2:2/2}{q}", "x{EMSI}{1:1/1}{********}y{EMSI}{2:2/2}{********}"},
        {"no packet {p}", "no packet {p}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mailer::MaskEmsiPassword(c.text), c.shown);
    }
    EXPECT_EQ(mailer::LogSafeText("a\x01\x1b[b\x7f"), "a\\x01\\x1B[b\\x7F");
}

}  // namespace
