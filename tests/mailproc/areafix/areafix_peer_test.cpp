// crashmail's areafix as the boss of our point: the areafix mail the echo list sends (one area linked, one
// unlinked) is scanned, tossed by crashmail, which changes its area links and answers; its answer comes back in a
// bundle that our tosser puts into NETMAIL. A wrong password changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "mailproc/areafix/areafix_mail.h"
#include "mailproc/tosser/tosser_run.h"
#include "mailproc/tosser/tosser_services.h"
#include "tests/mailproc/scanner/scan_fixture.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class AreafixPeer : public scanfix::ScanTest
{
protected:
    void SetUp() override
    {
        ScanTest::SetUp();
        if (HasFatalFailure())
            return;
        fs::create_directories(m_dir / "Inbound");
        for (const char* area : {"one", "two", "three"})
            fs::create_directories(m_dir / ("cm/msg/" + std::string(area)));
        m_cm = cmpeer::MakeStation(
            m_dir / "cm", "2:999/1.0",
            {"AREAFIXNAME \"AreaFix\"", "NODE 2:999/1.1 \"ZIP\" \"PKTPW\" PACKNETMAIL",
             "AREAFIXINFO \"AFPASS\" \"A\" \"\" \"\"", "ROUTE \"2:999/1.*\" \"2:999/1.*\" 2:999/1.0",
             "AREA \"ECHO.ONE\" 2:999/1.0 MSG \"" + (m_dir / "cm/msg/one") + "\"", "GROUP A",
             "AREA \"ECHO.TWO\" 2:999/1.0 MSG \"" + (m_dir / "cm/msg/two") + "\"", "EXPORT 2:999/1.1", "GROUP A",
             "AREA \"ECHO.THREE\" 2:999/1.0 MSG \"" + (m_dir / "cm/msg/three") + "\"", "GROUP A"});
        m_original = testsupport::ReadFileText(m_cm.prefs);
    }
    // The boss line: address, own address, packer, packet password, then the areafix fields.
    std::string BossLine(const std::string& password) const
    {
        std::vector<std::string> f(20);
        f[0] = "Boss";
        f[1] = "2:999/1";
        f[4] = "2:999/1.1";
        f[6] = "PKZIP";
        f[12] = "AreaFix";
        f[13] = password;
        f[14] = "1";
        f[18] = "PKTPW";
        f[19] = "*";
        std::string line;
        for (std::size_t i = 0; i < f.size(); ++i)
            line += (i ? "\t" : "") + f[i];
        return line;
    }
    testsupport::RunResult Crashmail(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"crashmail", "SETTINGS", m_cm.prefs});
        return testsupport::RunPeer(args, m_cm.dir);
    }
    // Writes the mail, scans it out and lets crashmail toss its packet; crashmail's log of the run.
    std::string SendThrough(const std::string& password)
    {
        core::CConfigList bosses;
        bosses.AddTail(BossLine(password));
        core::SetBossList(bosses);
        EXPECT_EQ(mailproc::WriteAreafixMail(BossLine(password), {"+ECHO.ONE", "-ECHO.TWO"}), 1);
        Scan();
        const auto packets = Packets(Folder("2_999_1/NETMAIL"));
        EXPECT_EQ(packets.size(), 1u);
        if (packets.empty())
            return {};
        const auto toss = Crashmail({"TOSSFILE", packets[0].path});
        return toss.output + testsupport::ReadFileText(m_cm.Path("log/crashmail.log"));
    }

    // crashmail's answer, packed for us, tossed by our tosser: the new mail of NETMAIL.
    void TossAnswer(core::MailHeader& h, std::string& text)
    {
        const auto scan = Crashmail({"SCAN"});
        std::vector<fs::path> bundles;
        for (const auto& e : fs::recursive_directory_iterator(m_cm.Path("outb")))
            if (e.is_regular_file() && e.path().extension().string().starts_with(".su"))  // named by the weekday
                bundles.push_back(e.path());
        ASSERT_EQ(bundles.size(), 1u) << scan.output;
        fs::copy_file(bundles[0], m_dir / ("Inbound/" + bundles[0].filename().string()));
        int before = 0, read = 0;
        ASSERT_EQ(core::DbCountMails(0, before, read), core::AREADB_OK);
        std::string tossed;
        mailproc::TosserServices services;
        services.window_line = [&](const std::string& line) { tossed += line + "\n"; };
        services.log_line = [&](const std::string& line) { tossed += line + "\n"; };
        mailproc::SetTosserServices(services);
        mailproc::TosserMain();
        mailproc::SetTosserServices({});
        int after = 0;
        ASSERT_EQ(core::DbCountMails(0, after, read), core::AREADB_OK);
        ASSERT_EQ(after, before + 1) << tossed;
        ASSERT_EQ(core::DbGetHdrByIndex(0, after - 1, h), core::AREADB_OK);
        ASSERT_EQ(core::DbGetMailText(0, h, text), core::AREADB_OK);
    }

    cmpeer::Station m_cm;
    std::string m_original;
};

