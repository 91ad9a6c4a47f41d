// The rebuild of an area next to cp of the same two files, in one run: an area of mail-like texts in header order
// (100 MB unless told otherwise), rebuilt with its new files made durable, rebuilt with the syncs skipped (what
// cp does), and copied by cp. The rebuild reads the text file twice (the marker scan, then the copy) and writes it
// once, as cp reads and writes it once.
//
// Run: build with -DVESK_BENCH=ON, then build/<dir>/bin/repair_bench [area size in MB]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basetool/area_repair.h"
#include "basetool/base_guard.h"
#include "bench/archive/mail_corpus.h"
#include "bench/archive/run_program.h"
#include "core/msgbase/mail_header.h"
#include "core/msgbase/mail_records.h"
#include "platform/win/file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 3;  // best of

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Mails of 1 to 8 KB of text, as the station writes them.
void MakeArea(const fs::path& dir, std::size_t mb)
{
    const std::vector<std::uint8_t> corpus = bench::MailCorpus(mb << 20, 7);
    std::vector<std::uint8_t> hdr, mes;
    mes.reserve(corpus.size() + corpus.size() / 1000);
    std::size_t from = 0;
    for (std::int32_t n = 0; from < corpus.size(); ++n) {
        const std::size_t size =
            std::min<std::size_t>(1024 + (static_cast<std::size_t>(n) * 2654435761u) % 7168, corpus.size() - from);
        std::string text(corpus.begin() + static_cast<std::ptrdiff_t>(from),
                         corpus.begin() + static_cast<std::ptrdiff_t>(from + size));
        std::replace(text.begin(), text.end(), '\0', ' ');
        from += size;
        core::MailHeader h;
        h.subject.Set("Subject " + std::to_string(n));
        h.text_offset = static_cast<std::int32_t>(mes.size());
        h.text_length = static_cast<std::int32_t>(text.size() + 1);
        h.index = n;
        core::areadb::AppendTextRecord(mes, "RU.BENCH", h, text);
        std::uint8_t record[core::MailHeader::kSize];
        (void)h.Write(record);
        hdr.insert(hdr.end(), record, record + sizeof record);
    }
    fs::create_directories(dir);
    WriteFile(dir / "00000002.hdr", hdr);
    WriteFile(dir / "00000002.mes", mes);
}

double Rebuild(const fs::path& dir, bool sync)
{
    platform::win::SetFileSyncHook(sync ? std::function<int(const std::string&)>{}
                                        : [](const std::string&) { return platform::win::kSkipSync; });
    double best = 1e30;
    for (int r = 0; r < kRuns; ++r) {
        basetool::BaseGuard guard;
        guard.Open(dir.string(), false);
        const basetool::RepairProtocol quiet{[](const std::string&) {}, [](const std::string&) {}};
        const auto start = Clock::now();
        const basetool::RepairOutcome outcome =
            basetool::RepairArea(guard, dir.string() + "/", "00000002", "RU.BENCH", {}, quiet, {});
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        if (outcome != basetool::RepairOutcome::Repaired) {
            std::fprintf(stderr, "repair_bench: the rebuild failed\n");
            std::exit(1);
        }
        best = std::min(best, s);
    }
    platform::win::SetFileSyncHook({});
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t mb = argc > 1 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[1]))) : 100;
    const fs::path dir = fs::temp_directory_path() / ("vesk-repair-bench-" + std::to_string(getpid()));
    MakeArea(dir / "base", mb);
    const std::uintmax_t size = fs::file_size(dir / "base" / "00000002.mes");
    double copy = 1e30;
    for (int r = 0; r < kRuns; ++r) {
        fs::create_directories(dir / "copy");
        double s = 0;
        if (!bench::RunProgram({"cp", (dir / "base" / "00000002.hdr").string(),
                                (dir / "base" / "00000002.mes").string(), (dir / "copy").string()},
                               "", "", s)) {
            std::fprintf(stderr, "repair_bench: cp failed\n");
            return 1;
        }
        copy = std::min(copy, s);
    }
    const double synced = Rebuild(dir / "base", true);
    const double unsynced = Rebuild(dir / "base", false);
    std::printf("area of %.1f MB (best of %d)\n", static_cast<double>(size) / (1 << 20), kRuns);
    std::printf("  rebuild, files made durable  %7.3f s  %7.1f MB/s\n", synced,
                static_cast<double>(size) / (1 << 20) / synced);
    std::printf("  rebuild, syncs skipped       %7.3f s  %7.1f MB/s\n", unsynced,
                static_cast<double>(size) / (1 << 20) / unsynced);
    std::printf("  cp of both files             %7.3f s  %7.1f MB/s\n", copy,
                static_cast<double>(size) / (1 << 20) / copy);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
