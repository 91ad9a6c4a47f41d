// The request server against ifcico's in one run: a request of 20 masked lines on a served folder of 10,000 files
// with their FILES.BBS, each line matching one file, so that every line is a search of the whole folder. Ours is
// timed answering the request file. ifcico answers only inside a session, so it is timed as the answering side
// of a call from another ifcico, less the same call without a request: its figure also holds the sending of the
// 20 files, at the pace of its transfer. Prints both and the ratio of ifcico's to ours.
//
// usage: freq_bench [runs of ours (20)], with fakemodem.py beside it

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/emsi/emsi_dat.h"
#include "mailer/freq/request_lists.h"
#include "mailer/freq/request_server.h"
#include "tests/peers/support/ifcico_node.h"
#include "tests/peers/support/peer_process.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFiles = 10000;
constexpr int kLines = 20;
constexpr int kSessionMs = 300000;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// F00000.ZIP ... F09999.ZIP, one byte each, and an entry for each in FILES.BBS.
void MakeArea(const fs::path& folder)
{
    fs::create_directories(folder);
    std::ofstream list(folder / "FILES.BBS", std::ios::binary);
    char name[16];
    for (int i = 0; i < kFiles; ++i) {
        std::snprintf(name, sizeof name, "F%05d.ZIP", i);
        std::ofstream(folder / name, std::ios::binary) << 'x';
        list << name << "  File number " << i << " of the benchmark area\r\n";
    }
}

// "F?0000.ZIP", "F?0500.ZIP" ...: one file a line, found among all names of the folder.
std::string RequestText()
{
    std::string text;
    char line[32];
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(line, sizeof line, "F?%04d.ZIP\r\n", i * (kFiles / kLines));
        text += line;
    }
    return text;
}

double OursPerRequest(const fs::path& root, int runs, std::size_t& files)
{
    const fs::path base = root / "ours";
    fs::create_directories(base / "inbound");
    std::ofstream(base / "vesk.ini") << "[Common]\nBasePath=" << base.string() << "\n";
    core::SetProfileFileName((base / "vesk.ini").string());
    core::LoadBasePaths(base.string());
    if (!mailer::SaveRequestList(mailer::RequestList::Paths, {(root / "a").string() + "\t\t"}))
        return 0;
    mailer::RemoteSessionData caller;
    caller.sysop = "Sysop A";
    caller.akas = {"2:999/1.0"};
    const std::string text = RequestText();
    double total = 0;
    for (int run = 0; run < runs; ++run) {
        std::ofstream(base / "inbound" / "03E70002.REQ", std::ios::binary) << text;
        mailer::SendList list;
        std::string result;
        const Clock::time_point start = Clock::now();
        if (!mailer::ProcessRequests((base / "inbound").string(), caller, list, result))
            return 0;
        total += Seconds(start);
        files = list.Entries().size();
    }
    return total / runs;
}

// One call of ifcico A to ifcico B through the fake modem; its seconds, or 0 when it failed.
double IfcicoCall(const fs::path& root, const fs::path& bin)
{
    for (const char* folder : {"A/inb", "A/outb"}) {
        for (const auto& e : fs::directory_iterator(root / folder)) {
            if (e.is_regular_file() && e.path().extension() != ".req")
                fs::remove(e.path());
        }
    }
    fs::remove(root / "ttyA");
    fs::remove(root / "ttyB");
    peertest::PeerProcess line;
    const std::string a = (root / "ttyA").string(), b = (root / "ttyB").string();
    if (!line.Start({{"socat", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b}, "", "", {}}) ||
        !peertest::WaitForPath(a, 10000) || !peertest::WaitForPath(b, 10000))
        return 0;
    peertest::PeerProcess answer;
    const std::string modem_log = (root / "fakemodem.log").string();
    fs::remove(modem_log);
    if (!answer.Start({{"python3", (bin / "fakemodem.py").string(), fs::canonical(b).string(), "--", peertest::kIfcico,
                        "-I", (root / "B/config").string(), "-r0"},
                       "",
                       (root / "answer.log").string(),
                       {{"FAKEMODEM_LOG", modem_log}}}) ||
        !peertest::WaitForText(modem_log, "ready\n", 10000))
        return 0;
    peertest::PeerProcess call;
    const Clock::time_point start = Clock::now();
    if (!call.Start({{peertest::kIfcico, "-I", (root / "A/config").string(), "-r1", "-l", fs::canonical(a).string(),
                      "-n", "0002", "f2.n999.z2.fidonet"},
                     "",
                     (root / "call.log").string(),
                     {}}))
        return 0;
    int code = -1;
    if (!call.Wait(kSessionMs, code) || code != 0)
        return 0;
    const double seconds = Seconds(start);
    answer.Stop();
    line.Stop();
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    char pattern[] = "/tmp/fqbXXXXXX";
    if (runs < 1 || !mkdtemp(pattern)) {
        std::fprintf(stderr, "usage: freq_bench [runs]\n");
        return 2;
    }
    const fs::path root = pattern;
    MakeArea(root / "a");

    std::size_t ours_files = 0;
    const double ours = OursPerRequest(root, runs, ours_files);

    std::string error;
    if (!peertest::WriteIfcicoNode(root.string(), "A", "2:999/1", "", error) ||
        !peertest::WriteIfcicoNode(root.string(), "B", "2:999/2", "", error)) {
        std::fprintf(stderr, "freq_bench: %s\n", error.c_str());
        return 1;
    }
    fs::remove(root / "B/pub");
    fs::create_directory_symlink(root / "a", root / "B/pub");
    const double plain = IfcicoCall(root, bin);
    std::ofstream(root / "A/outb/03e70002.req", std::ios::binary) << RequestText();
    const double with_request = IfcicoCall(root, bin);
    std::size_t ifcico_files = 0;
    for (const auto& e : fs::directory_iterator(root / "A/inb"))
        ifcico_files += e.is_regular_file() && (e.path().extension() == ".ZIP" || e.path().extension() == ".zip");

    std::printf("request: %d masked lines on %d files\n", kLines, kFiles);
    std::printf("ours:   %8.4f s per request, %zu files taken\n", ours, ours_files);
    std::printf("ifcico: %8.4f s per request (a call of %.2f s less one of %.2f s without it), %zu files received\n",
                with_request - plain, with_request, plain, ifcico_files);
    if (ours <= 0 || plain <= 0 || with_request <= 0) {
        std::fprintf(stderr, "freq_bench: a run failed; the files are in %s\n", root.c_str());
        return 1;
    }
    std::printf("ratio ifcico / ours: %.2f\n", (with_request - plain) / ours);
    fs::remove_all(root);
    return 0;
}
