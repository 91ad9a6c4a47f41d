// The tool's zip kit against zip and unzip in the same run, on a message base of mail-like ".mes" files, binary
// ".hdr" files and an area list: a backup at doFast, doNormal and doMaximum next to zip -3, -5 and -9 (archive
// size and time), then extraction of the archive next to unzip. Both sides read and write the same files; the
// peers' times include their process start.
//
// Run: build with -DVESK_BENCH=ON, then build/<dir>/bin/ziplib_bench [base size in MB]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/zip_kit.h"
#include "bench/archive/mail_corpus.h"
#include "bench/archive/run_program.h"
#include "bench/basetool/bench_base.h"

namespace {

namespace fs = std::filesystem;
using namespace basetool::ziplib;
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 3;  // best of

struct Measure
{
    std::uintmax_t size = 0;
    double seconds = 1e30;
};

Measure Ours(const std::string& base, const std::string& zip, TQbZipDeflationOption option)
{
    Measure m;
    for (int run = 0; run < kRuns; ++run) {
        fs::remove(zip);
        const auto t0 = Clock::now();
        TQbZipKit kit;
        ConfigureToolZipKit(kit);
        kit.SetDeflationOption(option);
        kit.SetBaseDirectory(base);
        kit.SetFileName(zip);
        for (const char* mask : {"*.mes", "*.hdr", "*.wwd"})
            kit.AddFiles(base + "/" + mask, 0);
        kit.CloseArchive();
        m.seconds = std::min(m.seconds, std::chrono::duration<double>(Clock::now() - t0).count());
        m.size = fs::file_size(zip);
    }
    return m;
}

Measure Zip(const std::string& base, const std::string& zip, int level)
{
    Measure m;
    for (int run = 0; run < kRuns; ++run) {
        fs::remove(zip);
        std::vector<std::string> argv = {"zip", "-q", "-j", "-X", "-" + std::to_string(level), zip};
        for (const auto& e : fs::directory_iterator(base))
            argv.push_back(e.path().string());
        double s = 0;
        if (!bench::RunProgram(argv, "", "", s))
            return {};
        m.seconds = std::min(m.seconds, s);
        m.size = fs::file_size(zip);
    }
    return m;
}

double OursExtract(const std::string& zip, const std::string& into)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        fs::remove_all(into);
        fs::create_directories(into);
        const auto t0 = Clock::now();
        TQbZipKit kit;
        ConfigureToolZipKit(kit);
        kit.SetBaseDirectory(into);
        kit.SetFileName(zip);
        (void)kit.ExtractFiles("*.*");
        kit.CloseArchive();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

double UnzipExtract(const std::string& zip, const std::string& into)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        fs::remove_all(into);
        double s = 0;
        if (!bench::RunProgram({"unzip", "-q", "-o", zip, "-d", into}, "", "", s))
            return 0;
        best = std::min(best, s);
    }
    return best;
}

void Row(const char* who, const Measure& m, std::size_t input)
{
    std::printf("  %-16s %10ju bytes  %6.2f %%  %8.3f s  %7.1f MB/s\n", who, m.size,
                100.0 * static_cast<double>(m.size) / static_cast<double>(input), m.seconds,
                static_cast<double>(input) / 1e6 / m.seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t mb = argc > 1 ? static_cast<std::size_t>(std::stoul(argv[1])) : 24;
    const std::string dir = bench::NewBenchFolder("ziplib_bench");
    if (dir.empty())
        return 1;
    const std::string base = dir + "/base";
    const std::size_t input = bench::MakeBase(base, mb);
    std::printf("Zip kit against zip and unzip (best of %d runs), a base of %zu bytes\n\n", kRuns, input);

    std::string summary;
    struct Level
    {
        TQbZipDeflationOption option;
        const char* name;
        int zip_level;
    };
    const Level levels[] = {{TQbZipDeflationOption::doFast, "doFast", 3},
                            {TQbZipDeflationOption::doNormal, "doNormal", 5},
                            {TQbZipDeflationOption::doMaximum, "doMaximum", 9}};
    for (const Level& l : levels) {
        const Measure ours = Ours(base, dir + "/ours.zip", l.option);
        const Measure zip = Zip(base, dir + "/zip.zip", l.zip_level);
        char label[32];
        std::snprintf(label, sizeof label, "ours %s", l.name);
        Row(label, ours, input);
        std::snprintf(label, sizeof label, "zip -%d", l.zip_level);
        Row(label, zip, input);
        char item[96];
        std::snprintf(item, sizeof item, "%s%s size %.4f time %.2f", summary.empty() ? "" : ", ", l.name,
                      static_cast<double>(ours.size) / static_cast<double>(zip.size), ours.seconds / zip.seconds);
        summary += item;
        std::printf("  ratio ours/zip: size %.4f, time %.2f\n\n",
                    static_cast<double>(ours.size) / static_cast<double>(zip.size), ours.seconds / zip.seconds);
    }
    (void)Ours(base, dir + "/ours.zip", TQbZipDeflationOption::doNormal);
    const double ours_x = OursExtract(dir + "/ours.zip", dir + "/x-ours");
    const double unzip_x = UnzipExtract(dir + "/ours.zip", dir + "/x-unzip");
    std::printf("  extraction: ours %.3f s, unzip %.3f s, ratio %.2f\n\n", ours_x, unzip_x, ours_x / unzip_x);
    std::printf("ratios ours/zip: %s, extraction time %.2f\n", summary.c_str(), ours_x / unzip_x);
    fs::remove_all(dir);
    return 0;
}
