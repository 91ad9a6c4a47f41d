#include "core/remote/remote_monitor.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/config/config_list.h"
#include "core/remote/remote_box.h"
#include "core/remote/remote_link.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

// Generous bound for events that come within milliseconds; only a broken link waits this long.
constexpr auto kEventTimeout = std::chrono::seconds(20);

// Records what the monitor steers, and lets the test wait for it.
class RecordingSink : public core::RemoteCommandSink
{
public:
    void PostMailerCommand(int command) override { Add("mailer " + std::to_string(command)); }
    void PostMainCommand(int command) override { Add("main " + std::to_string(command)); }
    void SetQueueSelection(const std::vector<int>& indexes) override
    {
        std::string text = "select";
        for (const int i : indexes)
            text += ' ' + std::to_string(i);
        Add(text);
    }

    // Waits until n commands have come; all of them so far.
    std::vector<std::string> WaitFor(std::size_t n)
    {
        std::unique_lock guard(m_lock);
        m_changed.wait_for(guard, kEventTimeout, [&] { return m_commands.size() >= n; });
        return m_commands;
    }

private:
    void Add(std::string text)
    {
        std::lock_guard guard(m_lock);
        m_commands.push_back(std::move(text));
        m_changed.notify_all();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_commands;
};

// A plain socket of the test, bound on a loopback address; it plays the monitor or a stranger.
class TestSocket
{
public:
    explicit TestSocket(const char* address = "127.0.0.1", bool inheritable = false)
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | (inheritable ? 0 : SOCK_CLOEXEC), 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        inet_pton(AF_INET, address, &sa.sin_addr);
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
        socklen_t length = sizeof sa;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &length);
        m_port = ntohs(sa.sin_port);
    }
    ~TestSocket() { close(m_fd); }
    int Fd() const { return m_fd; }
    std::uint16_t Port() const { return m_port; }

    void SendTo(std::uint16_t port, const std::vector<std::uint8_t>& bytes) const
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa),
                  static_cast<ssize_t>(bytes.size()));
    }
    void SendRecord(std::uint16_t port, const core::RemoteRecord& record) const
    {
        const auto bytes = record.Encode();
        SendTo(port, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

// A box asked through the catalog's remote path, on the boxes of the test's link.
std::optional<int> Ask(core::RemoteMonitorBoxes& boxes, unsigned style, const char* caption, const char* text)
{
    core::SetRemoteBoxLink(&boxes);
    const auto answer = core::AskRemoteMonitor(style, caption, text, std::time(nullptr));
    core::SetRemoteBoxLink(nullptr);
    return answer;
}

core::RemoteRecord Command(core::RemoteType type, std::int32_t parameter = 0)
{
    return core::RemoteRecord::WithText(type, parameter, "");
}

// A link on ports of the test: it sends to the monitor's port and receives on a free port.
core::RemoteLinkOptions TestOptions(std::uint16_t monitor_port, std::vector<std::string> monitors = {"127.0.0.1"})
{
    core::RemoteLinkOptions options;
    options.send_port = monitor_port;
    options.receive_port = 0;
    options.monitors = std::move(monitors);
    return options;
}

// The station's side: a link up on the test's ports, its boxes, a recording sink and the receiver thread.
struct Station
{
    explicit Station(core::RemoteLinkOptions options)
    {
        link.SetOptions(std::move(options));
        link.SetEnabled(true);
        up = link.Start() == 1;
        receiver = std::make_unique<core::RemoteMonitorReceiver>(link, boxes, &sink);
    }
    ~Station() { receiver.reset(); }
    std::uint16_t Port() const { return link.ReceivePort(); }

    core::RemoteLink link;
    core::RemoteMonitorBoxes boxes{link};
    RecordingSink sink;
    std::unique_ptr<core::RemoteMonitorReceiver> receiver;
    bool up = false;
};

// The monitor program: a python3 peer on an inherited socket. It says hello with a Rescan command, prints
// the mailer lines it gets, answers the message box with Yes and its tag, and ends.
const char* kMonitorScript = R"PY(
import socket, struct, sys
sock = socket.socket(fileno=int(sys.argv[1]))
link = ("127.0.0.1", int(sys.argv[2]))
sock.settimeout(20)
sock.sendto(struct.pack("<ii100s", 10, 0, b""), link)
while True:
    data, sender = sock.recvfrom(200)
    if len(data) != 108:
        print("bad size", len(data))
        break
    kind, param = struct.unpack_from("<ii", data)
    text = data[8:108].split(b"\0")[0].decode("latin-1")
    if kind == 1:
        print("line", text)
    elif kind == 13:
        tag = struct.unpack_from("<I", data, 104)[0]
        print("box", hex(param), text.replace("\t", "|"), tag)
        sock.sendto(struct.pack("<ii96sI", 14, 6, b"", tag), link)
        break
)PY";

TEST(RemoteMonitor, PeerReceivesLinesAndAnswersTheBox)
{
    if (!testsupport::RequirePeer("python3"))
        return;
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "monitor.py", kMonitorScript);
    TestSocket monitor("127.0.0.1", /*inheritable=*/true);

    Station station(TestOptions(monitor.Port()));
    ASSERT_TRUE(station.up);
    auto& link = station.link;
    auto& sink = station.sink;

    testsupport::RunResult peer;
    std::jthread peer_thread([&] {
        peer = testsupport::RunPeer(
            {"python3", dir / "monitor.py", std::to_string(monitor.Fd()), std::to_string(link.ReceivePort())});
    });
    ASSERT_EQ(sink.WaitFor(1), std::vector<std::string>{"mailer 1020"});  // the monitor said hello
    EXPECT_EQ(link.SendLine("Calling 2:5020/1"), 1);
    EXPECT_EQ(link.SendLine(std::string(150, 'w')), 1);

    const auto answer = Ask(station.boxes, 0x124, "Vesk: Question", "Delete the area?");
    peer_thread.join();

    EXPECT_EQ(answer, 6);
    EXPECT_EQ(peer.exit_code, 0) << peer.output;
    // The box carries the number of its request, whatever boxes the program asked before; the answer came
    // back with it (a foreign number is not taken).
    const std::string box = "box 0x124 Vesk: Question|Delete the area? ";
    const std::string lines = "line Calling 2:5020/1\nline " + std::string(99, 'w') + "\n";
    ASSERT_EQ(peer.output.substr(0, lines.size() + box.size()), lines + box);
    const std::string tag = peer.output.substr(lines.size() + box.size());
    EXPECT_GT(std::stoul(tag), 0u) << tag;
    EXPECT_EQ(tag.back(), '\n');
}

