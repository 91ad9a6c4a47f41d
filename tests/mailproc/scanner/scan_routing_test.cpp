// The outbound scan over a message base with boss lines and a node look-up of the test's own: which mail leaves
// through which route, into which folder and packet, and what stays behind.
#include "mailproc/scanner/outbound_scanner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "mailproc/scanner/saved_copies.h"
#include "tests/mailproc/scanner/scan_fixture.h"

namespace {

using scanfix::OutMail;
using scanfix::ReadPacket;

class ScanRouting : public scanfix::ScanTest
{
protected:
    // The one packet of a folder.
    ReadPacket OnlyPacket(const std::string& folder)
    {
        const auto packets = Packets(folder);
        EXPECT_EQ(packets.size(), 1u) << folder;
        return packets.empty() ? ReadPacket{} : packets.front();
    }
};

OutMail NetmailTo(std::uint16_t zone, std::uint16_t net, std::uint16_t node, std::uint16_t point = 0)
{
    OutMail m;
    m.destination = {zone, net, node, point};
    m.subject = "To " + std::to_string(net) + "/" + std::to_string(node) + "." + std::to_string(point);
    return m;
}

TEST_F(ScanRouting, BossRulesRouteNetmailAndTheStarOfTheLastLineTakesTheRest)
{
    SetBosses(
        {{"2:5020/1", "2:5020/1.42", "PKZIP", "SECRET", "2:* ,2:5020/2*"}, {"2:463/1", "2:463/1.9", "", "", "*"}});
    AddMail(0, NetmailTo(2, 5030, 7));
    AddMail(0, NetmailTo(2, 5020, 25, 3));  // excepted from the first line
    AddMail(0, NetmailTo(1, 1, 1));         // no zone 2: only the "*" catches it
    Scan();

    const ReadPacket first = OnlyPacket(Folder("2_5020_1/NETMAIL"));
    ASSERT_EQ(first.mails.size(), 1u);
    EXPECT_EQ(first.header.PasswordText(), "SECRET");
    EXPECT_EQ(first.header.orig_net, 5020);
    EXPECT_EQ(first.header.orig_point, 42);
    EXPECT_EQ(first.header.dest_node, 1);
    EXPECT_EQ(first.mails[0].header.destination.net, 5030);  // the packed message keeps the mail's destination
    EXPECT_EQ(first.mails[0].header.destination.node, 7);
    EXPECT_TRUE(first.complete);
    EXPECT_TRUE(Logged("Routing to 2:5030/7.0 through 2:5020/1"));

    const ReadPacket rest = OnlyPacket(Folder("2_463_1/NETMAIL"));
    ASSERT_EQ(rest.mails.size(), 2u);
    EXPECT_EQ(rest.header.PasswordText(), "");
    EXPECT_EQ(rest.mails[0].header.subject.Get(), "To 5020/25.3");
    EXPECT_EQ(rest.mails[1].header.subject.Get(), "To 1/1.0");
    EXPECT_EQ(rest.mails[0].header.attributes & 0x0081, 0x0081);  // private, kill after sent
    EXPECT_TRUE(Logged("Routing to 2:5020/25.0 through 2:463/1"));
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(Header(0, n).status, core::kMailToExport | core::kMailRead | core::kMailExported);
    EXPECT_FALSE(core::DbGetAreaScanFlag(0));
}

TEST_F(ScanRouting, AkaRouteSendsThroughTheBossOfTheOriginAddress)
{
    SetBosses({{"2:5020/1", "2:5020/1.42", "", "", "*"}, {"2:463/1", "2:463/1.9", "", "", "*"}});
    WriteProfile("Common", "AKARoute", "1");
    OutMail from_second = NetmailTo(2, 5030, 7);
    from_second.origin = {2, 463, 1, 9};
    AddMail(0, from_second);
    OutMail from_nobody = NetmailTo(2, 5030, 8);
    from_nobody.origin = {2, 999, 9, 1};
    AddMail(0, from_nobody);
    Scan();
    EXPECT_EQ(OnlyPacket(Folder("2_463_1/NETMAIL")).mails.size(), 1u);
    EXPECT_TRUE(Names(Folder("2_5020_1/NETMAIL")).empty());
    // No boss has the origin's node: every "*" line is passed over.
    EXPECT_TRUE(Logged("No uplink defined for area NETMAIL"));
    EXPECT_EQ(Header(0, 1).status, core::kMailToExport);
    EXPECT_TRUE(core::DbGetAreaScanFlag(0));

    // Without AKARoute the first "*" takes both.
    WriteProfile("Common", "AKARoute", "0");
    AddMail(0, from_second);
    Scan();
    const auto packets = Packets(Folder("2_5020_1/NETMAIL"));
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].mails.size(), 2u);
}

