// The TIC manager: filing a file into its echo with its description, the TICs that wait for their files, echoes
// created under TicbasicPath, and TICs from strangers that must change nothing outside their roots.
#include "mailproc/tic/tic_processor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "mailproc/tic/tic_echoes.h"
#include "mailproc/tic/tic_file.h"
#include "mailproc/tic/tic_hatch.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mailproc::TicOutcome;

constexpr std::time_t kNow = 1800000000;

class Tics : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure())
            return;
        SetBosses({{"Boss", "2:5020/1", "", "", "2:5020/1.42", "", "", "", "", "", "", "", "", "", "", "", "TICPW"},
                   {"Open", "2:5030/2", "", "", "2:5030/2.42"}});
        core::CConfigList echoes;
        echoes.AddTail("FIDO.FILES\t2:5020/1\tFiles\t" + Echo() + "/\t0\t");
        echoes.AddTail("OPEN.FILES\t2:5030/2\tOpen files\t" + (m_dir / "open") + "/\t1\t");
        ASSERT_TRUE(mailproc::SaveTicEchoes(echoes));
        fs::create_directories(Echo());
        fs::create_directories(m_dir / "open");
    }

    std::string Echo() const { return m_dir / "echo"; }

    // A TIC for the file of the inbound (its CRC taken from the file when it is there).
    std::string TicText(const std::string& area, const std::string& file, const std::string& from,
                        const std::string& password, const std::string& more = "")
    {
        std::string text = "Area " + area + "\r\nOrigin 2:5020/1\r\nFrom " + from + "\r\nFile " + file + "\r\n" + more;
        if (fs::exists(InboundFile(file))) {
            char crc[32];
            std::snprintf(crc, sizeof crc, "Crc %08X\r\n", mailproc::FileCrc32(InboundFile(file)));
            text += crc;
        }
        return text + "Path 2:5020/1 1800000000\r\nPw " + password + "\r\n";
    }
    void Put(const std::string& name, const std::string& text) { testsupport::WriteFileText(InboundFile(name), text); }
    TicOutcome Process(const std::string& name, std::time_t now = kNow)
    {
        return mailproc::TicProcessor(InboundFile(name), Inbound(), m_notices, now);
    }
    std::vector<std::string> EchoLines() const { return mailproc::TicEchoesCopy().Items(); }

    mailproc::TicNotices m_notices;
};

TEST_F(Tics, AFileIsMovedIntoItsEchoWithItsLongDescription)
{
    Put("nodelist.zip", "the nodelist");
    Put("0001.tic", TicText("fido.files", "nodelist.zip", "2:5020/1.0", "ticpw",
                            "Desc Short text\r\nLDesc Weekly nodelist\r\nLDesc of zone 2\r\n"));
    EXPECT_EQ(Process("0001.tic"), TicOutcome::Filed);
    EXPECT_EQ(testsupport::ReadFileText(Echo() + "/nodelist.zip"), "the nodelist");
    EXPECT_FALSE(fs::exists(InboundFile("nodelist.zip")));
    EXPECT_FALSE(fs::exists(InboundFile("0001.tic")));
    EXPECT_EQ(testsupport::ReadFileText(Echo() + "/FILES.BBS"), "nodelist.zip Weekly nodelist\r\n"
                                                                "            +of zone 2\r\n");
    EXPECT_EQ(m_notices.received, "\r/File/  *nodelist.zip* /Area/  *FIDO.FILES*\r  /moved to:/    *" + Echo() +
                                      "/*\r  /description:/ Weekly nodelist\r     of zone 2\r");
    EXPECT_TRUE(MailerSaid("Moving file " + InboundFile("nodelist.zip") + " to " + Echo() + "/"));
    // A long name keeps a blank before its description; a second file is appended.
    Put("a-rather-long-name.txt", "x");
    Put("0002.tic", TicText("FIDO.FILES", "a-rather-long-name.txt", "2:5020/1", "TICPW", "Desc Long name\r\n"));
    EXPECT_EQ(Process("0002.tic"), TicOutcome::Filed);
    EXPECT_EQ(testsupport::ReadFileText(Echo() + "/FILES.BBS"), "nodelist.zip Weekly nodelist\r\n"
                                                                "            +of zone 2\r\n"
                                                                "a-rather-long-name.txt Long name\r\n");
}

