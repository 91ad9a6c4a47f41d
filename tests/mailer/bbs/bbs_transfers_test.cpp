// Downloads and uploads of a caller through the shipped menus, with a transfer engine of the test's in place
// of ZModem: the send list and block size the BBS asks for, and what an upload leaves in the area: nothing
// replaced, the lists themselves refused, each file described in FILES.BBS.
#include "mailer/bbs/bbs_transfers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_user.h"
#include "platform/zmodemlib/zmodem_library.h"
#include "tests/mailer/bbs/bbs_station.h"

namespace {

namespace zl = platform::zmodemlib;
namespace fs = std::filesystem;

// Records what is sent; a receive offers the files given to the hook and writes those it takes.
class RecordingEngine final : public zl::ZModemEngine
{
public:
    int Send(platform::serial::Port, const std::vector<std::string>& entries, const zl::ProgressHook&,
             bool small_blocks) override
    {
        sent.push_back(entries);
        small.push_back(small_blocks);
        return 0;
    }
    int Receive(platform::serial::Port port, std::string& directory, const zl::ProgressHook& hook, int) override
    {
        for (const auto& [offered, bytes] : offers) {
            zl::ZModemFileInfo file;
            file.name = offered;
            file.size = static_cast<std::uint32_t>(bytes.size());
            if (hook(port, 5, 0, file) != zl::kHookGoOn)
                continue;
            testsupport::WriteFileText(directory + "/" + file.name, bytes);
            (void)hook(port, 7, static_cast<std::int64_t>(bytes.size()), file);
        }
        return 0;
    }
    void SetMode(int) override {}

    std::vector<std::pair<std::string, std::string>> offers;
    std::vector<std::vector<std::string>> sent;
    std::vector<bool> small;
};

class BbsTransfersTest : public bbstest::BbsStation
{
protected:
    void SetUp() override
    {
        BbsStation::SetUp();
        fs::create_directories(m_dir.Path() / "files");
        WriteBase("files/ONE.ZIP", "old one");
        WriteBase("files/TWO.TXT", "two");
        WriteBase("files/FILES.BBS", "ONE.ZIP      The first file\r\nTWO.TXT      The second\r\n");
        WriteBase("secret.txt", "not for callers");
        core::CConfigList areas;
        areas.AddTail(Base("files") + "\tThe files\t0\t\t" + Base("files") + "/FILES.BBS\t\t\t\t\t\t\t\t");
        ASSERT_EQ(areas.SaveList(mailer::kBbsAreaFile, 0), 1);
        mailer::BbsSessionUser u;
        u.full_name = "Bob Caller";
        u.language = "English";
        u.level = 10;
        u.lines_per_page = 24;
        u.seconds_left = 1200;
        core::CConfigList users;
        users.AddTail(mailer::FormatBbsUserRecord(u, mailer::BbsDateText(std::time(nullptr))));
        ASSERT_EQ(users.SaveList(mailer::kBbsUserFile, 0), 1);
        zl::SetZModemEngine(&m_engine);
    }
    void TearDown() override
    {
        zl::SetZModemEngine(nullptr);
        BbsStation::TearDown();
    }
    void Session(std::vector<bbstest::CallerStep> steps)
    {
        ScriptCaller(std::move(steps));
        mailer::BbsConsole console;
        EXPECT_EQ(RunSession(console), 1);
        EXPECT_EQ(StepsLeft(), 0u) << Heard();
    }

    RecordingEngine m_engine;
};

TEST_F(BbsTransfersTest, ADownloadSendsTheChosenFilesInTheBlocksAskedFor)
{
    Session({{"first and last name:", "bob caller\r"},
             {"Your choice:", "d"},
             {"==>", "2\r"},
             // Names with a path in them match nothing; a mask finds what the area holds.
             {" 1:", "..\\secret.txt\r"},
             {" 2:", "*.zip\r"},
             {" 3:", "\r"},
             {"Download? (Y/N)", "y"},
             {"Start the download with Enter", "\r"},
             {"Your choice:", "D"},
             {"==>", "1\r"},
             {" 1:", "two.txt\r"},
             {" 2:", "\r"},
             {"Download? (Y/N)", "y"},
             {"Start the download with Enter", "\r"},
             {"Your choice:", "g"}});
    EXPECT_EQ(m_engine.sent,
              (std::vector<std::vector<std::string>>{{Base("files") + "/ONE.ZIP"}, {Base("files") + "/TWO.TXT"}}));
    EXPECT_EQ(m_engine.small, (std::vector<bool>{false, true}));
    const std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "++ User selected ZedZap 8k"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "++ User selected ZModem 1k"), log.end());
}

TEST_F(BbsTransfersTest, AnUploadReplacesNothingAndIsDescribed)
{
    m_engine.offers = {{"C:\\UP\\one.zip", "new one"}, {"FILES.BBS", "forged list"}, {"../new.txt", "fresh"}};
    Session({{"first and last name:", "bob caller\r"},
             {"Your choice:", "u"},
             {"start the ZModem upload", " "},
             {"Please describe", ""},
             {"1 : ", "\r"},
             // At least one line.
             {"Please give at least one line.", ""},
             {"1 : ", "an upload\r"},
             {"2 : ", "with two lines\r"},
             {"3 : ", "\r"},
             {"Please describe", ""},
             {"1 : ", "an upload\r"},
             {"2 : ", "\r"},
             {"Your choice:", "g"}});
    EXPECT_EQ(testsupport::ReadFileText(Base("files/ONE.ZIP")), "old one");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir.Path() / "files"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "FILES.BBS");
    EXPECT_EQ(names[1], "ONE.ZIP");
    EXPECT_EQ(names[2], "TWO.TXT");
    const std::string renamed = names[3] == "new.txt" ? names[4] : names[3];
    EXPECT_NE(std::find(names.begin(), names.end(), "new.txt"), names.end());
    EXPECT_EQ(testsupport::ReadFileText(Base("files/" + renamed)), "new one");
    const std::string list = testsupport::ReadFileText(Base("files/FILES.BBS"));
    EXPECT_EQ(list.rfind("ONE.ZIP      The first file\r\nTWO.TXT      The second\r\n", 0), 0u);
    std::string upper = renamed;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(list.find(upper + std::string(13 - upper.size(), ' ') + "an upload\r\n"), std::string::npos) << list;
    EXPECT_NE(list.find("NEW.TXT      an upload\r\n"), std::string::npos) << list;
    EXPECT_EQ(list.find("forged"), std::string::npos);
    // Nothing stays in the upload folder.
    EXPECT_TRUE(fs::is_empty(m_dir.Path() / "$BBSIN$"));
}

}  // namespace
