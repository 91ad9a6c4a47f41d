// ifcico calls us over a telephone line of two fake modems: our listener hears the RING on side B, answers, and
// the answer session runs the handshake and ZModem both ways. A = 2:999/1 (ifcico, our boss), B = 2:999/2 (us).
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/lines/line_lists.h"
#include "core/lines/modem_settings.h"
#include "core/settings/base_paths.h"
#include "mailer/answer/answer_call.h"
#include "mailer/freq/request_lists.h"
#include "mailer/listener/call_listener.h"
#include "mailer/outbound/outbound_paths.h"
#include "mailer/protocols/zmodem/zmodem_library_engine.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/session_log.h"
#include "mailproc/jobs/job_threads_service.h"
#include "platform/serial/com_port.h"
#include "tests/mailer/support/emsi_station.h"
#include "tests/mailproc/support/crashmail_station.h"
#include "tests/peers/support/ifcico_node.h"
#include "tests/peers/support/peer_process.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
using peertest::PeerProcess;

constexpr int kCallLimitMs = 60000;

std::string Bin(const std::string& name)
{
    return testsupport::BinaryDir() + "/bin/" + name;
}

std::string ReadIfExists(const std::string& path)
{
    return fs::exists(path) ? testsupport::ReadFileText(path) : std::string();
}

// The job threads as the answer session sees them: it asks for the tosser when it is done.
class FakeJobs final : public mailproc::JobThreadsService
{
public:
    void BindJobMutex(platform::win::JobMutex*) override {}
    void BindHost(std::shared_ptr<mailproc::JobHost>) override {}
    void StartTosser() override { tosser_started = true; }
    bool TosserRunning() override { return false; }
    void StartPurger() override {}
    void StartAreaPurge(int) override {}
    bool PurgerRunning() override { return false; }
    bool StartNodelistCompiler() override { return false; }
    bool NodelistCompilerRunning() override { return false; }
    bool StartScript(const std::string&) override { return false; }
    bool ScriptRunning() override { return false; }
    void StartMailer() override {}
    bool MailerBusy() override { return false; }
    bool ClaimJob(mailproc::Job) override { return true; }
    void ReleaseJob(mailproc::Job) override {}
    void ShowJobBusy(mailproc::Job job, bool busy) override
    {
        if (job == mailproc::Job::Mailer)
            ++(busy ? busy_on : busy_off);
    }

    std::atomic<bool> tosser_started{false};
    std::atomic<int> busy_on{0}, busy_off{0};  // the mailer button's animation
};

