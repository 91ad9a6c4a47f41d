// Packets written by ours, tossed by crashmail into its *.msg areas: accepted without complaint and with the
// same fields.
#include "mailproc/packets/packet_file.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "tests/mailproc/support/crashmail_station.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace mailproc;

using cmpeer::MsgFile;
using cmpeer::MsgFiles;
using cmpeer::ReadMsg;

TEST(PacketPeer, CrashmailTossesOurPacketsWithTheSameFields)
{
    if (!testsupport::RequirePeer("crashmail"))
        return;
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "pkt");
    std::filesystem::create_directories(dir / "cm/msg/echo");
    const cmpeer::Station cm =
        cmpeer::MakeStation(dir / "cm", "2:999/1.0",
                            {"NODE 2:999/1.1 \"\" \"\"",
                             "AREA \"TEST.ECHO\" 2:999/1.0 MSG \"" + (dir / "cm/msg/echo") + "\"", "EXPORT 2:999/1.1"});

    PacketRoute route;
    route.own = {2, 999, 1, 1};
    route.destination = {2, 999, 1, 0};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    PacketFile packet;
    ASSERT_TRUE(packet.Create(dir / "pkt", BuildPacketHeader(route, local)));

    PackedTextParts echo_parts;
    echo_parts.echomail = true;
    echo_parts.area_tag = "TEST.ECHO";
    echo_parts.seen_by_net = 999;
    echo_parts.seen_by_node = 1;
    echo_parts.origin_is_point = true;
    PackedMessageFields echo;
    echo.orig_node = 1, echo.orig_net = 999, echo.dest_node = 1, echo.dest_net = 999;
    echo.attribute = PackedAttribute(0x0101, true);
    echo.date = "27 Dec 26  12:34:56";
    echo.to = "All";
    echo.from = "Point User";
    echo.subject = "Echo from ours";
    echo.text = BuildPackedText("\x01MSGID: 2:999/1.1 6a000001\rFirst echo line\rSecond\r--- Vesk\r"
                                " * Origin: Our point (2:999/1.1)\r\r\n",
                                echo_parts);
    ASSERT_TRUE(packet.Append(echo));

    PackedMessageFields net;
    net.orig_node = 1, net.orig_net = 999, net.dest_node = 1, net.dest_net = 999;
    net.attribute = PackedAttribute(0x0100, false);
    net.date = "27 Dec 26  12:35:00";
    net.to = "Boss Sysop";
    net.from = "Point User";
    net.subject = "Netmail from ours";
    net.text = BuildPackedText("\x01INTL 2:999/1 2:999/1\r\x01"
                               "FMPT 1\r\x01MSGID: 2:999/1.1 6a000002\r"
                               "Hello boss\r",
                               PackedTextParts{});
    ASSERT_TRUE(packet.Append(net));
    ASSERT_TRUE(packet.Close());

    const auto r =
        testsupport::RunPeer({"crashmail", "SETTINGS", cm.prefs, "TOSSFILE", packet.Path(), "NOSECURITY"}, cm.dir);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Bad messages:      0"), std::string::npos) << r.output;
    EXPECT_EQ(MsgFiles(cm.Path("msg/bad")).size(), 0u);

    const auto echoes = MsgFiles(cm.Path("msg/echo"));
    ASSERT_EQ(echoes.size(), 1u) << r.output;
    const MsgFile e = ReadMsg(echoes[0]);
    EXPECT_EQ(e.from, "Point User");
    EXPECT_EQ(e.to, "All");
    EXPECT_EQ(e.subject, "Echo from ours");
    EXPECT_EQ(e.date, "27 Dec 26  12:34:56");
    EXPECT_NE(e.text.find("\x01MSGID: 2:999/1.1 6a000001\r"), std::string::npos) << e.text;
    EXPECT_NE(e.text.find("First echo line\rSecond\r--- Vesk\r * Origin: Our point (2:999/1.1)\r"), std::string::npos)
        << e.text;
    // crashmail took our AREA and SEEN-BY lines as such (they are not left in the text) and added its PATH.
    EXPECT_EQ(e.text.find("SEEN-BY"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("AREA:"), std::string::npos);
    EXPECT_NE(e.text.find("\x01PATH: 999/1\r"), std::string::npos) << e.text;

    const auto nets = MsgFiles(cm.Path("msg/netmail"));
    ASSERT_EQ(nets.size(), 1u) << r.output;
    const MsgFile n = ReadMsg(nets[0]);
    EXPECT_EQ(n.from, "Point User");
    EXPECT_EQ(n.to, "Boss Sysop");
    EXPECT_EQ(n.subject, "Netmail from ours");
    EXPECT_EQ(n.date, "27 Dec 26  12:35:00");
    EXPECT_EQ(n.attribute & 0x0081, 0x0081);  // private, kill-after-sent
    EXPECT_NE(n.text.find("\x01MSGID: 2:999/1.1 6a000002\r"), std::string::npos) << n.text;
    EXPECT_NE(n.text.find("Hello boss\r"), std::string::npos) << n.text;
}

}  // namespace
