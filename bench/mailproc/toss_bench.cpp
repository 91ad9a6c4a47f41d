// Tosses the same echomail into our message base and with crashmail into JAM, each as a process of its own, and
// writes the same bytes as our base holds with `cat` and `sync` for the floor the disk sets. Ours runs durable
// (as the station does) and with the syncs turned off; crashmail keeps one JAM base open per area. Three
// interleaved rounds, the median of each; the ratios are on the last line.
// usage: toss_bench [messages [messages per packet]]
//        toss_bench --toss-child FOLDER 0|1   (one toss of a prepared station, for a profiler; 1: durable)
//        toss_bench --packets FOLDER [messages [messages per packet]]   (only writes the packets)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/msgbase/area_database.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/packets/packet_file.h"
#include "mailproc/tosser/tosser_counters.h"
#include "mailproc/tosser/tosser_run.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAreas = 20;
constexpr int kRounds = 3;

// Echomail in kAreas areas, texts of 1 to 3 KB with the usual kludges and control lines.
std::uint64_t WritePackets(const fs::path& dir, int messages, int per_packet)
{
    fs::create_directories(dir);
    mailproc::PacketRoute route;
    route.own = {2, 999, 2, 0};
    route.destination = {2, 999, 1, 1};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const mailproc::PacketHeader header = mailproc::BuildPacketHeader(route, local);
    std::mt19937 random(7);
    std::uint64_t total = 0;
    for (int p = 0; p * per_packet < messages; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "%08x.pkt", 0x10000000 + p);
        std::string bytes;
        const auto h = header.Bytes();
        bytes.append(reinterpret_cast<const char*>(h.data()), h.size());
        for (int i = p * per_packet; i < std::min(messages, (p + 1) * per_packet); ++i) {
            mailproc::PackedMessageFields m;
            m.orig_node = 2, m.orig_net = 999, m.dest_node = 1, m.dest_net = 999;
            m.date = "27 Dec 26  10:00:00";
            m.to = "All";
            m.from = "Sender " + std::to_string(i % 97);
            m.subject = "Subject number " + std::to_string(i);
            char msgid[64];
            std::snprintf(msgid, sizeof msgid, "\x01MSGID: 2:999/2 %08x\r", 0x20000000 + i);
            std::string text = msgid;
            const std::size_t size = 1024 + random() % 2048;
            for (int l = 0; text.size() < size; ++l)
                text += "This is line " + std::to_string(l) + " of a benchmark echomail message text.\r";
            text += "--- bench\r * Origin: bench (2:999/2)\r";
            mailproc::PackedTextParts parts;
            parts.echomail = true;
            parts.area_tag = "BENCH.ECHO" + std::to_string(i % kAreas);
            parts.seen_by_net = 999;
            parts.seen_by_node = 2;
            parts.origin_net = 999;
            parts.origin_node = 2;
            m.text = mailproc::BuildPackedText(text, parts);
            mailproc::AppendPackedMessage(bytes, m);
        }
        bytes.append(2, '\0');
        std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        total += bytes.size();
    }
    return total;
}

// The child: a station started in the folder tosses its inbound and ends; the exit code tells the mails tossed
// (by the count file) or a failure.
int TossChild(const fs::path& root, bool durable)
{
    if (!durable)
        platform::win::SetFileSyncHook([](const std::string&) { return platform::win::kSkipSync; });
    platform::win::SetCodePages(platform::win::DefaultCodePages());  // as the station does at start-up
    core::SetProfileFileName((root / "vesk.ini").string());
    core::LoadBasePaths(root.string());
    if (chdir(root.c_str()) != 0)
        return 2;
    if (core::DbLoadAreas(true) != core::AREADB_OK || core::DbCreateDefaultAreas() != core::AREADB_OK)
        return 3;
    mailproc::TosserServices quiet;
    quiet.window_line = [](const std::string&) {};
    quiet.log_line = [](const std::string&) {};
    quiet.status = [](const std::string&) {};
    quiet.sound = [](const std::string&) {};
    quiet.message = [](std::string_view, std::span<const core::CatalogArg>) { return 1; };
    mailproc::SetTosserServices(quiet);
    mailproc::TossInbound();
    core::DbCloseAreas();
    std::ofstream(root / "tossed") << mailproc::TossCounters().echomails.load();
    return 0;
}

using Clock = std::chrono::steady_clock;

struct Run
{
    double seconds = -1;
    int exit_code = -1;
};

// Runs a program and waits for it; stdout goes to the file when one is given, else to /dev/null.
Run Spawn(const std::vector<std::string>& argv, const std::string& out = {})
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd =
            out.empty() ? ::open("/dev/null", O_WRONLY) : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Run r;
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void CopyPackets(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from))
        fs::copy_file(e.path(), to / e.path().filename());
}

struct OursResult
{
    Run run;
    int tossed = 0;
    std::vector<std::string> base_files;  // what the toss wrote, for cat
    std::uint64_t base_bytes = 0;
};

OursResult Ours(const fs::path& root, const fs::path& packets, bool durable)
{
    fs::remove_all(root);
    const fs::path inbound = root / "Inbound";
    fs::create_directories(root / "MsgBase");
    CopyPackets(packets, inbound);
    std::ofstream(root / "vesk.ini") << "[Common]\nBasePath=" << root.string()
                                     << "\nMsgBasePath=" << (root / "MsgBase").string()
                                     << "\nInboundPath=" << inbound.string() << "\nNoInfoNewArea=1\n";
    OursResult r;
    r.run = Spawn({"/proc/self/exe", "--toss-child", root.string(), durable ? "1" : "0"});
    std::ifstream(root / "tossed") >> r.tossed;
    for (const auto& e : fs::directory_iterator(root / "MsgBase")) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".hdr" || ext == ".mes")) {
            r.base_files.push_back(e.path().string());
            r.base_bytes += e.file_size();
        }
    }
    std::sort(r.base_files.begin(), r.base_files.end());
    return r;
}

