// The BBS's file search ("SEARCHFILE") over 20 areas of 10,000 entries each, on the local console, next to
// `grep -i` over the same FILES.BBS files in the same run; the ratio of the two is what to watch.
//   bbs_search_bench [folder]   (default: a fresh folder under the system's temporary folder)

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_console.h"
#include "mailer/bbs/bbs_file_search.h"
#include "mailer/bbs/bbs_shipped_files.h"
#include "mailer/bbs/bbs_terminal.h"
#include "platform/win/code_page.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kAreas = 20;
constexpr int kEntries = 10000;
constexpr int kRuns = 3;
// One entry in each area holds it.
constexpr const char* kNeedle = "QuasarTool";

class SteadyClock final : public mailer::BbsClock
{
public:
    std::int64_t NowMs() override { return 0; }
    void Pause(int) override {}
    void Idle(int) override {}
    std::time_t Now() override { return std::time(nullptr); }
};

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void WriteAreas(const fs::path& root)
{
    std::mt19937 random(11);
    const char* words[] = {"archiver", "nodelist", "editor", "utility", "for",  "the",   "point",  "with",   "source",
                           "version",  "DOS",      "OS/2",   "Linux",   "fast", "small", "mailer", "tosser", "viewer"};
    core::CConfigList areas;
    for (int a = 0; a < kAreas; ++a) {
        const fs::path folder = root / ("area" + std::to_string(a));
        fs::create_directories(folder);
        std::ofstream list(folder / "FILES.BBS", std::ios::binary);
        for (int e = 0; e < kEntries; ++e) {
            char name[16];
            std::snprintf(name, sizeof name, "F%02d%05d.ZIP", a, e);
            list << name << "  ";
            for (int w = 0; w < 8; ++w)
                list << words[random() % std::size(words)] << ' ';
            if (e == kEntries / 2)
                list << kNeedle;
            list << "\r\n";
            if (e % 3 == 0)
                list << "             +" << words[random() % std::size(words)] << " more words\r\n";
        }
        areas.AddTail(folder.string() + "\tArea " + std::to_string(a) + "\t0\t\t\t\t\t\t\t\t\t\t");
    }
    (void)areas.SaveList(mailer::kBbsAreaFile, 0);
}

double SearchOnce()
{
    mailer::BbsConsole console;
    mailer::BbsSessionState state;
    state.language = "ENGLISH";
    state.user.level = 10;
    state.user.lines_per_page = 5000;
    SteadyClock clock;
    mailer::BbsTerminal t(mailer::kBbsLocalPort, console, state, clock);
    for (char c : std::string(kNeedle) + "\r")
        console.PushKey({0x39, static_cast<std::uint8_t>(c), false});
    for (int i = 0; i < 4; ++i)
        console.PushKey({0x31, 'n', false});
    std::vector<std::string> marked;
    const auto start = Clock::now();
    mailer::BbsSearchFiles(t, marked);
    return Seconds(start);
}

double GrepOnce(const fs::path& root)
{
    std::vector<std::string> argv = {"grep", "-i", "-c", kNeedle};
    for (int a = 0; a < kAreas; ++a)
        argv.push_back((root / ("area" + std::to_string(a)) / "FILES.BBS").string());
    const auto start = Clock::now();
    (void)testsupport::RunPeer(argv);
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    testsupport::TempDir temp;
    const fs::path root = argc > 1 ? fs::path(argv[1]) : temp.Path();
    fs::create_directories(root);
    platform::win::SetCodePages({platform::win::CodePage::Cp437, platform::win::CodePage::Cp1252});
    core::SetProfileFileName((root / "vesk.ini").string());
    core::LoadBasePaths(root.string());
    (void)mailer::CopyMissingBbsFiles(testsupport::BinaryDir() + "/bin/bbs", root.string());
    WriteAreas(root);
    double ours = 1e9, grep = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        ours = std::min(ours, SearchOnce());
        grep = std::min(grep, GrepOnce(root));
    }
    std::printf("BBS file search, %d areas of %d entries: %.3f s; grep -i: %.3f s; ratio %.1f\n", kAreas, kEntries,
                ours, grep, grep > 0 ? ours / grep : 0.0);
    return 0;
}