TEST_F(ScanRouting, CrashNetmailGoesDirectOrToThePointsBoss)
{
    SetBosses({{"2:5020/1", "2:5020/1.42", "", "BOSSPW", "2:5020/*"}});
    m_nodes.listed = {{2, 5030, 7, 0}, {2, 5030, 7, 3}, {2, 5020, 1, 0}};
    auto crash = [](OutMail m, std::uint32_t status = core::kMailToExport) {
        m.attributes |= 0x0002;
        m.status = status;
        return m;
    };
    AddMail(0, crash(NetmailTo(2, 5030, 7)));     // listed node
    AddMail(0, crash(NetmailTo(2, 5030, 7)));     // the same node: the same entry and packet
    AddMail(0, crash(NetmailTo(2, 5030, 7, 3)));  // listed point
    AddMail(0, crash(NetmailTo(2, 5030, 8, 4)));  // unlisted point: its boss
    AddMail(0, crash(NetmailTo(2, 5030, 7, 3), core::kMailToExport | core::kMailDirectRoute));  // listed, to its boss
    OutMail alternate = crash(NetmailTo(2, 5030, 8, 5), core::kMailToExport | core::kMailDirectRoute);
    alternate.route_zone = 2, alternate.route_net = 5030, alternate.route_node = 99;
    AddMail(0, alternate);                     // unlisted, to its boss, kept in the alternate's folder
    AddMail(0, crash(NetmailTo(2, 5020, 1)));  // the boss itself: its entry as it stands
    AddMail(0, NetmailTo(2, 5020, 7));         // routed by the boss rule after that
    Scan();

    const ReadPacket node = OnlyPacket(Folder("2_5030_7/NETMAIL"));
    ASSERT_EQ(node.mails.size(), 3u);  // two to the node, one to the listed point's boss
    EXPECT_EQ(node.header.dest_node, 7);
    EXPECT_EQ(node.header.dest_point, 0);
    EXPECT_EQ(node.header.orig_point, 42);  // from the mail's own origin
    EXPECT_EQ(node.header.PasswordText(), "");
    EXPECT_EQ(node.mails[0].header.attributes & 0x0002, 0);  // only file-attached and receipts survive packing
    EXPECT_EQ(OnlyPacket(Folder("2_5030_7_3/NETMAIL")).header.dest_point, 3);
    EXPECT_EQ(OnlyPacket(Folder("2_5030_8/NETMAIL")).mails.size(), 1u);
    EXPECT_TRUE(Logged("Unlisted Point 2:5030/8.4"));
    EXPECT_TRUE(Logged("This mail will be sent to his BOSS !"));
    EXPECT_EQ(CountLogged("This mail will be sent to his BOSS"), 2);

    const ReadPacket alt = OnlyPacket(Folder("2_5030_99/NETMAIL"));
    EXPECT_EQ(alt.header.dest_net, 5030);
    EXPECT_EQ(alt.header.dest_node, 8);  // the header names the destination, the folder is the alternate's
    EXPECT_TRUE(Logged("Alternate address is 2:5030/99"));

    // The boss keeps its password and rule for the rest of the scan.
    const ReadPacket boss = OnlyPacket(Folder("2_5020_1/NETMAIL"));
    ASSERT_EQ(boss.mails.size(), 2u);
    EXPECT_EQ(boss.header.PasswordText(), "BOSSPW");
    EXPECT_EQ(boss.header.orig_point, 42);
    EXPECT_EQ(boss.mails[1].header.destination.node, 7);
    EXPECT_TRUE(Logged("DirectMail to 2:5030/8.5"));
    for (int n = 0; n < 8; ++n)
        EXPECT_TRUE(Header(0, n).status & core::kMailExported) << n;
}

TEST_F(ScanRouting, ThreeHundredDirectRoutesEachGetTheirPacket)
{
    for (std::uint16_t node = 1; node <= 300; ++node) {
        m_nodes.listed.insert({2, 5030, node, 0});
        OutMail m = NetmailTo(2, 5030, node);
        m.attributes = 0x0002;
        AddMail(0, m);
    }
    Scan();
    for (std::uint16_t node = 1; node <= 300; node += 37) {
        const ReadPacket p = OnlyPacket(Folder("2_5030_" + std::to_string(node) + "/NETMAIL"));
        ASSERT_EQ(p.mails.size(), 1u);
        EXPECT_EQ(p.header.dest_node, node);
    }
    EXPECT_EQ(Names(Outbound()).size(), 300u);
    EXPECT_EQ(Header(0, 299).status & core::kMailExported, core::kMailExported);
}

