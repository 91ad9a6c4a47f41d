// A caller on a real tty against our BBS: expect dials through the fake modem on one end of a socat pty pair,
// our answering side on the other end takes the two ESC at its mailer prompt and runs the BBS. The caller
// registers, logs in again with the password, writes the sysop, changes the language through the shipped menus
// and logs off; python3 reads the user file that the sessions wrote. Another caller downloads files of the
// current area with lrzsz's rz in both protocols and uploads one with sz.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "core/config/config_list.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "tests/peers/support/peer_process.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using peertest::PeerProcess;

constexpr int kCallLimitMs = 120000;

std::string Bin(const std::string& name)
{
    return testsupport::BinaryDir() + "/bin/" + name;
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

std::string ReadIfExists(const std::string& path)
{
    return fs::exists(path) ? testsupport::ReadFileText(path) : std::string();
}

class BbsCaller : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* peer : {"socat", "python3", "expect"})
            ASSERT_TRUE(testsupport::RequirePeer(peer));
        fs::create_directories(m_w / "us");
        testsupport::WriteFileText(m_w / "us/vesk.ini", "[Common]\r\n"
                                                        "SystemName=Vesk Point\r\n"
                                                        "Location=Test Lab\r\n"
                                                        "FirstName=Sam\r\n"
                                                        "SecondName=Sysop\r\n"
                                                        "Telephone=-Unpublished-\r\n");
        // The station's message base with its local mail area; the sysop has a user record of his own.
        core::SetProfileFileName(m_w / "us/vesk.ini");
        core::LoadBasePaths(m_w / "us");
        fs::create_directories(core::MsgBasePath());
        core::DbCloseAreas();
        ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
        int local = -1;
        ASSERT_EQ(core::DbGetAreaHandle("LOCALMAIL", local, true, "2:999/2"), core::AREADB_OK);
        core::DbCloseAreas();
        ASSERT_TRUE(m_socat.Start(
            {{"socat", "-d", "-d", "pty,raw,echo=0,link=" + (m_w / "ttyA"), "pty,raw,echo=0,link=" + (m_w / "ttyB")},
             "",
             m_w / "socat.log",
             {}}));
        ASSERT_TRUE(peertest::WaitForPath(m_w / "ttyA", 10000));
        ASSERT_TRUE(peertest::WaitForPath(m_w / "ttyB", 10000));
    }
    void TearDown() override
    {
        core::DbCloseAreas();
        m_caller.Stop();
        m_ours.Stop();
        m_socat.Stop();
    }

    // One call: our side behind the fake modem, the caller following the steps (a text to wait for, the keys to
    // type then); the caller's exit code.
    int Call(const std::string& name, const std::vector<std::pair<std::string, std::string>>& steps)
    {
        const std::string log = m_w / (name + ".fakemodem.log");
        EXPECT_TRUE(
            m_ours.Start({{"python3", Bin("fakemodem.py"), fs::canonical(m_w / "ttyB").string(), "--", Bin("bbs_tool"),
                           "--data", m_w / "us", "--shipped", Bin("bbs"), "--report", m_w / (name + ".report")},
                          "",
                          m_w / (name + ".ours.log"),
                          {{"FAKEMODEM_LOG", log}}}));
        EXPECT_TRUE(peertest::WaitForText(log, "ready\n", 10000));
        std::vector<std::string> argv = {"expect", Bin("bbs_caller.exp"), fs::canonical(m_w / "ttyA").string()};
        for (const auto& [text, keys] : steps) {
            argv.push_back(text);
            argv.push_back(keys);
        }
        EXPECT_TRUE(m_caller.Start({argv, "", m_w / (name + ".caller.log"), {}}));
        int caller = -1, ours = -1;
        EXPECT_TRUE(m_caller.Wait(kCallLimitMs, caller)) << "the caller did not end";
        EXPECT_TRUE(m_ours.Wait(kCallLimitMs, ours)) << "our side did not end";
        EXPECT_EQ(ours, 0) << ReadIfExists(m_w / (name + ".ours.log"));
        return caller;
    }
    std::string Report(const std::string& name) { return ReadIfExists(m_w / (name + ".report")); }
    // The mails of an area as "to|from|subject|text".
    std::vector<std::string> Mails(std::string_view tag)
    {
        std::vector<std::string> out;
        int area = -1;
        if (core::DbGetAreaHandle(tag, area, false, nullptr) != core::AREADB_OK)
            return out;
        std::vector<core::MailHeader> headers;
        EXPECT_TRUE(core::DbReadAllHeaders(area, headers));
        for (core::MailHeader& h : headers) {
            std::string text;
            EXPECT_EQ(core::DbGetMailText(area, h, text), core::AREADB_OK);
            out.push_back(h.to.Get() + "|" + h.from.Get() + "|" + h.subject.Get() + "|" + text);
        }
        return out;
    }
    std::string CallerLog(const std::string& name) { return ReadIfExists(m_w / (name + ".caller.log")); }

    // Registers a caller without a password; the steps leave him at the main menu's first choice.
    static std::vector<std::pair<std::string, std::string>> Register(const std::string& name)
    {
        return {{"first and last name:", name + "\\r"},
                {"(Y/N)", "y"},
                {"Russian", ""},
                {"Please choose your language:", "1\\r"},
                {"Do you want ANSI colours?", "n"},
                {"Your street:", "\\r"},
                {"Your town:", "\\r"},
                {"Your telephone number:", "\\r"},
                {"Your modem or fax number:", "\\r"},
                {"Lines per page of your screen:", "\\r"},
                {"Your new password:", "\\r"},
                {"The same password once more:", "\\r"},
                {"Go on without a password?", "y"}};
    }

    testsupport::TempDir m_w;
    PeerProcess m_socat;
    PeerProcess m_ours;
    PeerProcess m_caller;
};