class IfcicoCallsOurListener : public mailertest::EmsiStation
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::RequirePeer("python3"));
        ASSERT_TRUE(fs::exists(peertest::kIfcico)) << "ifcico is missing (package ifcico)";
        EmsiStation::SetUp();
        mailer::InstallZModemLibrary();
        mailproc::SetJobThreadsService(&m_jobs);
        fs::create_directories(m_dir / "locks");

        core::ModemSettings modem = core::DefaultModemSettings();
        modem.comPort = 1;
        modem.answerCommand = "ATA";
        modem.init1 = "ATZ";
        ASSERT_EQ(core::SaveModemConfig(0, modem), core::ModemSaveResult::Saved);
        core::CConfigList times;
        times.AddTail("00:00\t23:59\t1\t0\t0\t1\t1\t1\t1\t1\t1\t1\t1\t1\t0\t0");
        core::SetIncomingTimesList(times);
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\n"
                                                       "SystemName=Vesk Point\r\n"
                                                       "Location=Test Lab\r\n"
                                                       "FirstName=Ann\r\n"
                                                       "SecondName=Sysop\r\n"
                                                       "Telephone=-Unpublished-\r\n"
                                                       "[Incoming]\r\n"
                                                       "Modem1=1,10\r\n");

        // ifcico's files for us, and ours waiting for it.
        m_a2b_big = MakeFile(m_dir / "A/pub/a2b.bin", 8192, 1);
        m_a2b_small = MakeFile(m_dir / "A/pub/0000abcd.pkt", 1024, 2);
        m_b2a_big = MakeFile(mailer::OutboundDirectory({2, 999, 1, 0}) + "/B2A.BIN", 8192, 3);
        m_b2a_small = MakeFile(mailer::OutboundDirectory({2, 999, 1, 0}) + "/0000FFFF.MO0", 1024, 4);
    }
    void TearDown() override
    {
        m_ifcico.Stop();
        m_listener.RequestStop();
        EXPECT_TRUE(m_listener.WaitForEnd(60000));
        // Each answered call played the mailer button's busy animation and stopped it.
        EXPECT_GE(m_jobs.busy_on.load(), 1);
        EXPECT_EQ(m_jobs.busy_on.load(), m_jobs.busy_off.load());
        m_line.Stop();
        (void)mailer::SaveRequestList(mailer::RequestList::Magics, {});
        (void)mailer::SaveRequestList(mailer::RequestList::Paths, {});
        platform::serial::SetPortDeviceResolver({});
        mailproc::SetJobThreadsService(nullptr);
        core::SetIncomingTimesList(core::CConfigList());
        EmsiStation::TearDown();
    }

    std::string MakeFile(const std::string& path, std::size_t size, unsigned seed)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::string bytes(size, '\0');
        unsigned x = seed * 2654435761u;
        for (char& c : bytes) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 16);
        }
        testsupport::WriteFileText(path, bytes);
        m_bytes[path] = bytes;
        return path;
    }

    // ifcico's node A with the password toward us; it sends its two files when it calls.
    void WriteIfcico(const std::string& password, const std::string& options = "NoHydra")
    {
        std::string error;
        ASSERT_TRUE(peertest::WriteIfcicoNode(m_dir.Str(), "A", "2:999/1",
                                              "password\t2:999/2 " + password + "\noptions\t" + options + "\n", error))
            << error;
        testsupport::WriteFileText(m_dir / "A/outb/03e70002.flo", m_a2b_big + "\n" + m_a2b_small + "\n");
    }

    // The line, our listener on side B and ifcico dialling on side A; waits until ifcico has hung up and our
    // session has ended.
    void Call()
    {
        ASSERT_TRUE(m_line.Start(
            {{"python3", Bin("modemline.py"), m_dir / "lineA", m_dir / "lineB", "--log", m_dir / "modemline.log"},
             "",
             m_dir / "modemline.out",
             {}}));
        ASSERT_TRUE(peertest::WaitForPath(m_dir / "lineA", 10000));
        ASSERT_TRUE(peertest::WaitForPath(m_dir / "lineB", 10000));
        const std::string line_b = fs::canonical(m_dir / "lineB").string();
        platform::serial::SetPortDeviceResolver([line_b](int) { return line_b; });
        m_listener.Start(nullptr);
        // The listener has initialised the modem and waits for rings.
        ASSERT_TRUE(peertest::WaitForText(m_dir / "modemline.log", "B <- 'OK'", 30000));
        const auto until_waiting = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_listener.WaitingOnLine() && std::chrono::steady_clock::now() < until_waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(m_listener.WaitingOnLine());
        // The answered-call lamp, looked at while the call runs.
        std::atomic<bool> call_over{false};
        std::thread lamp_watch([this, &call_over] {
            while (!call_over.load()) {
                if (mailer::LampWord(mailer::Lamp::BbsOrAnswered).load() == mailer::kLampOn)
                    m_answered_lamp_seen = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        struct StopWatch
        {
            std::atomic<bool>& over;
            std::thread& watch;
            ~StopWatch()
            {
                over = true;
                watch.join();
            }
        } stop_watch{call_over, lamp_watch};
        ASSERT_TRUE(m_ifcico.Start({{peertest::kIfcico, "-I", m_dir / "A/config", "-x", "jk", "-r1", "-l",
                                     fs::canonical(m_dir / "lineA").string(), "-n", "0002", "f2.n999.z2.fidonet"},
                                    "",
                                    m_dir / "ifcico.out",
                                    {}}));
        int code = -1;
        EXPECT_TRUE(m_ifcico.Wait(kCallLimitMs, code)) << "ifcico did not end";
        m_ifcico_code = code;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCallLimitMs);
        while (!m_receiver.HasLine("No caller detected") && !m_receiver.HasLine("== End of Inbound Session") &&
               !m_receiver.HasLine("== Handshake ended: refused") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        while (m_listener.AnsweredCallInProgress() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // A file of the folder with the bytes of the one given (made by MakeFile, which keeps them).
    bool HasCopy(const std::string& folder, const std::string& original)
    {
        if (!fs::exists(folder))
            return false;
        const std::string want = m_bytes[original];
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.is_regular_file() && testsupport::ReadFileText(e.path().string()) == want)
                return true;
        }
        return false;
    }

    // The plain files of the folder whose names start with the text, compared without regard to case.
    static int CountNamed(const std::string& folder, const std::string& start)
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder)) {
            std::string name = e.path().filename().string();
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            n += e.is_regular_file() && name.rfind(start, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    std::string IfcicoLog() const { return ReadIfExists(m_dir / "A/log/iflog"); }
    // Our side's mailer lines, for the failure messages.
    std::string Ours()
    {
        std::string text;
        for (const std::string& line : m_receiver.MailerLines())
            text += line + "\n";
        return text;
    }

    FakeJobs m_jobs;
    mailer::StationCallListener m_listener;
    PeerProcess m_line;
    PeerProcess m_ifcico;
    int m_ifcico_code = -1;
    std::atomic<bool> m_answered_lamp_seen{false};  // the answered-call lamp was on during the session
    std::map<std::string, std::string> m_bytes;
    std::string m_a2b_big, m_a2b_small, m_b2a_big, m_b2a_small;
};

TEST_F(IfcicoCallsOurListener, FilesGoBothWaysAndTheTosserIsStarted)
{
    SetBosses({{"2:999/1", "2:999/2", "SECRET"}});
    WriteIfcico("SECRET");
    Call();
    mailer::FlushSessionLog();
    EXPECT_EQ(m_ifcico_code, 0) << IfcicoLog() << Ours()
                                << testsupport::ReadFileText(core::BasePath() + "/session.log");
    EXPECT_TRUE(m_receiver.HasLine("Ring detected on 1st modem"));
    EXPECT_TRUE(m_receiver.HasLine("== Carrier Detected"));
    EXPECT_TRUE(HasCopy(core::InboundPath(), m_a2b_big));
    EXPECT_TRUE(HasCopy(core::InboundPath(), m_a2b_small));
    EXPECT_TRUE(HasCopy(m_dir / "A/inb", m_b2a_big)) << IfcicoLog() << Ours();
    EXPECT_TRUE(HasCopy(m_dir / "A/inb", m_b2a_small)) << IfcicoLog();
    // What went out is gone from our outbound; nothing is left in TEMP.
    EXPECT_FALSE(fs::exists(m_b2a_small));
    EXPECT_FALSE(fs::exists(core::InboundPath() + "/TEMP"));
    EXPECT_TRUE(m_jobs.tosser_started.load());
    EXPECT_TRUE(m_answered_lamp_seen.load());
    EXPECT_EQ(mailer::LampWord(mailer::Lamp::BbsOrAnswered).load(), mailer::kLampOff);
    const std::string log = IfcicoLog();
    EXPECT_NE(log.find("start outbound EMSI session"), std::string::npos) << log;
    EXPECT_TRUE(peertest::HasRemoteLine(log, "system", "Vesk Point")) << log;
}

TEST_F(IfcicoCallsOurListener, ACallerWithPlainZModemOnly)
{
    SetBosses({{"2:999/1", "2:999/2", "SECRET"}});
    WriteIfcico("SECRET", "NoHydra NoZedZap");
    Call();
    mailer::FlushSessionLog();
    EXPECT_EQ(m_ifcico_code, 0) << IfcicoLog() << Ours()
                                << testsupport::ReadFileText(core::BasePath() + "/session.log");
    EXPECT_TRUE(HasCopy(core::InboundPath(), m_a2b_big));
    EXPECT_TRUE(HasCopy(core::InboundPath(), m_a2b_small));
    EXPECT_TRUE(HasCopy(m_dir / "A/inb", m_b2a_big)) << IfcicoLog() << Ours();
    EXPECT_TRUE(HasCopy(m_dir / "A/inb", m_b2a_small));
}

TEST_F(IfcicoCallsOurListener, AWrongPasswordGetsNothing)
{
    SetBosses({{"2:999/1", "2:999/2", "SECRET"}});
    WriteIfcico("GUESS");
    Call();
    EXPECT_TRUE(m_receiver.HasLine("== Handshake ended: refused")) << Ours();
    EXPECT_FALSE(HasCopy(m_dir / "A/inb", m_b2a_big));
    EXPECT_TRUE(fs::exists(m_b2a_big));
    EXPECT_TRUE(fs::exists(m_b2a_small));
    EXPECT_FALSE(HasCopy(core::InboundPath(), m_a2b_big));
    EXPECT_NE(IfcicoLog().find("remote refused us"), std::string::npos) << IfcicoLog();
}

TEST_F(IfcicoCallsOurListener, ACallerWithoutABossAkaReceivesIntoUnsecureAndGetsNothing)
{
    SetBosses({{"2:999/3", "2:999/2", "SECRET"}});
    WriteIfcico("");
    Call();
    mailer::FlushSessionLog();
    EXPECT_EQ(m_ifcico_code, 0) << IfcicoLog() << Ours()
                                << testsupport::ReadFileText(core::BasePath() + "/session.log");
    const std::string unsecure = core::InboundPath() + "/unsecure";
    EXPECT_TRUE(HasCopy(unsecure, m_a2b_big));
    EXPECT_TRUE(HasCopy(unsecure, m_a2b_small));
    EXPECT_FALSE(HasCopy(core::InboundPath(), m_a2b_small));  // nothing for the tosser
    EXPECT_FALSE(HasCopy(m_dir / "A/inb", m_b2a_big));
    EXPECT_TRUE(fs::exists(m_b2a_small));
}

// ifcico's ifreq writes the request, ifcico sends it when it calls; our answer session serves it: a file, a magic,
// a mask over 25 files (ten are served) and a name above the served folder, which is refused. The result mail
// goes with the files and crashmail, as ifcico's tosser, reads it.
TEST_F(IfcicoCallsOurListener, TheCallersFileRequestsAreServed)
{
    ASSERT_TRUE(testsupport::RequirePeer("crashmail"));
    ASSERT_TRUE(fs::exists("/usr/lib/ifmail/ifreq")) << "ifreq is missing (package ifcico)";
    SetBosses({{"2:999/1", "2:999/2", "SECRET"}});
    const std::string pub = m_dir / "files/pub";
    const std::string readme = MakeFile(pub + "/README.TXT", 3000, 5);
    testsupport::WriteFileText(pub + "/FILES.BBS", "README.TXT  Read this first\r\n");
    std::vector<std::string> masked;
    for (int i = 1; i <= 25; ++i)
        masked.push_back(MakeFile(pub + "/ARC" + std::to_string(100 + i) + ".ZIP", 500 + i, 10 + i));
    const std::string news = MakeFile(m_dir / "files/news/today.txt", 700, 6);
    MakeFile(m_dir / "files/secret.cfg", 50, 7);
    ASSERT_TRUE(
        mailer::SaveRequestList(mailer::RequestList::Magics, {"NEWS\t" + (m_dir / "files/news") + "/*.TXT\t\t"}));
    ASSERT_TRUE(mailer::SaveRequestList(mailer::RequestList::Paths, {pub + "\t\t"}));

    std::string error;
    ASSERT_TRUE(
        peertest::WriteIfcicoNode(m_dir.Str(), "A", "2:999/1", "password\t2:999/2 SECRET\noptions\tNoHydra\n", error))
        << error;
    const auto r = testsupport::RunPeer({"/usr/lib/ifmail/ifreq", "-I", m_dir / "A/config", "f2.n999.z2.fidonet",
                                         "readme.txt", "news", "*.zip", "../*"});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ASSERT_TRUE(fs::exists(m_dir / "A/outb/03e70002.req")) << r.output;
    Call();
    EXPECT_EQ(m_ifcico_code, 0) << IfcicoLog() << Ours();
    const std::string inb = m_dir / "A/inb";
    EXPECT_TRUE(HasCopy(inb, readme)) << IfcicoLog() << Ours();
    EXPECT_TRUE(HasCopy(inb, news)) << IfcicoLog();
    int served = 0;
    for (const std::string& path : masked)
        served += HasCopy(inb, path) ? 1 : 0;
    EXPECT_EQ(served, 10) << IfcicoLog();
    EXPECT_EQ(CountNamed(inb, "SECRET"), 0);
    // The files served stay where they are.
    EXPECT_TRUE(fs::exists(readme));
    EXPECT_TRUE(fs::exists(masked[0]));

    std::string packet;
    for (const auto& e : fs::directory_iterator(inb)) {
        if (e.path().extension() == ".pkt" || e.path().extension() == ".PKT")
            packet = e.path().string();
    }
    ASSERT_FALSE(packet.empty()) << IfcicoLog() << Ours();
    const cmpeer::Station cm = cmpeer::MakeStation(
        m_dir / "cm", "2:999/1.0", {"NODE 2:999/2.0 \"\" \"\"", "ROUTE \"*:*/*.*\" \"2:999/2.0\" 2:999/1.0"});
    const std::string copy = cm.Path("inb/00001234.pkt");
    fs::copy_file(packet, copy);
    const auto toss = testsupport::RunPeer({"crashmail", "SETTINGS", cm.prefs, "TOSSFILE", copy, "NOSECURITY"}, cm.dir);
    ASSERT_EQ(toss.exit_code, 0) << toss.output;
    const auto msgs = cmpeer::MsgFiles(cm.Path("msg/netmail"));
    ASSERT_EQ(msgs.size(), 1u) << ReadIfExists(cm.Path("log/crashmail.log"));
    const cmpeer::MsgFile msg = cmpeer::ReadMsg(msgs[0]);
    EXPECT_EQ(msg.to, "Sysop A");
    EXPECT_EQ(msg.from, "Vesk Request Processor");
    EXPECT_NE(msg.text.find("README.TXT  Read this first"), std::string::npos) << msg.text;
    EXPECT_NE(msg.text.find("../*          *File not found !*\r"), std::string::npos) << msg.text;
    EXPECT_NE(msg.text.find("_Maximum requestcounter for *.ZIP exceeded !_"), std::string::npos) << msg.text;
}

}  // namespace