TEST_F(Tics, AKeptFileIsCopiedAndAFileWithoutDescriptionGetsNoListLine)
{
    Put("tool.zip", "tool");
    Put("0001.tic", TicText("OPEN.FILES", "tool.zip", "2:5030/2", "anything"));  // no TIC password set
    EXPECT_EQ(Process("0001.tic"), TicOutcome::Filed);
    EXPECT_TRUE(fs::exists(InboundFile("tool.zip")));
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "open/tool.zip"), "tool");
    EXPECT_FALSE(fs::exists(m_dir / "open/FILES.BBS"));
    EXPECT_NE(m_notices.received.find("/copied to:/   *" + (m_dir / "open") + "/*"), std::string::npos);
}

TEST_F(Tics, AnUnknownEchoLeavesTicAndFileInTheInbound)
{
    Put("x.zip", "x");
    Put("0001.tic", TicText("NO.SUCH", "x.zip", "2:5020/1", "TICPW"));
    EXPECT_EQ(Process("0001.tic"), TicOutcome::UnknownArea);
    EXPECT_TRUE(fs::exists(InboundFile("0001.tic")));
    EXPECT_TRUE(fs::exists(InboundFile("x.zip")));
    EXPECT_EQ(m_notices.received,
              "\rFile *x.zip* _Unknown area_ : *NO.SUCH*\r>> _/Please check your TIC-Echo Setup !_/ <<\r");
    EXPECT_TRUE(MailerSaid("No TIC-area defined for NO.SUCH"));
    EXPECT_TRUE(MailerSaid("File will be left in the INBOUND !"));
    EXPECT_EQ(EchoLines().size(), 2u);
}

TEST_F(Tics, ATicBeforeItsFileWaitsAndIsFiledOnceTheFileHasCome)
{
    const std::string tic = "Area FIDO.FILES\r\nFrom 2:5020/1\r\nFile late.zip\r\nCrc 6F2A1F95\r\nPw TICPW\r\n";
    Put("0001.tic", tic);
    EXPECT_EQ(Process("0001.tic"), TicOutcome::Marked);
    char mark[64];
    std::snprintf(mark, sizeof mark, "FirstTimeCheck %X\r\n", static_cast<unsigned>(kNow));
    EXPECT_EQ(testsupport::ReadFileText(InboundFile("0001.tic")), tic + mark);
    EXPECT_EQ(m_notices.received, "\rFile *late.zip* Area /FIDO.FILES/\r* /TIC-file without attached file, marked for "
                                  "later processing !/ *\r");
    EXPECT_TRUE(MailerSaid("TIC-file without attached file, delayed"));
    // A later run within 48 hours leaves it waiting, as it is.
    EXPECT_EQ(Process("0001.tic", kNow + mailproc::kTicFileWaitSeconds), TicOutcome::Waiting);
    EXPECT_EQ(testsupport::ReadFileText(InboundFile("0001.tic")), tic + mark);
    // Then the file comes.
    Put("late.zip", "late");
    ASSERT_EQ(mailproc::FileCrc32(InboundFile("late.zip")), 0x6F2A1F95u);
    EXPECT_EQ(Process("0001.tic", kNow + 100), TicOutcome::Filed);
    EXPECT_TRUE(fs::exists(Echo() + "/late.zip"));
}

TEST_F(Tics, ATicWhoseFileNeverCameIsDeletedAfter48Hours)
{
    char tic[256];
    std::snprintf(tic, sizeof tic,
                  "Area FIDO.FILES\r\nFrom 2:5020/1\r\nFile gone.zip\r\nPw TICPW\r\nFirstTimeCheck %X\r\n",
                  static_cast<unsigned>(kNow - mailproc::kTicFileWaitSeconds - 1));
    Put("0001.tic", tic);
    EXPECT_EQ(Process("0001.tic"), TicOutcome::DeletedOld);
    EXPECT_FALSE(fs::exists(InboundFile("0001.tic")));
    EXPECT_EQ(m_notices.received, "\rFile *gone.zip* Area /FIDO.FILES/\r * /Old TIC-FILE deleted, because no matching "
                                  "file was received !/ * \r");
}

