// crashmail as the boss of our point: netmail and echomail written into our base are scanned, the bundle goes
// through crashmail's TOSS with its security checks (our point is one of its nodes, with a packet password), and
// what lands in its *.msg areas is what we wrote.
#include "mailproc/scanner/outbound_scanner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "mailer/outbound/folder_claims.h"
#include "mailproc/bundles/archive_library.h"
#include "tests/mailproc/scanner/scan_fixture.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;

class ScanPeer : public scanfix::ScanTest
{
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        SetBosses({{"2:999/1", "2:999/1.1", "PKZIP", "PKTPW", "*"}});
        fs::create_directories(m_dir / "cm/msg/echo");
        m_cm = cmpeer::MakeStation(m_dir / "cm", "2:999/1.0",
                                   {"IMPORTSEENBY", "NODE 2:999/1.1 \"ZIP\" \"PKTPW\" PACKNETMAIL",
                                    "AREA \"TEST.ECHO\" 2:999/1.0 MSG \"" + (m_dir / "cm/msg/echo") + "\"",
                                    "EXPORT 2:999/1.1"});
        m_echo = AddEchoArea("TEST.ECHO", "2:999/1");
    }

    // Copies every file of our folder into crashmail's inbound.
    void Deliver(const std::string& folder)
    {
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file())
                fs::copy_file(e.path(), m_cm.Path("inb/" + e.path().filename().string()));
    }

    testsupport::RunResult Crashmail(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"crashmail", "SETTINGS", m_cm.prefs});
        return testsupport::RunPeer(args, m_cm.dir);
    }

    cmpeer::Station m_cm;
    int m_echo = -1;
};

TEST_F(ScanPeer, CrashmailTossesOurBundleAndNetmailWithTheirFields)
{
    if (!testsupport::RequirePeer("crashmail") || !testsupport::RequirePeer("zip"))
        return;
    struct Case
    {
        const char* builtin;  // `EnableBuiltinArc`: the archive library packs, else the table's zip command
    };
    for (const Case c : {Case{"0"}, Case{"1"}}) {
        SCOPED_TRACE(c.builtin);
        if (std::string(c.builtin) == "1") {
            ASSERT_TRUE(mailproc::LoadArchiveLibrary(testsupport::BinaryDir() + "/bin/libtrelbox.so"));
        }
        WriteProfile("Tosser", "EnableBuiltinArc", c.builtin);
        for (const char* area : {"msg/echo", "msg/netmail", "msg/bad"})
            for (const auto& f : cmpeer::MsgFiles(m_cm.Path(area)))
                fs::remove(f);
        fs::remove_all(Outbound());

        // Written as the editor writes them: kludges, tear line and origin are in the stored text.
        ASSERT_EQ(core::WriteNetmail("Point User", "2:999/1.1", "Boss Sysop", "2:999/1", "Netmail to boss",
                                     "Hello boss,\rthis is netmail.\r", false, false, false),
                  1);
        scanfix::OutMail echo;
        echo.to = "All";
        echo.subject = "Echo from the point";
        echo.origin = {2, 999, 1, 1};
        echo.destination = {0, 0, 0, 0};
        // crashmail keeps a dupe list by MSGID: each pass has its own.
        const std::string msgid = std::string("\x01MSGID: 2:999/1.1 6a00000") + c.builtin + "\r";
        echo.text = msgid + "\x01PID: Vesk\rFirst echo line\rSecond line\r--- Vesk\r * Origin: Our point (2:999/1.1)\r";
        AddMail(m_echo, echo);
        Scan();

        // The echomail left packed, the netmail as a loose packet in NETMAIL.
        std::vector<std::string> bundles;
        for (const auto& e : fs::directory_iterator(Folder("2_999_1")))
            if (e.is_regular_file())
                bundles.push_back(e.path().filename().string());
        ASSERT_EQ(bundles.size(), 1u);
        EXPECT_EQ(bundles[0].size(), 12u);  // "%08X.<weekday>0"
        EXPECT_EQ(bundles[0].back(), '0');
        ASSERT_EQ(Packets(Folder("2_999_1/NETMAIL")).size(), 1u);

        Deliver(Folder("2_999_1"));
        const auto toss = Crashmail({"TOSS"});
        EXPECT_NE(toss.output.find("Unarchiving " + m_cm.Path("inb/" + bundles[0]) + " using ZIP"), std::string::npos)
            << toss.output;
        EXPECT_EQ(toss.output.find("Wrong password"), std::string::npos) << toss.output;
        EXPECT_NE(toss.output.find("from 2:999/1.1"), std::string::npos) << toss.output;

        const auto echoes = cmpeer::MsgFiles(m_cm.Path("msg/echo"));
        ASSERT_EQ(echoes.size(), 1u) << toss.output;
        const cmpeer::MsgFile e = cmpeer::ReadMsg(echoes[0]);
        EXPECT_EQ(e.from, "Point User");
        EXPECT_EQ(e.to, "All");
        EXPECT_EQ(e.subject, "Echo from the point");
        EXPECT_EQ(e.date, Header(m_echo, 0).date.Get());
        EXPECT_NE(e.text.find(msgid), std::string::npos) << e.text;
        EXPECT_NE(e.text.find("First echo line\rSecond line\r--- Vesk\r * Origin: Our point (2:999/1.1)\r"),
                  std::string::npos)
            << e.text;
        // Our SEEN-BY named the boss; the PATH is the boss's own, as the mail came from a point.
        EXPECT_NE(e.text.find("SEEN-BY: 999/1\r"), std::string::npos) << e.text;
        EXPECT_NE(e.text.find("\x01PATH: 999/1\r"), std::string::npos) << e.text;
        EXPECT_TRUE(cmpeer::MsgFiles(m_cm.Path("msg/bad")).empty()) << toss.output;

        const std::string netmail = Packets(Folder("2_999_1/NETMAIL"))[0].path;
        const auto net_toss = Crashmail({"TOSSFILE", netmail});
        EXPECT_EQ(net_toss.output.find("Wrong password"), std::string::npos) << net_toss.output;
        const auto nets = cmpeer::MsgFiles(m_cm.Path("msg/netmail"));
        ASSERT_EQ(nets.size(), 1u) << net_toss.output;
        const cmpeer::MsgFile n = cmpeer::ReadMsg(nets[0]);
        EXPECT_EQ(n.from, "Point User");
        EXPECT_EQ(n.to, "Boss Sysop");
        EXPECT_EQ(n.subject, "Netmail to boss");
        EXPECT_NE(n.text.find("\x01INTL 2:999/1 2:999/1\r"), std::string::npos) << n.text;
        EXPECT_NE(n.text.find("\x01"
                              "FMPT 1\r"),
                  std::string::npos)
            << n.text;
        EXPECT_NE(n.text.find("\x01MSGID: 2:999/1.1 "), std::string::npos) << n.text;
        EXPECT_NE(n.text.find("Hello boss,\rthis is netmail.\r"), std::string::npos) << n.text;
        if (std::string(c.builtin) == "1")
            mailproc::FreeArchiveLibrary();
    }
}

