// A caller on a real tty against our BBS: expect dials through the fake modem on one end of a socat pty pair,
// our answering side on the other end takes the two ESC at its mailer prompt and runs the BBS. The caller
// registers, logs in again with the password, changes the language through the shipped menus and logs off;
// python3 reads the user file that the sessions wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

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
                                                        "FirstName=Ann\r\n"
                                                        "SecondName=Sysop\r\n"
                                                        "Telephone=-Unpublished-\r\n");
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
        m_caller.Stop();
        m_ours.Stop();
        m_socat.Stop();
    }

    // One call: our side behind the fake modem, the caller following the steps; the caller's exit code.
    int Call(const std::string& name, const std::vector<std::string>& steps)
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
        argv.insert(argv.end(), steps.begin(), steps.end());
        EXPECT_TRUE(m_caller.Start({argv, "", m_w / (name + ".caller.log"), {}}));
        int caller = -1, ours = -1;
        EXPECT_TRUE(m_caller.Wait(kCallLimitMs, caller)) << "the caller did not end";
        EXPECT_TRUE(m_ours.Wait(kCallLimitMs, ours)) << "our side did not end";
        EXPECT_EQ(ours, 0) << ReadIfExists(m_w / (name + ".ours.log"));
        return caller;
    }
    std::string Report(const std::string& name) { return ReadIfExists(m_w / (name + ".report")); }
    std::string CallerLog(const std::string& name) { return ReadIfExists(m_w / (name + ".caller.log")); }

    testsupport::TempDir m_w;
    PeerProcess m_socat;
    PeerProcess m_ours;
    PeerProcess m_caller;
};

TEST_F(BbsCaller, RegistersLogsInAgainWalksTheMenusAndLogsOff)
{
    EXPECT_EQ(Call("register", {"first and last name:",
                                "ann tester\\r",
                                "(Y/N)",
                                "y",
                                "Russian",
                                "",
                                "Please choose your language:",
                                "1\\r",
                                "Do you want ANSI colours?",
                                "y",
                                "Your street:",
                                "main street 5\\r",
                                "Your town:",
                                "berlin\\r",
                                "Your telephone number:",
                                "+49-30/123\\r",
                                "Your modem or fax number:",
                                "\\r",
                                "Lines per page of your screen:",
                                "\\r",
                                "Your new password:",
                                "secret\\r",
                                "The same password once more:",
                                "secret\\r",
                                "Main menu",
                                "",
                                "Your choice:",
                                "g",
                                "Good bye, Ann Tester!",
                                ""}),
              0)
        << CallerLog("register");
    EXPECT_NE(Report("register").find("result: human caller\n"), std::string::npos) << Report("register");
    EXPECT_NE(Report("register").find("remote: BBS-LOGIN Ann Tester (+49-30/123)\n"), std::string::npos);
    EXPECT_NE(Report("register").find("location: Berlin\n"), std::string::npos);

    // Again, with the password; the language command leads into the German menus of the same name.
    EXPECT_EQ(Call("again", {"first and last name:", "Ann Tester\\r", "Your password:", "SeCrEt\\r",
                             "Your choice:", "6", "Russian", "", "Please choose your language:", "2\\r", "Hauptmenue",
                             "", "Sysop rufen", "", "Ihre Wahl:", "G", "Auf Wiedersehen, Ann Tester!", ""}),
              0)
        << CallerLog("again");

    // The user file as another program reads it: one user of 13 fields, the language now German.
    const testsupport::RunResult users =
        testsupport::RunPeer({"python3", Bin("read_cfg_list.py"), m_w / "us/bbsuser.cfg"});
    ASSERT_EQ(users.exit_code, 0) << users.output;
    ASSERT_EQ(std::count(users.output.begin(), users.output.end(), '\n'), 1) << users.output;
    std::vector<std::string> fields;
    std::string rest = users.output.substr(0, users.output.size() - 1);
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