TEST_F(Tics, AnEchoFromABossIsCreatedUnderTicbasicPath)
{
    WriteProfile("Common", "TicbasicPath", m_dir / "fileechos");
    fs::create_directories(m_dir / "fileechos");
    Put("new.zip", "new");
    Put("0001.tic", TicText("New.Echo", "new.zip", "2:5020/1", "TICPW", "AreaDesc New\techo\x01 files\r\n"));
    EXPECT_EQ(Process("0001.tic"), TicOutcome::Filed);
    const std::string folder = m_dir / "fileechos/New.Echo";
    EXPECT_TRUE(fs::exists(folder + "/new.zip"));
    // The description's TAB and control character are taken out: the line keeps its five fields.
    ASSERT_EQ(EchoLines().size(), 3u);
    EXPECT_EQ(EchoLines()[2], "NEW.ECHO\t2:5020/1\tNewecho files\t" + folder + "/\t0");
    const mailproc::TicEcho echo = mailproc::SplitTicEchoLine(EchoLines()[2]);
    EXPECT_EQ(echo.directory, folder + "/");
    EXPECT_FALSE(echo.keep);
    EXPECT_EQ(m_notices.created, "\r/Area:/ NEW.ECHO (Newecho files)\r/Path:/ " + folder + "/\r/From:/ 2:5020/1\r");
    // The list was saved.
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList("tics.cfg", 0), 1);
    EXPECT_EQ(saved.Items(), EchoLines());
    // Without a description it is "Auto added TIC-echo".
    Put("more.zip", "more");
    Put("0002.tic", TicText("OTHER", "more.zip", "2:5030/2", ""));
    EXPECT_EQ(Process("0002.tic"), TicOutcome::Filed);
    EXPECT_EQ(mailproc::SplitTicEchoLine(EchoLines()[3]).description, "Auto added TIC-echo");
}

