// The EMSI handshake against ifcico over a socat pty pair, both ways: ifcico answering on one tty as its
// standard input and output while our calling side works the other, and ifcico dialling through the fake
// modem, which hands the connected tty to our answering side. A = 2:999/1 (the calling node), B = 2:999/2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/peers/support/ifcico_node.h"
#include "tests/peers/support/peer_process.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using peertest::PeerProcess;
using peertest::PeerStart;

using peertest::HasRemoteLine;
using peertest::kIfcico;

constexpr int kHandshakeLimitMs = 90000;  // our side's 40 s and 60 s limits, and some

std::string Bin(const std::string& name)
{
    return testsupport::BinaryDir() + "/bin/" + name;
}

std::string ReadIfExists(const std::string& path)
{
    return fs::exists(path) ? testsupport::ReadFileText(path) : std::string();
}

class IfcicoEmsi : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::RequirePeer("socat"));
        ASSERT_TRUE(testsupport::RequirePeer("python3"));
        ASSERT_TRUE(fs::exists(kIfcico)) << "ifcico is missing (package ifcico)";
        fs::create_directories(m_w / "locks");
        fs::create_directories(m_w / "us");
    }
    void TearDown() override
    {
        m_ifcico.Stop();
        m_ours.Stop();
        m_socat.Stop();
    }

    // One ifcico node: config, nodelist and its index; extra lines (a password) at the end of the config.
    void WriteNode(const std::string& name, const std::string& address, const std::string& extra)
    {
        std::string error;
        ASSERT_TRUE(peertest::WriteIfcicoNode(m_w.Str(), name, address, extra, error)) << error;
    }

    // Our station: B's identity, and A as its boss with the session password.
    void WriteStation(const std::string& boss_password)
    {
        testsupport::WriteFileText(m_w / "us/vesk.ini", "[Common]\r\n"
                                                        "SystemName=Vesk Point\r\n"
                                                        "Location=Test Lab\r\n"
                                                        "FirstName=Ann\r\n"
                                                        "SecondName=Sysop\r\n"
                                                        "Telephone=-Unpublished-\r\n"
                                                        "[Bosses]\r\n"
                                                        "Boss0=Boss A;2:999/1;0001;;2:999/2;" +
                                                            boss_password + "\r\n");
    }

    void StartLine()
    {
        ASSERT_TRUE(m_socat.Start(
            {{"socat", "-d", "-d", "pty,raw,echo=0,link=" + (m_w / "ttyA"), "pty,raw,echo=0,link=" + (m_w / "ttyB")},
             "",
             m_w / "socat.log",
             {}}));
        ASSERT_TRUE(peertest::WaitForPath(m_w / "ttyA", 10000));
        ASSERT_TRUE(peertest::WaitForPath(m_w / "ttyB", 10000));
    }

    // ifcico answering on ttyB as its standard input and output; our calling side on ttyA.
    void StartIfcicoAnswersUs(const std::string& password)
    {
        ASSERT_TRUE(m_ifcico.Start({{kIfcico, "-I", m_w / "B/config", "-x", "jk", "-r0"}, m_w / "ttyB", "", {}}));
        ASSERT_TRUE(m_ours.Start(
            {{Bin("emsi_tool"), "call", "--data", m_w / "us", "--device", m_w / "ttyA", "--address", "2:999/1",
              "--password", password, "--lock-dir", m_w / "locks", "--report", m_w / "report.txt"},
             "",
             m_w / "ours.log",
             {}}));
    }

    // The fake modem on ttyB, which hands the call to our answering side; ifcico dials on ttyA once it listens.
    void StartIfcicoCallsUs()
    {
        ASSERT_TRUE(
            m_ours.Start({{"python3", Bin("fakemodem.py"), fs::canonical(m_w / "ttyB").string(), "--", Bin("emsi_tool"),
                           "answer", "--stdio", "--data", m_w / "us", "--report", m_w / "report.txt"},
                          "",
                          m_w / "ours.log",
                          {{"FAKEMODEM_LOG", m_w / "fakemodem.log"}}}));
        ASSERT_TRUE(peertest::WaitForText(m_w / "fakemodem.log", "ready\n", 10000));
        ASSERT_TRUE(m_ifcico.Start({{kIfcico, "-I", m_w / "A/config", "-x", "jk", "-r1", "-l",
                                     fs::canonical(m_w / "ttyA").string(), "-n", "0002", "f2.n999.z2.fidonet"},
                                    "",
                                    m_w / "ifcico.out",
                                    {}}));
    }

    // Waits for our side; the report and its exit code.
    int WaitForUs()
    {
        int code = -1;
        EXPECT_TRUE(m_ours.Wait(kHandshakeLimitMs, code)) << "our side did not end";
        return code;
    }

    std::string Report() const { return ReadIfExists(m_w / "report.txt"); }
    std::string Output() const { return ReadIfExists(m_w / "ours.log"); }

    testsupport::TempDir m_w;
    PeerProcess m_socat;
    PeerProcess m_ifcico;
    PeerProcess m_ours;
};

