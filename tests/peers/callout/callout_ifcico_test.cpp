// Our station calls its boss through a telephone line of two fake modems: we are the point 2:999/2.1 on line A as
// COM1, the boss 2:999/2 is ifcico answering behind the modem dialogue on line B. Each call is one real outgoing
// call of ours (modem init, dial, handshake, transfer, clean-up), with Hydra, ZedZap and plain ZModem as ifcico
// offers them; then a refused password, a line that drops in the middle of a file and an abort while sending.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/lines/modem_settings.h"
#include "tests/peers/support/ifcico_node.h"
#include "tests/peers/support/peer_files.h"
#include "tests/peers/support/peer_process.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCallLimitMs = 120000;
constexpr const char* kBundle = "0000FFFF.MO0";

using peertest::BytesIfExists;
using peertest::FolderHolds;
using peertest::ReadIfExists;
using peertest::TestProgram;

class CalloutIfcico : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::RequirePeer("python3"));
        ASSERT_TRUE(fs::exists(peertest::kIfcico)) << "ifcico is missing (package ifcico)";
        fs::create_directories(m_w / "us/Inbound");
        fs::create_directories(Outbound());
        fs::create_directories(m_w / "files");
        const core::ModemRecordBytes modem = core::EncodeModemSettings(core::DefaultModemSettings());  // COM1, ATZ
        testsupport::WriteFileBytes(m_w / "us/modem.cfg", std::vector<std::uint8_t>(modem.begin(), modem.end()));
    }
    void TearDown() override
    {
        m_ours.Stop();
        m_peer.Stop();
        m_line.Stop();
    }

    // The boss: ifcico with its options and our session password.
    void Boss(const std::string& options)
    {
        std::string extra = "password\t2:999/2.1 SECRET\n";
        if (!options.empty())
            extra += "options\t" + options + "\n";
        std::string error;
        ASSERT_TRUE(peertest::WriteIfcicoNode(m_w.Str(), "B", "2:999/2", extra, error)) << error;
    }
    // Our station; the boss line carries the password we present.
    void Station(const std::string& password)
    {
        testsupport::WriteFileText(m_w / "us/vesk.ini", "[Common]\r\n"
                                                        "SystemName=Vesk Point\r\n"
                                                        "Location=Test Lab\r\n"
                                                        "FirstName=Ann\r\n"
                                                        "SecondName=Sysop\r\n"
                                                        "Telephone=-Unpublished-\r\n"
                                                        "ComDevice1=" +
                                                            (m_w / "lineA") +
                                                            "\r\n"
                                                            "[Bosses]\r\n"
                                                            "Boss0=Boss B;2:999/2;0002;;2:999/2.1;" +
                                                            password + "\r\n");
        m_password = password;
    }

    std::string Outbound() const { return m_w / "us/Outbound/2_999_2"; }

    // ifcico's hold mail for its point: pub/b2a.bin named in the point's hold list.
    std::vector<std::uint8_t> HoldForUs(std::size_t size, unsigned seed)
    {
        const auto bytes = peertest::WriteRandomFile(m_w / "B/pub/b2a.bin", size, seed);
        fs::create_directories(m_w / "B/outb/03e70002.pnt");
        testsupport::WriteFileText(m_w / "B/outb/03e70002.pnt/00000001.hlo", m_w / "B/pub/b2a.bin\n");
        return bytes;
    }

    // The line, ifcico behind the answering dialogue, and our call; the call's report.
    std::string Call(const std::vector<std::string>& more = {}, const std::vector<std::string>& line_options = {})
    {
        ++m_calls;
        const std::string line_log = m_w / ("line" + std::to_string(m_calls) + ".log");
        fs::remove(m_w / "report.txt");
        std::vector<std::string> line = {"python3", TestProgram("modemline.py"), m_w / "lineA", m_w / "lineB", "--log",
                                         line_log};
        line.insert(line.end(), line_options.begin(), line_options.end());
        EXPECT_TRUE(m_line.Start({line, "", "", {}}));
        EXPECT_TRUE(peertest::WaitForText(line_log, "ready\n", 10000));
        const std::string peer_log = m_w / ("answer" + std::to_string(m_calls) + ".log");
        EXPECT_TRUE(m_peer.Start({{"python3", TestProgram("answer.py"), m_w / "lineB", "--", peertest::kIfcico, "-I",
                                   m_w / "B/config", "-x", "jk", "-r0"},
                                  "",
                                  peer_log,
                                  {}}));
        EXPECT_TRUE(peertest::WaitForText(peer_log, "ready\n", 10000)) << ReadIfExists(line_log);
        std::vector<std::string> ours = {TestProgram("call_tool"),
                                         "--data",
                                         m_w / "us",
                                         "--number",
                                         "0002",
                                         "--outbound",
                                         Outbound(),
                                         "--address",
                                         "2:999/2.1",
                                         "--password",
                                         m_password,
                                         "--report",
                                         m_w / "report.txt"};
        ours.insert(ours.end(), more.begin(), more.end());
        EXPECT_TRUE(m_ours.Start({ours, "", m_w / "ours.log", {}}));
        int code = -1;
        EXPECT_TRUE(m_ours.Wait(kCallLimitMs, code)) << "our call did not end";
        EXPECT_EQ(code, 0) << Ours();
        // ifcico ends with a complete session; after a broken one nothing tells it that the line went.
        int peer = 0;
        (void)m_peer.Wait(10000, peer);
        m_peer.Stop();
        m_line.Stop();
        return ReadIfExists(m_w / "report.txt");
    }

    std::string Ours() const { return ReadIfExists(m_w / "ours.log") + ReadIfExists(m_w / "report.txt"); }
    std::string IfcicoLog() const { return ReadIfExists(m_w / "B/log/iflog"); }

    // Our outbound: a bundle in the folder, an attach named in "xfer.fls" that stays where it is, and a line
    // for a file that is gone.
    struct Work
    {
        std::vector<std::uint8_t> bundle;
        std::vector<std::uint8_t> attach;
        std::string missing_line;
        std::string xfer;
    };
    Work OurWork(std::size_t bundle_size)
    {
        Work w;
        w.bundle = peertest::WriteRandomFile(Outbound() + "/" + kBundle, bundle_size, 11);
        w.attach = peertest::WriteRandomFile(m_w / "files/attach.bin", 20000, 12);
        w.missing_line = m_w / "files/gone.bin";
        w.xfer = (m_w / "files/attach.bin") + "\n" + w.missing_line + "\n";
        testsupport::WriteFileText(Outbound() + "/xfer.fls", w.xfer);
        return w;
    }

    testsupport::TempDir m_w;
    peertest::PeerProcess m_line;
    peertest::PeerProcess m_peer;
    peertest::PeerProcess m_ours;
    std::string m_password = "SECRET";
    int m_calls = 0;
};

