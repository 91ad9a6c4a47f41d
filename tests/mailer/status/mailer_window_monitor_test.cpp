// What the mailer window sends to the remote monitor, caught by a python3 monitor on loopback: the queue (types
// 4, 5, 6) without its passwords, the lamps (type 17), the session fields (types 2 and 3) and the log lines.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "core/logs/mailer_log.h"
#include "core/remote/remote_link.h"
#include "mailer/status/mailer_status_dlg.h"
#include "mailer/status/session_status.h"
#include "tests/mailer/status/mailer_window_station.h"
#include "tests/support/peer.h"

namespace {

using D = mailer::CMailerStatusDlg;

// Prints one line per record: type, parameter and text (the lamp bytes as digits); "leak" for any datagram that
// holds the password; ends at the log line "END".
const char* kMonitorScript = R"PY(
import socket, struct, sys
sock = socket.socket(fileno=int(sys.argv[1]))
sock.settimeout(20)
while True:
    data = sock.recv(200)
    if len(data) != 108:
        print("bad size", len(data))
        break
    if b"secret" in data:
        print("leak")
    kind, param = struct.unpack_from("<ii", data)
    if kind == 17:
        text = "".join(str(b) for b in data[8:14]) + ("" if data[14:] == bytes(94) else " more")
    else:
        text = data[8:108].split(b"\0")[0].decode("latin-1").replace("\t", "|").replace("\r\n", "~")
    print(kind, param, text)
    if kind == 1 and text.endswith("  END"):
        break
)PY";

// The monitor's socket, bound on loopback, handed to the peer.
class MonitorSocket
{
public:
    MonitorSocket()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
        socklen_t length = sizeof sa;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &length);
        m_port = ntohs(sa.sin_port);
    }
    ~MonitorSocket() { close(m_fd); }
    int Fd() const { return m_fd; }
    std::uint16_t Port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

class MailerWindowMonitor : public statusfix::MailerWindowStation
{
protected:
    void TearDown() override
    {
        (void)core::TheRemoteLink().Stop();
        core::TheRemoteLink().SetEnabled(false);
        MailerWindowStation::TearDown();
    }
};

TEST_F(MailerWindowMonitor, QueueLampsAndSessionFieldsReachTheMonitorWithoutPasswords)
{
    if (!testsupport::RequirePeer("python3"))
        return;
    testsupport::WriteFileText(m_dir / "monitor.py", kMonitorScript);
    MonitorSocket monitor;
    core::RemoteLinkOptions options;
    options.send_port = monitor.Port();
    options.receive_port = 0;
    options.monitors = {"127.0.0.1"};
    core::TheRemoteLink().SetOptions(options);
    core::TheRemoteLink().SetEnabled(true);
    ASSERT_EQ(core::TheRemoteLink().Start(), 1);

    SetBosses({
        {"Boss Station", "2:5020/1", "+7-095-111", "2:5020/1.42", "secret", ""},
        {"Second", "2:5020/2", "+7-095-222", "2:5020/2.42", "", ""},
    });
    D& w = Window();
    testsupport::RunResult peer;
    std::jthread peer_thread([&] {
        peer = testsupport::RunPeer({"python3", m_dir / "monitor.py", std::to_string(monitor.Fd())});
    });

    w.RebuildQueue();
    w.SelectItem(D::kQueueList, 1);
    mailer::LampWord(mailer::Lamp::Incoming1) = mailer::kLampOn;
    mailer::LampWord(mailer::Lamp::Outgoing2) = mailer::kLampBlinking;
    w.UpdateIndicators(true);
    mailer::MailerProgress().remote_info[0].Set("Boss Station");
    mailer::MailerProgress().remote_info[1].Set("Ivan");
    mailer::MailerProgress().send.status.Set("0000AB01.MO0");
    mailer::MailerProgress().send.rate = 1900;
    mailer::MailerProgress().send.percentage = 51;
    (void)core::SetMailerStateText("Sending");
    w.RefreshStatus();  // the blinking lamp goes dark in this pass
    w.AddListLine("END");
    peer_thread.join();

    const std::string boss = "|2:5020/1|BOSS|Boss Station|+7-095-111|********|2:5020/1.42";
    const std::string second = "|2:5020/2|BOSS|Second|+7-095-222||2:5020/2.42";
    const std::string want = "4 0 \n5 0 " + boss + "\n5 0 " + second + "\n" +        // rebuilt
                             "4 0 \n5 0 " + boss + "\n5 0 " + second + "\n6 1 \n" +  // selected
                             "17 0 100010\n" + "17 0 000000\n" + "2 0 0000AB01.MO0|1900|00:00:00 |0|0|Sending|51\n" +
                             "3 0 Boss Station|Ivan|\n";
    EXPECT_EQ(peer.exit_code, 0) << peer.output;
    ASSERT_GE(peer.output.size(), want.size()) << peer.output;
    EXPECT_EQ(peer.output.substr(0, want.size()), want);
    EXPECT_TRUE(peer.output.ends_with("  END\n")) << peer.output;
    EXPECT_EQ(peer.output.find("leak"), std::string::npos);
}

}  // namespace