TEST_F(AreafixPeer, CrashmailLinksAndUnlinksAndItsAnswerReachesOurNetmail)
{
    if (!testsupport::RequirePeer("crashmail") || !testsupport::RequirePeer("zip") ||
        !testsupport::RequirePeer("unzip"))
        return;
    const std::string log = SendThrough("AFPASS");
    EXPECT_NE(log.find("AreaFix: Attached to ECHO.ONE"), std::string::npos) << log;
    EXPECT_NE(log.find("AreaFix: Detached from ECHO.TWO"), std::string::npos) << log;
    EXPECT_EQ(log.find("Wrong password"), std::string::npos) << log;

    // Its settings file now exports ECHO.ONE to our point and ECHO.TWO no longer.
    const std::string prefs = testsupport::ReadFileText(m_cm.prefs);
    const auto area_block = [&](const std::string& tag) {
        const std::size_t at = prefs.find("AREA \"" + tag + "\"");
        return at == std::string::npos ? std::string() : prefs.substr(at, prefs.find("AREA ", at + 5) - at);
    };
    EXPECT_NE(area_block("ECHO.ONE").find("2:999/1.1"), std::string::npos) << prefs;
    EXPECT_EQ(area_block("ECHO.TWO").find("2:999/1.1"), std::string::npos) << prefs;
    EXPECT_EQ(area_block("ECHO.THREE").find("2:999/1.1"), std::string::npos) << prefs;

    // The answer is packed for us in a bundle named by the weekday; our tosser takes it into NETMAIL.
    core::MailHeader h;
    std::string text;
    ASSERT_NO_FATAL_FAILURE(TossAnswer(h, text));
    EXPECT_EQ(h.subject.Get(), "AreaFix response");
    EXPECT_EQ(h.destination, (core::MailHeader::Address{2, 999, 1, 1}));
    // One line per tag; our tear line comes back as an unknown area, which changes nothing.
    const std::size_t one = text.find("\r+ECHO.ONE "), two = text.find("\r-ECHO.TWO ");
    ASSERT_NE(one, std::string::npos) << text;
    ASSERT_NE(two, std::string::npos) << text;
    EXPECT_LT(text.find("Attached", one), two) << text;
    EXPECT_NE(text.find("Detached\r", two), std::string::npos) << text;
}

TEST_F(AreafixPeer, AWrongPasswordChangesNothing)
{
    if (!testsupport::RequirePeer("crashmail") || !testsupport::RequirePeer("zip") ||
        !testsupport::RequirePeer("unzip"))
        return;
    const std::string log = SendThrough("WRONG");
    EXPECT_NE(log.find("AreaFix: Wrong password"), std::string::npos) << log;
    EXPECT_EQ(log.find("Attached to"), std::string::npos) << log;
    EXPECT_EQ(log.find("Detached from"), std::string::npos) << log;
    EXPECT_EQ(testsupport::ReadFileText(m_cm.prefs), m_original);
    core::MailHeader h;
    std::string text;
    ASSERT_NO_FATAL_FAILURE(TossAnswer(h, text));
    EXPECT_EQ(h.subject.Get(), "AreaFix response");
    EXPECT_NE(text.find("\rSorry, wrong password.\r"), std::string::npos) << text;
    EXPECT_EQ(text.find("Attached"), std::string::npos) << text;
}

}  // namespace
