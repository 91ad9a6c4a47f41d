// The tool's backup of a whole base (archive built beside its final name, read back with every CRC tested,
// renamed into place) next to zip -3 -j of the same files, in one run. The goal is a backup within 1.5 times
// the time of zip -3; the read-back is part of the backup and is counted.
//
// Run: build with -DVESK_BENCH=ON, then build/<dir>/bin/backup_bench [base size in MB, default 200]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "basetool/base_backup.h"
#include "basetool/tool_time.h"
#include "bench/archive/run_program.h"
#include "bench/basetool/bench_base.h"
#include "platform/win/path_names.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 2;  // best of

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t mb = argc > 1 ? static_cast<std::size_t>(std::stoul(argv[1])) : 200;
    const std::string dir = bench::NewBenchFolder("backup_bench");
    if (dir.empty())
        return 1;
    const std::string base = dir + "/base";
    const std::size_t input = bench::MakeBase(base, mb);
    std::printf("Backup of a base of %zu bytes against zip -3 -j (best of %d runs)\n\n", input, kRuns);

    double ours = 1e30;
    std::uintmax_t ours_size = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = Clock::now();
        const basetool::BackupResult r = basetool::BackupBase(base, basetool::Today(), {});
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        if (!r.Made()) {
            std::fprintf(stderr, "backup failed: %s\n", r.cause.c_str());
            return 1;
        }
        const std::string zip = platform::win::SystemPath(r.archive);
        ours = std::min(ours, s);
        ours_size = fs::file_size(zip);
        if (run + 1 == kRuns)
            fs::remove(zip);
    }

    double zip = 1e30;
    std::uintmax_t zip_size = 0;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(base))
        files.push_back(e.path().string());
    for (int run = 0; run < kRuns; ++run) {
        const std::string out = dir + "/zip.zip";
        fs::remove(out);
        std::vector<std::string> args = {"zip", "-q", "-j", "-X", "-3", out};
        args.insert(args.end(), files.begin(), files.end());
        double s = 0;
        if (!bench::RunProgram(args, "", "", s)) {
            std::fprintf(stderr, "zip failed\n");
            return 1;
        }
        zip = std::min(zip, s);
        zip_size = fs::file_size(out);
    }
    std::printf("  backup   %12ju bytes  %8.3f s  %7.1f MB/s\n", ours_size, ours,
                static_cast<double>(input) / 1e6 / ours);
    std::printf("  zip -3   %12ju bytes  %8.3f s  %7.1f MB/s\n", zip_size, zip, static_cast<double>(input) / 1e6 / zip);
    std::printf("\nratio backup/zip: size %.4f, time %.2f (goal: time within 1.50)\n",
                static_cast<double>(ours_size) / static_cast<double>(zip_size), ours / zip);
    fs::remove_all(dir);
    return 0;
}