TEST_F(ScanRouting, EchomailGoesToItsUplinkAndAMailWithoutRouteStaysForTheNextScan)
{
    SetBosses({{"2:5020/1", "2:5020/1.42", "", "", "2:5020/*"}});
    const int echo = AddEchoArea("ECHO.ONE", "2:5020/1");
    const int lost = AddEchoArea("ECHO.LOST", "2:9999/1");
    OutMail e;
    e.to = "All";
    e.text = "Echo text\r--- x\r * Origin: here (2:5020/1.42)\r\r";
    AddMail(echo, e);
    OutMail from_node = e;
    from_node.origin = {2, 5020, 1, 0};
    from_node.attributes = 0x0080;  // kill after sent
    AddMail(echo, from_node);
    AddMail(lost, e);
    AddMail(0, NetmailTo(1, 1, 1));     // no rule takes it ...
    AddMail(0, NetmailTo(2, 5020, 7));  // ... the next one still leaves
    Scan();

    const ReadPacket p = OnlyPacket(Folder("2_5020_1"));
    ASSERT_EQ(p.mails.size(), 2u);
    EXPECT_EQ(p.mails[0].area_tag, "ECHO.ONE");
    EXPECT_EQ(p.mails[0].text, "Echo text\r--- x\r * Origin: here (2:5020/1.42)\rSEEN-BY: 5020/1\r");
    EXPECT_EQ(p.mails[1].text, "Echo text\r--- x\r * Origin: here (2:5020/1.42)\rSEEN-BY: 5020/1\r\x01PATH: 5020/1\r");
    EXPECT_EQ(Header(echo, 1).status, core::kMailToExport | core::kMailRead | core::kMailExported | core::kMailDeleted);
    EXPECT_TRUE(Logged("Deleting after sent"));
    EXPECT_TRUE(Logged("     New mail in ECHO.ONE :"));
    EXPECT_TRUE(Logged("Mail Point User -> All"));

    EXPECT_TRUE(Logged("No uplink defined for area ECHO.LOST"));
    EXPECT_EQ(Header(lost, 0).status, core::kMailToExport);
    EXPECT_TRUE(core::DbGetAreaScanFlag(lost));
    EXPECT_EQ(Header(0, 0).status, core::kMailToExport);
    EXPECT_EQ(Header(0, 1).status & core::kMailExported, core::kMailExported);
    EXPECT_TRUE(core::DbGetAreaScanFlag(0));
    EXPECT_FALSE(core::DbGetAreaScanFlag(echo));

    // The traffic log counts each exported mail once.
    const std::string traffic = testsupport::ReadFileText(m_dir / "traffic.log");
    EXPECT_NE(traffic.find(" ECHO.ONE 2\n"), std::string::npos) << traffic;
    EXPECT_NE(traffic.find(" NETMAIL 1\n"), std::string::npos) << traffic;
    EXPECT_EQ(traffic.find("ECHO.LOST"), std::string::npos) << traffic;
    EXPECT_EQ(traffic.rfind("E ", 0), 0u);
}

TEST_F(ScanRouting, OnlyMailWaitingForExportInScannedAreasLeaves)
{
    SetBosses({{"2:5020/1", "2:5020/1.42", "", "", "*"}});
    const std::uint32_t kept[] = {
        core::kMailToExport | core::kMailExported,  // sent before: never again
        core::kMailToExport | core::kMailFrozen,    // left alone by the scan
        core::kMailToExport | core::kMailDeleted,
        core::kMailRead,  // not for export
    };
    for (const auto status : kept) {
        OutMail m = NetmailTo(2, 5030, 1);
        m.status = status;
        AddMail(0, m);
    }
    AddMail(1, NetmailTo(2, 5030, 2));  // LOCALMAIL is local
    const int unflagged = AddEchoArea("NOT.FLAGGED", "2:5020/1");
    AddMail(unflagged, OutMail{});
    ASSERT_EQ(core::DbSetAreaScanFlag(unflagged, 0), core::AREADB_OK);
    Scan();
    EXPECT_TRUE(Packets(Folder("2_5020_1/NETMAIL")).empty());
    EXPECT_TRUE(Packets(Folder("2_5020_1")).empty());
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(Header(0, n).status, kept[n]);
    EXPECT_EQ(Header(unflagged, 0).status, core::kMailToExport);
    EXPECT_FALSE(Logged("     New mail in NETMAIL :"));
}