TEST_F(IfcicoEmsi, IfcicoAnswersOurCall)
{
    WriteNode("B", "2:999/2", "password\t2:999/1 SECRET\n");
    WriteStation("");
    StartLine();
    StartIfcicoAnswersUs("secret");
    EXPECT_EQ(WaitForUs(), 0) << Output();
    m_ifcico.Stop();

    const std::string report = Report();
    EXPECT_NE(report.find("result: complete\n"), std::string::npos) << report;
    EXPECT_NE(report.find("main: 2:999/2.0\n"), std::string::npos) << report;
    EXPECT_NE(report.find("system: Test B\n"), std::string::npos) << report;
    EXPECT_NE(report.find("mailer: ifcico 2.14"), std::string::npos) << report;
    EXPECT_NE(report.find("codes: HYD"), std::string::npos) << report;

    const std::string log = ReadIfExists(m_w / "B/log/iflog");
    EXPECT_TRUE(HasRemoteLine(log, "address", "2:999/1")) << log;
    EXPECT_TRUE(HasRemoteLine(log, "system", "Vesk Point")) << log;
    EXPECT_EQ(log.find("bad password"), std::string::npos) << log;
}

TEST_F(IfcicoEmsi, IfcicoRefusesAWrongPassword)
{
    WriteNode("B", "2:999/2", "password\t2:999/1 SECRET\n");
    WriteStation("");
    StartLine();
    StartIfcicoAnswersUs("GUESS");
    EXPECT_EQ(WaitForUs(), 1) << Output();
    m_ifcico.Stop();
    EXPECT_NE(Report().find("result: refused\n"), std::string::npos) << Report();
    const std::string log = ReadIfExists(m_w / "B/log/iflog");
    EXPECT_NE(log.find("bad password presented"), std::string::npos) << log;
}

TEST_F(IfcicoEmsi, IfcicoCallsUs)
{
    WriteNode("A", "2:999/1", "password\t2:999/2 secret\n");  // the case of a password does not matter
    WriteStation("SECRET");
    StartLine();
    StartIfcicoCallsUs();
    EXPECT_EQ(WaitForUs(), 0) << Output();
    m_ifcico.Stop();

    const std::string report = Report();
    EXPECT_NE(report.find("result: complete\n"), std::string::npos) << report;
    EXPECT_NE(report.find("aka: 2:999/1.0\n"), std::string::npos) << report;
    EXPECT_NE(report.find("system: Test A\n"), std::string::npos) << report;

    const std::string log = ReadIfExists(m_w / "A/log/iflog");
    EXPECT_NE(log.find("start outbound EMSI session"), std::string::npos) << log;
    EXPECT_TRUE(HasRemoteLine(log, "address", "2:999/2")) << log;
    EXPECT_TRUE(HasRemoteLine(log, "system", "Vesk Point")) << log;
    EXPECT_TRUE(HasRemoteLine(log, "password", "SECRET")) << log;  // ours, given back
}

TEST_F(IfcicoEmsi, WeRefuseIfcicoWithAWrongPassword)
{
    WriteNode("A", "2:999/1", "password\t2:999/2 GUESS\n");
    WriteStation("SECRET");
    StartLine();
    StartIfcicoCallsUs();
    EXPECT_EQ(WaitForUs(), 1) << Output();
    int code = 0;
    EXPECT_TRUE(m_ifcico.Wait(30000, code));  // it hangs up by itself

    EXPECT_NE(Report().find("result: refused\n"), std::string::npos) << Report();
    const std::string log = ReadIfExists(m_w / "A/log/iflog");
    EXPECT_NE(log.find("start outbound EMSI session"), std::string::npos) << log;
    EXPECT_NE(log.find("remote refused us"), std::string::npos) << log;
    EXPECT_TRUE(HasRemoteLine(log, "password", "BAD_PASSWORD")) << log;
    EXPECT_EQ(log.find("GUESS"), std::string::npos) << "our refusal gave back what it was told";
}

}  // namespace