// TICs that name paths, carry a wrong CRC or password, or come from anyone but the uplink: each is set aside,
// its file stays, nothing is written outside the roots and "tics.cfg" stays as it was.
TEST_F(Tics, HostileTicsAreSetAsideAndChangeNothing)
{
    WriteProfile("Common", "TicbasicPath", m_dir / "fileechos");
    fs::create_directories(m_dir / "fileechos");
    testsupport::WriteFileText(m_dir / "x", "outside");  // what "../x" would name from the inbound
    fs::create_directories(m_dir / "elsewhere");
    fs::create_symlink(m_dir / "elsewhere/linked.zip", Echo() + "/linked.zip");
    struct Case
    {
        const char* what;
        std::string area, file, from, password, more;
        bool crc = true;
    };
    const Case cases[] = {
        {"a file name with ../", "FIDO.FILES", "../x", "2:5020/1", "TICPW", ""},
        {"a file name with ..\\", "FIDO.FILES", "..\\..\\x", "2:5020/1", "TICPW", ""},
        {"a file name with a folder", "FIDO.FILES", "sub/x.zip", "2:5020/1", "TICPW", ""},
        {"the file list itself", "FIDO.FILES", "FILES.BBS", "2:5020/1", "TICPW", ""},
        {"an area with ../", "../evil", "a.zip", "2:5020/1", "TICPW", ""},
        {"an area with a drive", "C:evil", "a.zip", "2:5020/1", "TICPW", ""},
        {"a wrong CRC", "FIDO.FILES", "a.zip", "2:5020/1", "TICPW", "Crc 00000001\r\n", false},
        {"no CRC", "FIDO.FILES", "a.zip", "2:5020/1", "TICPW", "", false},
        {"a wrong password", "FIDO.FILES", "a.zip", "2:5020/1", "WRONG", ""},
        {"no password", "FIDO.FILES", "a.zip", "2:5020/1", "", ""},
        {"not from the uplink", "FIDO.FILES", "a.zip", "2:5020/99", "TICPW", ""},
        {"no sender", "FIDO.FILES", "a.zip", "", "TICPW", ""},
        {"a new echo from a stranger", "STRANGE", "a.zip", "2:9999/1", "TICPW", ""},
        {"a new echo with the boss's wrong password", "STRANGE", "a.zip", "2:5020/1", "WRONG", ""},
        {"a target that is a link out of the echo", "FIDO.FILES", "linked.zip", "2:5020/1", "TICPW", ""},
    };
    const std::vector<std::string> lines_before = EchoLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (mailproc::IsPlainTicName(c.file))
            Put(c.file, "payload");
        std::string text = c.crc ? TicText(c.area, c.file, c.from, c.password, c.more)
                                 : "Area " + c.area + "\r\nFrom " + c.from + "\r\nFile " + c.file + "\r\n" + c.more +
                                       "Pw " + c.password + "\r\n";
        Put("0001.tic", text);
        EXPECT_EQ(Process("0001.tic"), TicOutcome::Refused);
        EXPECT_FALSE(fs::exists(InboundFile("0001.tic")));
        EXPECT_TRUE(fs::exists(InboundFile("0001.BAD")));
        EXPECT_TRUE(MailerSaid("TIC-file 0001.tic refused: "));
        if (mailproc::IsPlainTicName(c.file)) {
            EXPECT_EQ(testsupport::ReadFileText(InboundFile(c.file)), "payload");
            fs::remove(InboundFile(c.file));
        }
        fs::remove(InboundFile("0001.BAD"));
    }
    EXPECT_EQ(EchoLines(), lines_before);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "x"), "outside");
    EXPECT_FALSE(fs::exists(m_dir / "evil"));
    EXPECT_FALSE(fs::exists(m_dir / "elsewhere/linked.zip"));
    EXPECT_TRUE(fs::is_empty(m_dir / "fileechos"));
    EXPECT_FALSE(fs::exists(Echo() + "/FILES.BBS"));
    std::vector<std::string> echo_files;
    for (const auto& e : fs::directory_iterator(Echo()))
        echo_files.push_back(e.path().filename().string());
    EXPECT_EQ(echo_files, (std::vector<std::string>{"linked.zip"}));
    EXPECT_TRUE(m_notices.received.empty());
    EXPECT_TRUE(m_notices.created.empty());
}

TEST_F(Tics, TheManagerWritesTheTwoNoticesAndNoTicsStopsIt)
{
    WriteProfile("Common", "TicbasicPath", m_dir / "fileechos");
    Put("a.zip", "a");
    Put("0001.tic", TicText("FIDO.FILES", "a.zip", "2:5020/1", "TICPW", "Desc A file\r\n"));
    Put("b.zip", "b");
    Put("0002.TIC", TicText("BRAND.NEW", "b.zip", "2:5020/1", "TICPW"));
    WriteProfile("Common", "NoTics", "1");
    mailproc::TicManager();
    EXPECT_TRUE(fs::exists(InboundFile("0001.tic")));
    EXPECT_TRUE(Notices().empty());

    WriteProfile("Common", "NoTics", "0");
    std::vector<int> pauses;
    mailproc::SetTicManagerPause([&pauses](int ms) { pauses.push_back(ms); });
    mailproc::TicManager();
    EXPECT_TRUE(MailerSaid("Processing 0001.tic"));
    EXPECT_TRUE(MailerSaid("Processing 0002.TIC"));
    const std::vector<std::string> notices = Notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0],
              "\rThese TIC-areas were automatically created by Vesk:\r\r*Please check your TIC-area setup to "
              "validate the default settings*\r\r/Area:/ BRAND.NEW (Auto added TIC-echo)\r/Path:/ " +
                  (m_dir / "fileechos/BRAND.NEW") + "/\r/From:/ 2:5020/1\r\r");
    EXPECT_EQ(notices[1].rfind("\rThese TIC-files were received from your uplinks:\r\r/File/  *a.zip*", 0), 0u);
    EXPECT_NE(notices[1].find("*b.zip* /Area/  *BRAND.NEW*"), std::string::npos);
    EXPECT_EQ(pauses, (std::vector<int>{1000}));
}

}  // namespace