TEST_F(ScanRouting, AttachesGoToTheRoutesListOnceEachAndTheSubjectNamesTheFiles)
{
    SetBosses({{"2:5020/1", "2:5020/1.42", "", "", "*"}});
    // The subject holds 71 characters: the paths are typed relative to the data folder.
    const std::string files = "files";
    std::filesystem::create_directories(Folder("2_5020_1"));
    const std::string list = Folder("2_5020_1") + "/xfer.fls";
    testsupport::WriteFileText(list, "+" + files + "/X.ZIP.BAK\n");
    OutMail attach = NetmailTo(2, 5020, 1);
    attach.attributes = 0x0010;
    attach.subject = files + "/X.ZIP " + files + "/Y.ARJ";
    AddMail(0, attach);
    Scan();
    EXPECT_EQ(testsupport::ReadFileText(list), "+" + files + "/X.ZIP.BAK\n" + files + "/X.ZIP\n" + files + "/Y.ARJ\n");
    EXPECT_TRUE(Logged("     Attached fls:"));
    EXPECT_TRUE(Logged("[1] " + files + "/X.ZIP"));
    EXPECT_TRUE(Logged("[2] " + files + "/Y.ARJ"));
    const ReadPacket p = OnlyPacket(Folder("2_5020_1/NETMAIL"));
    ASSERT_EQ(p.mails.size(), 1u);
    EXPECT_EQ(p.mails[0].header.subject.Get(), "X.ZIP Y.ARJ");
    EXPECT_EQ(p.mails[0].header.attributes & 0x0010, 0x0010);

    attach.subject = files + "/X.ZIP";
    AddMail(0, attach);
    Scan();
    EXPECT_TRUE(Logged("File " + files + "/X.ZIP already attached"));
    EXPECT_EQ(testsupport::ReadFileText(list), "+" + files + "/X.ZIP.BAK\n" + files + "/X.ZIP\n" + files + "/Y.ARJ\n");
}

TEST_F(ScanRouting, OwnMailIsCopiedIntoTheSavedAreasWhenTheCarbonListAsks)
{
    SetBosses({{"2:5020/1", "2:5020/1.42", "", "", "*"}});
    core::CConfigList carbons;
    carbons.INT3 = 1;
    carbons.INT4 = 1;
    ASSERT_EQ(carbons.SaveList("Carbons.cfg", 0), 1);
    const int echo = AddEchoArea("ECHO.ONE", "2:5020/1");
    OutMail e;
    e.to = "All";
    e.text = "Echo body\r";
    AddMail(echo, e);
    OutMail n = NetmailTo(2, 5030, 1);
    n.attributes = 0x0080;  // deleted once sent; the copy stays
    n.text = "Net body\r";
    AddMail(0, n);
    Scan();

    const int saved_net = core::DbFindArea(mailproc::kSavedNetmailArea);
    const int saved_echo = core::DbFindArea(mailproc::kSavedEchomailArea);
    ASSERT_GE(saved_net, 0);
    ASSERT_GE(saved_echo, 0);
    core::MailHeader h;
    std::string text;
    ASSERT_EQ(core::DbGetHdrByIndex(saved_echo, 0, h), core::AREADB_OK);
    ASSERT_EQ(core::DbGetMailText(saved_echo, h, text), core::AREADB_OK);
    EXPECT_EQ(text, "CarbonCopy from area ECHO.ONE\rAREA:ECHO.ONE\rEcho body\r");
    EXPECT_EQ(h.status & core::kMailExported, core::kMailExported);  // never exported itself
    ASSERT_EQ(core::DbGetHdrByIndex(saved_net, 0, h), core::AREADB_OK);
    ASSERT_EQ(core::DbGetMailText(saved_net, h, text), core::AREADB_OK);
    EXPECT_EQ(text, "Net body\r");
    EXPECT_EQ(h.status & core::kMailDeleted, 0u);
    EXPECT_TRUE(Logged("CC -> ASAVED:  MY_NETMAILS"));
    EXPECT_TRUE(Logged("CC -> ASAVED:  MY_ECHOMAILS"));
    core::AreaRecord r;
    ASSERT_EQ(core::DbGetAreaByIndex(saved_net, r), core::AREADB_OK);
    EXPECT_EQ(r.total_mails, 1);
    // The saved areas are local: a second scan sends none of the copies.
    Scan();
    EXPECT_EQ(Packets(Folder("2_5020_1")).size(), 1u);
}

}  // namespace