TEST(RemoteMonitor, RecordsFromStrangersAndOfWrongSizeChangeNothing)
{
    TestSocket stranger("127.0.0.1");
    TestSocket monitor("127.0.0.2");
    Station station(TestOptions(monitor.Port(), {"127.0.0.2"}));
    ASSERT_TRUE(station.up);
    auto& link = station.link;
    auto& sink = station.sink;
    const std::uint16_t port = link.ReceivePort();

    stranger.SendRecord(port, Command(core::RemoteType::Exit));
    stranger.SendRecord(port, Command(core::RemoteType::Abort));
    auto record = Command(core::RemoteType::Exit).Encode();
    std::vector<std::uint8_t> bytes(record.begin(), record.end());
    bytes.pop_back();
    monitor.SendTo(port, bytes);  // 107 bytes
    bytes.resize(109, 0);
    monitor.SendTo(port, bytes);  // 109 bytes
    EXPECT_EQ(link.LastHeard(), 0);
    monitor.SendRecord(port, Command(core::RemoteType::Start));

    // The first command to arrive is the monitor's Start: nothing before it was taken.
    EXPECT_EQ(sink.WaitFor(1), std::vector<std::string>{"mailer 3"});
    EXPECT_NE(link.LastHeard(), 0);
}

TEST(RemoteMonitor, CommandsOfEveryType)
{
    TestSocket monitor;
    Station station(TestOptions(monitor.Port()));
    ASSERT_TRUE(station.up);
    auto& link = station.link;
    auto& sink = station.sink;
    const std::uint16_t port = link.ReceivePort();

    const std::int32_t indexes[] = {4, -1, 2};
    monitor.SendRecord(port, Command(core::RemoteType::Rescan));
    monitor.SendRecord(port, Command(core::RemoteType::Abort));
    monitor.SendRecord(port, Command(static_cast<core::RemoteType>(99)));  // ignored
    monitor.SendRecord(port, Command(core::RemoteType::BoxAnswer, 6));     // no box waits: ignored
    monitor.SendRecord(port, core::RemoteRecord::WithBytes(core::RemoteType::QueueSelection, 3,
                                                           {reinterpret_cast<const std::uint8_t*>(indexes), 12}));
    monitor.SendRecord(port, Command(core::RemoteType::QueueSelection, 500));  // clamped to the record
    monitor.SendRecord(port, Command(core::RemoteType::Exit));

    const std::vector<std::string> want = {"mailer 1020", "mailer 5", "select 4 2",
                                           "select 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "main 1568"};
    EXPECT_EQ(sink.WaitFor(want.size()), want);
}

TEST(RemoteMonitor, SilentMonitorDoesNotHangTheCaller)
{
    TestSocket monitor;
    Station station(TestOptions(monitor.Port()));
    ASSERT_TRUE(station.up);
    auto& link = station.link;
    auto& sink = station.sink;
    core::SetRemoteAnswerTimeout(std::chrono::milliseconds(300));

    EXPECT_EQ(Ask(station.boxes, 0x24, "Vesk: Question", "Go on?"), std::nullopt);  // never heard: shown here
    std::uint8_t bytes[200];
    EXPECT_EQ(recv(monitor.Fd(), bytes, sizeof bytes, MSG_DONTWAIT), -1);  // and nothing was sent

    monitor.SendRecord(link.ReceivePort(), Command(core::RemoteType::Rescan));
    ASSERT_EQ(sink.WaitFor(1).size(), 1u);
    EXPECT_EQ(Ask(station.boxes, 0x24, "Vesk: Question", "Go on?"), std::nullopt);  // heard, but no answer comes

    // The box went out with its tag.
    const ssize_t got = recv(monitor.Fd(), bytes, sizeof bytes, MSG_DONTWAIT);
    ASSERT_EQ(got, 108);
    EXPECT_EQ(bytes[0], 13);
}

TEST(RemoteMonitorBoxes, AnswerMustCarryTheTagAndAButtonOfTheBox)
{
    TestSocket monitor;
    Station station(TestOptions(monitor.Port()));
    ASSERT_TRUE(station.up);
    auto& link = station.link;
    auto& sink = station.sink;
    const std::uint16_t port = link.ReceivePort();
    monitor.SendRecord(port, Command(core::RemoteType::Rescan));
    ASSERT_EQ(sink.WaitFor(1).size(), 1u);

    // The monitor side answers each box it gets: first with a foreign tag, then with OK (which a yes/no box
    // does not have), then properly; a Start command after each answer shows it was handled.
    std::thread answerer([&] {
        std::uint8_t bytes[108];
        ASSERT_EQ(recv(monitor.Fd(), bytes, sizeof bytes, 0), 108);
        std::uint32_t tag = 0;
        for (int i = 3; i >= 0; --i)
            tag = tag << 8 | bytes[104 + i];
        auto answer = [&](std::int32_t button, std::uint32_t with_tag) {
            auto r = Command(core::RemoteType::BoxAnswer, button);
            r.tag = with_tag;
            monitor.SendRecord(port, r);
            monitor.SendRecord(port, Command(core::RemoteType::Start));
        };
        answer(6, tag + 1);
        answer(1, tag);
        sink.WaitFor(3);
        answer(7, tag);
    });
    const auto answer = Ask(station.boxes, 0x124, "Vesk: Question", "Overwrite?");
    answerer.join();
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(sink.WaitFor(4).size(), 4u);
}

TEST(RemoteLink, OffLinkOpensNothing)
{
    core::RemoteLink link;
    link.SetOptions(TestOptions(9));
    EXPECT_EQ(link.Start(), 1);
    EXPECT_FALSE(link.IsUp());
    EXPECT_EQ(link.SendLine("x"), 0);
    core::RemoteReceived got;
    EXPECT_EQ(link.Receive(got), 0);
    core::RemoteMonitorBoxes boxes(link);
    EXPECT_EQ(Ask(boxes, 0, "Vesk: Message", "Hello"), std::nullopt);
}

TEST(RemoteLink, TakenReceivePortFailsWithCode4)
{
    TestSocket other;
    core::RemoteLink link;
    auto options = TestOptions(9);
    options.receive_port = other.Port();
    link.SetOptions(options);
    link.SetEnabled(true);
    EXPECT_EQ(link.Start(), 0);
    EXPECT_EQ(link.ErrorCode(), core::kRemoteErrorBind);
    EXPECT_FALSE(link.IsUp());

    link.SetOptions(TestOptions(9, {"bad!host"}));
    EXPECT_EQ(link.Start(), 0);
    EXPECT_EQ(link.ErrorCode(), core::kRemoteErrorStartup);
}

TEST(RemoteMonitor, ClosingTheLinkUnderTheReceiveKeepsTheReceiver)
{
    TestSocket monitor;
    Station station(TestOptions(monitor.Port()));
    ASSERT_TRUE(station.up);
    auto& link = station.link;
    auto& sink = station.sink;
    monitor.SendRecord(link.ReceivePort(), Command(core::RemoteType::Rescan));
    ASSERT_EQ(sink.WaitFor(1).size(), 1u);  // the receiver now waits in its receive

    EXPECT_EQ(link.Stop(), 1);
    ASSERT_EQ(link.Start(), 1);
    monitor.SendRecord(link.ReceivePort(), Command(core::RemoteType::Abort));
    EXPECT_EQ(sink.WaitFor(2), (std::vector<std::string>{"mailer 1020", "mailer 5"}));
    EXPECT_FALSE(station.receiver->Ended());
}

TEST(RemoteLinkSettings, SwitchFromTheListAndMonitorsFromTheProfile)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "vesk.ini", "");
    core::SetProfileFileName(dir / "vesk.ini");
    core::LoadBasePaths(dir.Str());
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());

    core::LoadRemoteLinkSettings();  // no list yet: off
    EXPECT_FALSE(core::TheRemoteLink().IsEnabled());
    EXPECT_EQ(core::StartRemoteLink(), 1);
    EXPECT_FALSE(core::TheRemoteLink().IsUp());

    core::CConfigList list;
    list.AddTail("dummy");
    list.INT1 = 1;
    ASSERT_EQ(list.SaveList("remote.cfg", 0), 1);
    core::ProfileWriteString(core::ProfileSection::Common, core::kRemoteMonitorsKey, "bad!host", false);
    core::LoadRemoteLinkSettings();
    EXPECT_TRUE(core::TheRemoteLink().IsEnabled());
    EXPECT_EQ(core::StartRemoteLink(), 0);  // the one monitor named does not resolve
    EXPECT_EQ(core::RemoteLinkErrorCode(), core::kRemoteErrorStartup);
    std::filesystem::current_path(before);
}

TEST(SplitMonitorList, Separators)
{
    EXPECT_EQ(core::SplitMonitorList(" 127.0.0.1, host.example;other  x "),
              (std::vector<std::string>{"127.0.0.1", "host.example", "other", "x"}));
    EXPECT_TRUE(core::SplitMonitorList("").empty());
}

}  // namespace