TEST_F(BbsCaller, RegistersLogsInAgainWalksTheMenusAndLogsOff)
{
    EXPECT_EQ(Call("register", {{"first and last name:", "ann tester\\r"},
                                {"(Y/N)", "y"},
                                {"Russian", ""},
                                {"Please choose your language:", "1\\r"},
                                {"Do you want ANSI colours?", "y"},
                                {"Your street:", "main street 5\\r"},
                                {"Your town:", "berlin\\r"},
                                {"Your telephone number:", "+49-30/123\\r"},
                                {"Your modem or fax number:", "\\r"},
                                {"Lines per page of your screen:", "\\r"},
                                {"Your new password:", "secret\\r"},
                                {"The same password once more:", "secret\\r"},
                                {"Main menu", ""},
                                {"Your choice:", "g"},
                                {"Good bye, Ann Tester!", ""}}),
              0)
        << CallerLog("register");
    EXPECT_NE(Report("register").find("result: human caller\n"), std::string::npos) << Report("register");
    EXPECT_NE(Report("register").find("remote: BBS-LOGIN Ann Tester (+49-30/123)\n"), std::string::npos);
    EXPECT_NE(Report("register").find("location: Berlin\n"), std::string::npos);

    // The sysop registers too, so that he can be written to.
    std::vector<std::pair<std::string, std::string>> sysop = Register("sam sysop");
    sysop.insert(sysop.end(), {{"Your choice:", "g"}, {"Good bye, Sam Sysop!", ""}});
    EXPECT_EQ(Call("sysop", sysop), 0) << CallerLog("sysop");

    // Again, with the password: a mail to the sysop, then the language command leads into the German menus of
    // the same name.
    EXPECT_EQ(Call("again", {{"first and last name:", "Ann Tester\\r"},
                             {"Your password:", "SeCrEt\\r"},
                             {"Your choice:", "e"},
                             {"Who is the mail for?", "sam sysop\\r"},
                             {"Subject:", "Hello\\r"},
                             {"Write your mail", ""},
                             {"1  ", "A line for the sysop\\r"},
                             {"2  ", "\\r"},
                             {"write on", "y"},
                             {"Your choice:", "6"},
                             {"Russian", ""},
                             {"Please choose your language:", "2\\r"},
                             {"Hauptmenue", ""},
                             {"Sysop rufen", ""},
                             {"Ihre Wahl:", "G"},
                             {"Auf Wiedersehen, Ann Tester!", ""}}),
              0)
        << CallerLog("again");

    // The mail in the BBS's area, and its copy in the sysop's local mail.
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    EXPECT_EQ(Mails("$BBSMAILS$"), std::vector<std::string>{"Sam Sysop|Ann Tester|Hello|A line for the sysop\r"});
    // (beside the station's notices of the areas it created).
    const std::vector<std::string> local = Mails("LOCALMAIL");
    ASSERT_FALSE(local.empty());
    EXPECT_EQ(local.back(), "Sam Sysop|Ann Tester|Hello|CarbonCopy from area $BBSMAILS$\rA line for the sysop\r");
    EXPECT_EQ(std::count_if(local.begin(), local.end(),
                            [](const std::string& m) { return m.find("|Ann Tester|") != std::string::npos; }),
              1);

    // The user file as another program reads it: the two users of 13 fields, Ann's language now German.
    const testsupport::RunResult users =
        testsupport::RunPeer({"python3", Bin("read_cfg_list.py"), m_w / "us/bbsuser.cfg"});
    ASSERT_EQ(users.exit_code, 0) << users.output;
    ASSERT_EQ(std::count(users.output.begin(), users.output.end(), '\n'), 2) << users.output;
    EXPECT_NE(users.output.find("\nSam Sysop|English|10|"), std::string::npos) << users.output;
    std::vector<std::string> fields;
    std::string rest = users.output.substr(0, users.output.find('\n'));
    for (std::size_t bar; (bar = rest.find('|')) != std::string::npos; rest.erase(0, bar + 1))
        fields.push_back(rest.substr(0, bar));
    fields.push_back(rest);
    ASSERT_EQ(fields.size(), 13u) << users.output;
    EXPECT_EQ(fields[0], "Ann Tester");
    EXPECT_EQ(fields[1], "German");
    EXPECT_EQ(fields[2], "10");
    EXPECT_EQ(fields[4], "Main Street 5");
    EXPECT_EQ(fields[5], "Berlin");
    EXPECT_EQ(fields[6], "+49-30/123");
    EXPECT_EQ(fields[8], "24");
    EXPECT_EQ(fields[9], "1");
    EXPECT_EQ(fields[10].size(), 8u);
    EXPECT_NE(fields[10], "00000000");
    EXPECT_EQ(fs::status(m_w / "us/bbsuser.cfg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace

namespace {

TEST_F(BbsCaller, DownloadsWithRzInBothProtocolsAndUploadsWithSz)
{
    for (const char* peer : {"rz", "sz"})
        ASSERT_TRUE(testsupport::RequirePeer(peer));
    // One file area, the caller's current one; files with every byte value, the larger over several 8 KB blocks.
    const fs::path area = m_w / "us/files";
    fs::create_directories(area);
    const std::vector<std::uint8_t> small = RandomBytes(3000, 1), large = RandomBytes(40000, 2);
    const std::vector<std::uint8_t> upload = RandomBytes(12345, 3);
    testsupport::WriteFileBytes(area / "SMALL.BIN", small);
    testsupport::WriteFileBytes(area / "LARGE.BIN", large);
    testsupport::WriteFileText(area / "FILES.BBS", "SMALL.BIN    A small file\r\nLARGE.BIN    A larger file\r\n");
    core::CConfigList areas;
    areas.AddTail(area.string() + "\tThe files\t0\t\t" + (area / "FILES.BBS").string() + "\t\t\t\t\t\t\t\t");
    ASSERT_EQ(areas.SaveList("bbsfare.cfg", 0), 1);
    for (const char* dir : {"rz1", "rz8", "rz2", "sz"})
        fs::create_directories(m_w / dir);
    // The caller's file has the name of one the area holds already; a file list of his own is refused.
    testsupport::WriteFileBytes(m_w / "sz/small.bin", upload);
    testsupport::WriteFileText(m_w / "sz/files.bbs", "SMALL.BIN    forged\r\n");

    std::vector<std::pair<std::string, std::string>> steps = Register("dan loader");
    const auto download = [&steps](const std::string& protocol, const std::string& name, const fs::path& into) {
        steps.insert(steps.end(), {{"Your choice:", "d"},
                                   {"==>", protocol + "\\r"},
                                   {" 1:", name + "\\r"},
                                   {" 2:", "\\r"},
                                   {"Download? (Y/N)", "y"},
                                   {"Start the download with Enter", "\\r<<rz " + into.string() + ">>"}});
    };
    download("1", "small.bin", m_w / "rz1");
    download("2", "large.bin", m_w / "rz8");
    steps.insert(steps.end(),
                 {{"Your choice:", "u"},
                  {"start the ZModem upload", " <<sz " + (m_w / "sz/files.bbs") + " " + (m_w / "sz/small.bin") + ">>"},
                  {"Please describe", ""},
                  {"1 : ", "sent by sz\\r"},
                  {"2 : ", "\\r"}});
    // What came up goes down again.
    download("1", "smal0.bin", m_w / "rz2");
    steps.insert(steps.end(), {{"Your choice:", "g"}, {"Good bye, Dan Loader!", ""}});
    EXPECT_EQ(Call("transfers", steps), 0) << CallerLog("transfers");
    const std::string log = ReadIfExists(m_w / "transfers.ours.log");

    EXPECT_EQ(testsupport::ReadFileBytes(m_w / "rz1/SMALL.BIN"), small) << log;
    EXPECT_EQ(testsupport::ReadFileBytes(m_w / "rz8/LARGE.BIN"), large) << log;
    EXPECT_NE(log.find("++ User selected ZModem 1k"), std::string::npos) << log;
    EXPECT_NE(log.find("++ User selected ZedZap 8k"), std::string::npos) << log;
    // The upload replaced nothing: the area's file is unchanged, the new one is under a free name, described.
    EXPECT_EQ(testsupport::ReadFileBytes(area / "SMALL.BIN"), small);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(area))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FILES.BBS", "LARGE.BIN", "SMALL.BIN", "smal0.bin"})) << log;
    EXPECT_EQ(testsupport::ReadFileBytes(area / "smal0.bin"), upload);
    EXPECT_NE(log.find("Upload refused: files.bbs"), std::string::npos) << log;
    EXPECT_EQ(ReadIfExists(area / "FILES.BBS"),
              "SMALL.BIN    A small file\r\nLARGE.BIN    A larger file\r\nSMAL0.BIN    sent by sz\r\n");
    EXPECT_EQ(testsupport::ReadFileBytes(m_w / "rz2/SMAL0.BIN"), upload) << log;
    EXPECT_TRUE(fs::is_empty(m_w / "us/$BBSIN$"));
}

}  // namespace