TEST_F(CalloutIfcico, ACompleteCallWithEachProtocol)
{
    struct Case
    {
        const char* options;
        const char* seen;  // in ifcico's log
    };
    const Case cases[] = {{"", "Hydra send"}, {"NoHydra", "ZedZap"}, {"NoHydra NoZedZap", "Zmodem"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        fs::remove_all(m_w / "B");
        fs::remove_all(m_w / "us/Inbound");
        fs::create_directories(m_w / "us/Inbound");
        fs::remove(m_w / "us/outbound.hst");
        Boss(c.options);
        Station("SECRET");
        const Work work = OurWork(150000);
        const auto theirs = HoldForUs(90000, 13);

        const std::string report = Call();
        EXPECT_NE(report.find("result: 1\n"), std::string::npos) << Ours() << IfcicoLog();
        EXPECT_NE(report.find("served: 2:999/2.0\n"), std::string::npos) << report;
        EXPECT_NE(IfcicoLog().find(c.seen), std::string::npos) << IfcicoLog();
        EXPECT_TRUE(FolderHolds(m_w / "B/inb", work.bundle)) << IfcicoLog();
        EXPECT_TRUE(FolderHolds(m_w / "B/inb", work.attach)) << IfcicoLog();
        EXPECT_TRUE(FolderHolds(m_w / "us/Inbound", theirs)) << Ours();
        // The bundle went and is gone; the attach stays where it is; only the line of the file that was not
        // there is left in the list.
        EXPECT_FALSE(fs::exists(Outbound() + "/" + kBundle));
        EXPECT_TRUE(fs::exists(m_w / "files/attach.bin"));
        EXPECT_EQ(ReadIfExists(Outbound() + "/xfer.fls").find("attach.bin"), std::string::npos);
        EXPECT_NE(ReadIfExists(Outbound() + "/xfer.fls").find("gone.bin"), std::string::npos);
        const std::string history = ReadIfExists(m_w / "us/outbound.hst");
        EXPECT_NE(history.find("2:999/2.0 Sysop B (00-0-00000B)"), std::string::npos) << history;
        EXPECT_EQ(history.find("2:999/2.0", history.find("2:999/2.0") + 1), std::string::npos) << "one line";
        EXPECT_NE(Ours().find("Session complete"), std::string::npos) << Ours();
    }
}

TEST_F(CalloutIfcico, ARefusedPasswordLeavesTheOutboundAsItWas)
{
    Boss("");
    Station("WRONG");
    const Work work = OurWork(50000);
    const std::string report = Call();
    EXPECT_EQ(report.find("result: 1\n"), std::string::npos) << Ours();
    EXPECT_NE(report.find("result: "), std::string::npos) << Ours();
    EXPECT_NE(IfcicoLog().find("bad password"), std::string::npos) << IfcicoLog();
    EXPECT_EQ(BytesIfExists(Outbound() + "/" + kBundle), work.bundle);
    EXPECT_EQ(ReadIfExists(Outbound() + "/xfer.fls"), work.xfer);
}

TEST_F(CalloutIfcico, ALineLostInTheMiddleOfAFile)
{
    Boss("");
    Station("SECRET");
    const Work work = OurWork(20000);
    const auto theirs = HoldForUs(400000, 14);
    const std::string report = Call({}, {"--cut-after", "150000"});
    EXPECT_NE(report.find("result: 3\n"), std::string::npos) << Ours();
    EXPECT_NE(Ours().find("== Modem Lost Carrier"), std::string::npos) << Ours();
    EXPECT_FALSE(FolderHolds(m_w / "us/Inbound", theirs));
    for (const auto& e : fs::directory_iterator(m_w / "us/Inbound"))
        EXPECT_FALSE(e.is_regular_file()) << "a partial file in the inbound: " << e.path();
    EXPECT_NE(ReadIfExists(Outbound() + "/xfer.fls").find("gone.bin"), std::string::npos);
}

TEST_F(CalloutIfcico, AnAbortWhileSending)
{
    Boss("");
    Station("SECRET");
    const Work work = OurWork(600000);
    const std::string report = Call({"--abort-after", "60000"});
    EXPECT_NE(report.find("result: 3\n"), std::string::npos) << Ours();
    EXPECT_NE(report.find("abort: 3\n"), std::string::npos) << report;
    EXPECT_NE(Ours().find("== Session aborted by user"), std::string::npos) << Ours();
    EXPECT_EQ(BytesIfExists(Outbound() + "/" + kBundle), work.bundle);
    EXPECT_EQ(ReadIfExists(Outbound() + "/xfer.fls"), work.xfer);
}

// A request in our outbound for the boss, as a request is stored there: the call sends it and ifcico serves the
// file from its public folder into our inbound; the request is answered and not kept.
TEST_F(CalloutIfcico, OurRequestIsServedByTheBoss)
{
    Boss("");
    Station("SECRET");
    const auto wanted = peertest::WriteRandomFile(m_w / "B/pub/offer.bin", 30000, 15);
    testsupport::WriteFileText(Outbound() + "/files.req", "offer.bin \n");
    const std::string report = Call();
    EXPECT_NE(report.find("result: 1\n"), std::string::npos) << Ours() << IfcicoLog();
    EXPECT_TRUE(FolderHolds(m_w / "us/Inbound", wanted)) << Ours() << IfcicoLog();
    EXPECT_FALSE(fs::exists(Outbound() + "/files.req"));
    for (const auto& e : fs::directory_iterator(Outbound()))
        EXPECT_NE(e.path().extension(), ".REQ") << e.path();
}

}  // namespace
