// One poll of the same ifcico answerer, in one run, through the telephone line of two fake modems: by our station
// (the point 2:999/2.1, its whole outgoing call) and by ifcico (2:999/1, its own modem chat), each sending a file
// of random bytes. Prints each session's time (from the start of the caller to its end) and the rate the
// answerer's log gives for the file, and the ratios of ifcico's to ours (goal 1.0 or better).
//
// usage: callout_bench [MiB (5)], with call_tool, modemline.py and answer.py beside it
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/lines/modem_settings.h"
#include "tests/peers/support/ifcico_node.h"
#include "tests/peers/support/peer_files.h"
#include "tests/peers/support/peer_process.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCallLimitMs = 600000;

struct Poll
{
    double seconds = 0;
    double cps = 0;  // from the answerer's "received N bytes in S seconds (R cps)"
};

// The rate of the last file the answerer received, from its log.
double ReceivedCps(const std::string& log)
{
    const std::size_t at = log.rfind(" cps)");
    if (at == std::string::npos)
        return 0;
    const std::size_t open = log.rfind('(', at);
    return open == std::string::npos ? 0 : std::atof(log.c_str() + open + 1);
}

// The line, the answerer behind its modem dialogue, and the caller; the poll, or 0 seconds when it failed.
// The caller's arguments are made once the line's ttys exist.
Poll RunPoll(const fs::path& root, const std::string& name, const std::function<std::vector<std::string>()>& caller)
{
    const std::string line_log = (root / (name + "-line.log")).string();
    const std::string answer_log = (root / (name + "-answer.log")).string();
    const std::string caller_log = (root / (name + "-caller.log")).string();
    fs::remove(root / "B/log/iflog");
    peertest::PeerProcess line, answer, call;
    if (!line.Start({{"python3", peertest::TestProgram("modemline.py"), (root / "lineA").string(),
                      (root / "lineB").string(), "--log", line_log},
                     "",
                     "",
                     {}}) ||
        !peertest::WaitForText(line_log, "ready\n", 10000))
        return {};
    if (!answer.Start({{"python3", peertest::TestProgram("answer.py"), (root / "lineB").string(), "--",
                        peertest::kIfcico, "-I", (root / "B/config").string(), "-r0"},
                       "",
                       answer_log,
                       {}}) ||
        !peertest::WaitForText(answer_log, "ready\n", 10000))
        return {};
    const auto start = std::chrono::steady_clock::now();
    int code = -1;
    if (!call.Start({caller(), "", caller_log, {}}) || !call.Wait(kCallLimitMs, code) || code != 0) {
        std::fprintf(stderr, "callout_bench: %s did not end well; see %s\n", name.c_str(), caller_log.c_str());
        return {};
    }
    Poll poll;
    poll.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int answered = 0;
    (void)answer.Wait(30000, answered);
    poll.cps = ReceivedCps(peertest::ReadIfExists((root / "B/log/iflog").string()));
    return poll;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t size = (argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5) * 1024 * 1024;
    const fs::path root = fs::temp_directory_path() / ("vesk-callout-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "us/Inbound");
    const fs::path outbound = root / "us/Outbound/2_999_2";
    fs::create_directories(outbound);
    std::string error;
    if (!peertest::WriteIfcicoNode(root.string(), "A", "2:999/1", "", error) ||
        !peertest::WriteIfcicoNode(root.string(), "B", "2:999/2", "", error)) {
        std::fprintf(stderr, "callout_bench: %s\n", error.c_str());
        return 1;
    }
    testsupport::WriteFileText((root / "us/vesk.ini").string(),
                               "[Common]\r\nSystemName=Bench Point\r\nFirstName=Ann\r\n"
                               "SecondName=Sysop\r\nComDevice1=" +
                                   (root / "lineA").string() +
                                   "\r\n[Bosses]\r\nBoss0=Boss B;2:999/2;0002;;"
                                   "2:999/2.1;\r\n");
    const core::ModemRecordBytes modem = core::EncodeModemSettings(core::DefaultModemSettings());
    testsupport::WriteFileBytes((root / "us/modem.cfg").string(),
                                std::vector<std::uint8_t>(modem.begin(), modem.end()));

    // Ours: the file as a bundle of the boss's outbound folder.
    (void)peertest::WriteRandomFile((outbound / "0000FFFF.MO0").string(), size, 1);
    const Poll ours = RunPoll(root, "ours", [&] {
        return std::vector<std::string>{peertest::TestProgram("call_tool"),
                                        "--data",
                                        (root / "us").string(),
                                        "--number",
                                        "0002",
                                        "--outbound",
                                        outbound.string(),
                                        "--address",
                                        "2:999/2.1"};
    });
    // ifcico: the same bytes in its flow file; it finds the line's tty behind the link.
    const std::string file = (root / "A/pub/data.bin").string();
    (void)peertest::WriteRandomFile(file, size, 1);
    testsupport::WriteFileText((root / "A/outb/03e70002.flo").string(), file + "\n");
    const Poll theirs = RunPoll(root, "ifcico", [&] {
        return std::vector<std::string>{peertest::kIfcico,
                                        "-I",
                                        (root / "A/config").string(),
                                        "-r1",
                                        "-l",
                                        fs::read_symlink(root / "lineA").string(),
                                        "-n",
                                        "0002",
                                        "f2.n999.z2.fidonet"};
    });

    std::printf("bytes: %zu MiB, one poll each against ifcico answering\n", size / 1024 / 1024);
    const bool all = ours.seconds > 0 && theirs.seconds > 0 && ours.cps > 0 && theirs.cps > 0;
    if (all) {
        std::printf("ours:   session %6.2f s, %10.0f cps\n", ours.seconds, ours.cps);
        std::printf("ifcico: session %6.2f s, %10.0f cps\n", theirs.seconds, theirs.cps);
        std::printf("ratio session time ifcico / ours: %.2f\n", theirs.seconds / ours.seconds);
        std::printf("ratio cps ours / ifcico:          %.2f\n", ours.cps / theirs.cps);
        fs::remove_all(root);
    } else {
        std::fprintf(stderr, "callout_bench: a poll failed; the logs stay in %s\n", root.c_str());
    }
    return all ? 0 : 1;
}