TEST_F(ScanPeer, CrashNetmailToTheListedBossPassesItsSecurity)
{
    if (!testsupport::RequirePeer("crashmail"))
        return;
    m_nodes.listed = {{2, 999, 1, 0}};
    ASSERT_EQ(core::WriteNetmail("Point User", "2:999/1.1", "Boss Sysop", "2:999/1", "Crash to boss", "Urgent.\r", true,
                                 false, false),
              1);
    Scan();
    EXPECT_TRUE(Logged("DirectMail to 2:999/1.0"));
    const auto packets = Packets(Folder("2_999_1/NETMAIL"));
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].header.PasswordText(), "PKTPW");  // the boss's entry, used as it stands
    const auto r = Crashmail({"TOSSFILE", packets[0].path});
    EXPECT_NE(r.output.find("from 2:999/1.1"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Wrong password"), std::string::npos) << r.output;
    const auto nets = cmpeer::MsgFiles(m_cm.Path("msg/netmail"));
    ASSERT_EQ(nets.size(), 1u) << r.output;
    EXPECT_EQ(cmpeer::ReadMsg(nets[0]).subject, "Crash to boss");
}

TEST_F(ScanPeer, WhileASessionHoldsTheFolderPacketsWaitLooseAndTheNextScanPacksThemAll)
{
    if (!testsupport::RequirePeer("zip") || !testsupport::RequirePeer("unzip"))
        return;
    scanfix::OutMail echo;
    echo.to = "All";
    echo.origin = {2, 999, 1, 1};
    auto loose = [&] {
        std::vector<std::string> names;
        for (const auto& name : Names(Folder("2_999_1")))
            if (name.ends_with(".pkt"))
                names.push_back(name);
        return names;
    };
    {
        mailer::OutboundFolderClaim session;
        session.Add(Folder("2_999_1"));
        echo.subject = "First";
        AddMail(m_echo, echo);
        Scan();
        EXPECT_EQ(loose().size(), 1u);
        EXPECT_EQ(Names(Folder("2_999_1")).size(), 1u);  // no bundle beside the packet
        echo.subject = "Second";
        AddMail(m_echo, echo);
        Scan();
        EXPECT_EQ(loose().size(), 2u);
    }
    Scan();  // no new mail: the waiting packets are packed
    EXPECT_TRUE(loose().empty());
    const auto names = Names(Folder("2_999_1"));
    ASSERT_EQ(names.size(), 1u);
    const auto list = testsupport::RunPeer({"unzip", "-l", Folder("2_999_1") + "/" + names[0]});
    EXPECT_EQ(list.exit_code, 0) << list.output;
    EXPECT_NE(list.output.find("2 files"), std::string::npos) << list.output;
}

TEST_F(ScanPeer, EachBossIsPackedWithThePackerOfItsOwnLine)
{
    if (!testsupport::RequirePeer("zip"))
        return;
    // 2:999/1 is a prefix of 2:999/10 as text; its packer is one no table knows.
    SetBosses({{"2:999/1", "2:999/1.1", "NOSUCH", "", "*"}, {"2:999/10", "2:999/10.1", "PKZIP", "", "*"}});
    const int ten = AddEchoArea("TEN.ECHO", "2:999/10");
    scanfix::OutMail echo;
    echo.to = "All";
    AddMail(ten, echo);
    AddMail(m_echo, echo);
    Scan();
    const auto ten_names = Names(Folder("2_999_10"));
    ASSERT_EQ(ten_names.size(), 1u);
    EXPECT_FALSE(ten_names[0].ends_with(".pkt"));  // packed into its bundle
    const auto one_names = Names(Folder("2_999_1"));
    ASSERT_EQ(one_names.size(), 1u);
    EXPECT_TRUE(one_names[0].ends_with(".pkt"));  // no packer: the packet waits loose
}

}  // namespace
