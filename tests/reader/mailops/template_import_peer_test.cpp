// crashmail as the boss of our point: a mail that a command file wrote is scanned and packed by the station's
// packet writer, tossed by crashmail into its *.msg area, and arrives with the fields the file gave.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/lang/version_info.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "reader/mailops/template_import.h"
#include "tests/mailproc/scanner/scan_fixture.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;

class TemplateImportPeer : public scanfix::ScanTest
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

    cmpeer::Station m_cm;
    int m_echo = -1;
};

TEST_F(TemplateImportPeer, CrashmailTossesTheMailOfACommandFile)
{
    if (!testsupport::RequirePeer("crashmail") || !testsupport::RequirePeer("zip"))
        return;
    fs::create_directories(m_dir / "drop");
    testsupport::WriteFileText(m_dir / "drop/report.IMP", "AREA test.echo\r\n"
                                                          "FROM Report Robot\r\n"
                                                          "FROMADR 2:999/1.1\r\n"
                                                          "TO All\r\n"
                                                          "SUBJECT Weekly statistics\r\n"
                                                          "ORIGIN Robot corner\r\n"
                                                          "@BEGINTEXT\r\n"
                                                          "Mails this week: 42\r\n"
                                                          "@ENDTEXT\r\n"
                                                          "WRITEMAIL\r\n");
    reader::ImportTemplateDirectory(m_dir / "drop");
    ASSERT_FALSE(fs::exists(m_dir / "drop/report.IMP"));
    const core::MailHeader stored = Header(m_echo, 0);
    Scan();

    std::vector<std::string> bundles;
    for (const auto& e : fs::directory_iterator(Folder("2_999_1")))
        if (e.is_regular_file())
            bundles.push_back(e.path().filename().string());
    ASSERT_EQ(bundles.size(), 1u);
    fs::copy_file(Folder("2_999_1") + "/" + bundles[0], m_cm.Path("inb/" + bundles[0]));
    const auto toss = testsupport::RunPeer({"crashmail", "SETTINGS", m_cm.prefs, "TOSS"}, m_cm.dir);
    const auto echoes = cmpeer::MsgFiles(m_cm.Path("msg/echo"));
    ASSERT_EQ(echoes.size(), 1u) << toss.output;
    const cmpeer::MsgFile e = cmpeer::ReadMsg(echoes[0]);
    EXPECT_EQ(e.from, "Report Robot");
    EXPECT_EQ(e.to, "All");
    EXPECT_EQ(e.subject, "Weekly statistics");
    EXPECT_EQ(e.date, stored.date.Get());
    char serial[16];
    std::snprintf(serial, sizeof serial, "%X", stored.msgid_serial);
    EXPECT_NE(e.text.find("\x01MSGID: 2:999/1.1 " + std::string(serial) + "\r\x01PID: " + core::GetVersionText(0) +
                          "\rMails this week: 42\r--- "),
              std::string::npos)
        << e.text;
    core::AreaRecord area;
    ASSERT_EQ(core::DbGetAreaByIndex(m_echo, area), core::AREADB_OK);
    EXPECT_NE(e.text.find("\r * Origin: Robot corner (" + area.aka.Get() + ")\r"), std::string::npos) << e.text;
    EXPECT_TRUE(cmpeer::MsgFiles(m_cm.Path("msg/bad")).empty()) << toss.output;
}

}  // namespace
