// Tosses the same 50,000 echomail messages with ours (into the station's message base) and with crashmail
// (into JAM, its fastest base) in one run, and prints messages per second of both and their ratio.
// usage: toss_bench [messages]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/msgbase/area_database.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/packets/packet_file.h"
#include "mailproc/tosser/tosser_counters.h"
#include "mailproc/tosser/tosser_run.h"
#include "mailproc/tosser/tosser_services.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPerPacket = 1000;

// Packets of echomail in four areas, each mail a few lines of text with the usual kludges and control lines.
void WritePackets(const fs::path& dir, int messages)
{
    fs::create_directories(dir);
    mailproc::PacketRoute route;
    route.own = {2, 999, 2, 0};
    route.destination = {2, 999, 1, 1};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const mailproc::PacketHeader header = mailproc::BuildPacketHeader(route, local);
    for (int p = 0; p * kPerPacket < messages; ++p) {
        char name[32];
        std::snprintf(name, sizeof name, "%08x.pkt", 0x10000000 + p);
        std::string bytes;
        const auto h = header.Bytes();
        bytes.append(reinterpret_cast<const char*>(h.data()), h.size());
        for (int i = p * kPerPacket; i < std::min(messages, (p + 1) * kPerPacket); ++i) {
            mailproc::PackedMessageFields m;
            m.orig_node = 2, m.orig_net = 999, m.dest_node = 1, m.dest_net = 999;
            m.date = "27 Dec 26  10:00:00";
            m.to = "All";
            m.from = "Sender " + std::to_string(i % 97);
            m.subject = "Subject number " + std::to_string(i);
            char msgid[64];
            std::snprintf(msgid, sizeof msgid, "\x01MSGID: 2:999/2 %08x\r", 0x20000000 + i);
            std::string text = msgid;
            for (int l = 0; l < 8; ++l)
                text += "This is line " + std::to_string(l) + " of a benchmark echomail message text.\r";
            text += "--- bench\r * Origin: bench (2:999/2)\r";
            mailproc::PackedTextParts parts;
            parts.echomail = true;
            parts.area_tag = "BENCH.ECHO" + std::to_string(i % 4);
            parts.seen_by_net = 999;
            parts.seen_by_node = 2;
            parts.origin_net = 999;
            parts.origin_node = 2;
            m.text = mailproc::BuildPackedText(text, parts);
            mailproc::AppendPackedMessage(bytes, m);
        }
        bytes.append(2, '\0');
        std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int messages = argc > 1 ? std::atoi(argv[1]) : 50000;
    const fs::path root = fs::temp_directory_path() / ("vesk-toss-bench-" + std::to_string(getpid()));
    fs::create_directories(root);
    const fs::path source = root / "packets";
    WritePackets(source, messages);

    // Ours.
    const fs::path inbound = root / "Inbound";
    fs::create_directories(inbound);
    fs::create_directories(root / "MsgBase");
    setenv("VESK_MSGBASE", (root / "MsgBase").c_str(), 1);
    std::ofstream(root / "vesk.ini") << "[Common]\nBasePath=" << root.string()
                                     << "\nMsgBasePath=" << (root / "MsgBase").string()
                                     << "\nInboundPath=" << inbound.string() << "\nNoInfoNewArea=1\n";
    core::SetProfileFileName((root / "vesk.ini").string());
    core::LoadBasePaths(root.string());
    (void)chdir(root.c_str());
    if (core::DbLoadAreas(true) != core::AREADB_OK || core::DbCreateDefaultAreas() != core::AREADB_OK)
        return 1;
    mailproc::TosserServices quiet;
    quiet.window_line = [](const std::string&) {};
    quiet.log_line = [](const std::string&) {};
    quiet.status = [](const std::string&) {};
    quiet.sound = [](const std::string&) {};
    quiet.message = [](std::string_view, std::span<const core::CatalogArg>) { return 1; };
    mailproc::SetTosserServices(quiet);
    for (const auto& e : fs::directory_iterator(source))
        fs::copy_file(e.path(), inbound / e.path().filename());
    const auto a = std::chrono::steady_clock::now();
    mailproc::TossInbound();
    core::DbCloseAreas();
    const auto b = std::chrono::steady_clock::now();
    const int ours_mails = mailproc::TossCounters().echomails.load();

    // crashmail into JAM.
    const fs::path cm = root / "cm";
    for (const char* d : {"log", "inb", "outb", "tmp", "pktdir", "msg/netmail", "msg/bad", "jam"})
        fs::create_directories(cm / d);
    std::ofstream prefs(cm / "prefs");
    prefs << "SYSOP \"Bench\"\nLOGFILE \"" << (cm / "log/cm.log").string() << "\"\nLOGLEVEL 1\nDUPEFILE \""
          << (cm / "dupes").string() << "\" 200\nDUPEMODE IGNORE\nDEFAULTZONE 2\nINBOUND \"" << (cm / "inb").string()
          << "\"\nOUTBOUND \"" << (cm / "outb").string() << "\"\nTEMPDIR \"" << (cm / "tmp").string()
          << "\"\nCREATEPKTDIR \"" << (cm / "pktdir").string() << "\"\nPACKETDIR \"" << (cm / "outb").string()
          << "\"\nSTATSFILE \"" << (cm / "stats").string() << "\"\nAKA 2:999/1.1\nDOMAIN \"fidonet\"\n"
          << "NETMAIL \"NETMAIL\" 2:999/1.1 MSG \"" << (cm / "msg/netmail").string()
          << "\"\nAREA \"BAD\" 2:999/1.1 MSG \"" << (cm / "msg/bad").string() << "\"\n";
    for (int i = 0; i < 4; ++i)
        prefs << "AREA \"BENCH.ECHO" << i << "\" 2:999/1.1 JAM \"" << (cm / "jam").string() << "/echo" << i << "\"\n";
    prefs.close();
    const fs::path cm_in = root / "cm-packets";
    fs::copy(source, cm_in);
    const auto c = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execlp("crashmail", "crashmail", "SETTINGS", (cm / "prefs").c_str(), "TOSSDIR", cm_in.c_str(), "NOSECURITY",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto d = std::chrono::steady_clock::now();

    const double ours = ours_mails / Seconds(a, b);
    const double theirs = messages / Seconds(c, d);
    std::printf("messages: %d (ours tossed %d)\n", messages, ours_mails);
    std::printf("ours:      %.0f messages/s (%.2f s)\n", ours, Seconds(a, b));
    std::printf("crashmail: %.0f messages/s (%.2f s, exit %d) into JAM\n", theirs, Seconds(c, d),
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::printf("ratio ours/crashmail: %.2f\n", ours / theirs);
    fs::remove_all(root);
    return 0;
}