struct CrashmailResult
{
    Run run;
    std::uint64_t tossed = 0;  // index entries of the JAM bases
};

CrashmailResult Crashmail(const fs::path& root, const fs::path& packets)
{
    fs::remove_all(root);
    for (const char* d : {"log", "inb", "outb", "tmp", "pktdir", "msg/netmail", "msg/bad", "jam"})
        fs::create_directories(root / d);
    std::ofstream prefs(root / "prefs");
    prefs << "SYSOP \"Bench\"\nLOGFILE \"" << (root / "log/cm.log").string() << "\"\nLOGLEVEL 1\nDUPEFILE \""
          << (root / "dupes").string() << "\" 200\nDUPEMODE IGNORE\nDEFAULTZONE 2\nINBOUND \""
          << (root / "inb").string() << "\"\nOUTBOUND \"" << (root / "outb").string() << "\"\nTEMPDIR \""
          << (root / "tmp").string() << "\"\nCREATEPKTDIR \"" << (root / "pktdir").string() << "\"\nPACKETDIR \""
          << (root / "outb").string() << "\"\nSTATSFILE \"" << (root / "stats").string() << "\"\nJAM_MAXOPEN " << kAreas
          << "\nAKA 2:999/1.1\nDOMAIN \"fidonet\"\n"
          << "NETMAIL \"NETMAIL\" 2:999/1.1 MSG \"" << (root / "msg/netmail").string()
          << "\"\nAREA \"BAD\" 2:999/1.1 MSG \"" << (root / "msg/bad").string() << "\"\n";
    for (int i = 0; i < kAreas; ++i)
        prefs << "AREA \"BENCH.ECHO" << i << "\" 2:999/1.1 JAM \"" << (root / "jam").string() << "/echo" << i << "\"\n";
    prefs.close();
    const fs::path in = root / "packets";
    CopyPackets(packets, in);
    CrashmailResult r;
    r.run = Spawn({"crashmail", "SETTINGS", (root / "prefs").string(), "TOSSDIR", in.string(), "NOSECURITY"});
    for (const auto& e : fs::directory_iterator(root / "jam"))
        if (e.path().extension() == ".jdx")
            r.tossed += e.file_size() / 8;
    return r;
}

// cat of the files into one, then sync of that file: the time the disk needs for the bytes.
Run CatAndSync(const fs::path& root, const std::vector<std::string>& files)
{
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string out = (root / "all").string();
    std::vector<std::string> argv = {"cat"};
    argv.insert(argv.end(), files.begin(), files.end());
    Run cat = Spawn(argv, out);
    const Run sync = Spawn({"sync", out});
    Run r;
    r.seconds = cat.seconds + sync.seconds;
    r.exit_code = cat.exit_code != 0 ? cat.exit_code : sync.exit_code;
    return r;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--toss-child")
        return TossChild(argv[2], std::string(argv[3]) == "1");
    if (argc >= 3 && std::string(argv[1]) == "--packets") {
        (void)WritePackets(argv[2], argc > 3 ? std::atoi(argv[3]) : 20000, argc > 4 ? std::atoi(argv[4]) : 100);
        return 0;
    }
    const int messages = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int per_packet = argc > 2 ? std::atoi(argv[2]) : 100;
    const fs::path root = fs::temp_directory_path() / ("vesk-toss-bench-" + std::to_string(getpid()));
    fs::create_directories(root);
    const std::uint64_t packet_bytes = WritePackets(root / "packets", messages, per_packet);
    std::printf("toss_bench: %d echomails of 1-3 KB in %d areas, %d per packet, %.1f MB of packets\n", messages, kAreas,
                per_packet, static_cast<double>(packet_bytes) / 1e6);

    std::vector<double> durable, fast, crashmail, floor;
    for (int round = 0; round < kRounds; ++round) {
        const OursResult d = Ours(root / "ours", root / "packets", true);
        const OursResult f = Ours(root / "ours-nosync", root / "packets", false);
        const CrashmailResult c = Crashmail(root / "cm", root / "packets");
        const Run cs = CatAndSync(root / "cat", d.base_files);
        std::printf("round %d: ours durable %.2f s (%d tossed, exit %d), not durable %.2f s (%d, exit %d), "
                    "crashmail %.2f s (%llu, exit %d), cat+sync of %.1f MB %.2f s\n",
                    round + 1, d.run.seconds, d.tossed, d.run.exit_code, f.run.seconds, f.tossed, f.run.exit_code,
                    c.run.seconds, static_cast<unsigned long long>(c.tossed), c.run.exit_code,
                    static_cast<double>(d.base_bytes) / 1e6, cs.seconds);
        durable.push_back(d.run.seconds);
        fast.push_back(f.run.seconds);
        crashmail.push_back(c.run.seconds);
        floor.push_back(cs.seconds);
    }
    const double md = Median(durable), mf = Median(fast), mc = Median(crashmail), mcs = Median(floor);
    std::printf("ours durable:     %8.0f mails/s (%.2f s)\n", messages / md, md);
    std::printf("ours not durable: %8.0f mails/s (%.2f s)\n", messages / mf, mf);
    std::printf("crashmail (JAM):  %8.0f mails/s (%.2f s)\n", messages / mc, mc);
    std::printf("cat + sync:       %8.0f mails/s (%.2f s)\n", messages / mcs, mcs);
    fs::remove_all(root);
    std::printf("ratios: durable/crashmail speed %.2f, not durable/crashmail speed %.2f, durable time/cat+sync %.2f\n",
                mc / md, mc / mf, md / mcs);
    return 0;
}
