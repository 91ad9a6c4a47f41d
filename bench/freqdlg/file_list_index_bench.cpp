// Indexing a 50 MB file list as the file-list viewer does (one pass storing the offset behind every line feed)
// against `wc -l` counting the same file's lines. The list has lines of 110 bytes, so it stays under the
// viewer's 499,995 line feeds. Three interleaved runs, the median of each; the ratio on the last line.
// usage: file_list_index_bench [runs] [megabytes]     (default: 3 runs of 50 MB)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mailer/freqdlg/file_list_index.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

int RunQuiet(const std::vector<std::string>& argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::FILE* null = std::freopen("/dev/null", "w", stdout);
        (void)null;
        std::vector<char*> a;
        for (const auto& s : argv)
            a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        execvp(a[0], a.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const long megabytes = argc > 2 ? std::max(1L, std::atol(argv[2])) : 50;
    const fs::path dir = fs::temp_directory_path() / ("vesk-filelist-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path list = dir / "2_5020_1.filelist";
    std::size_t lines = 0;
    {
        std::ofstream out(list, std::ios::binary);
        const long bytes = megabytes * 1000 * 1000;
        char line[128];
        for (long written = 0; written < bytes; ++lines) {
            const int n = std::snprintf(line, sizeof line,
                                        "FILE%06zu.ZIP %8zuK  A file of the list with its description, %-42s\n", lines,
                                        lines % 99991, "its date and its uploader");
            out.write(line, n);
            written += n;
        }
    }
    std::vector<double> ours;
    std::vector<double> peer;
    std::size_t indexed = 0;
    for (int r = 0; r < runs; ++r) {
        const auto a = Clock::now();
        mailer::FileListIndex index;
        if (index.Build(list.string()) != mailer::IndexResult::Ok) {
            std::fprintf(stderr, "the list could not be indexed\n");
            return 1;
        }
        indexed = index.LineCount();
        const auto b = Clock::now();
        if (RunQuiet({"wc", "-l", list.string()}) != 0) {
            std::fprintf(stderr, "wc -l failed\n");
            return 1;
        }
        const auto c = Clock::now();
        ours.push_back(std::chrono::duration<double, std::milli>(b - a).count());
        peer.push_back(std::chrono::duration<double, std::milli>(c - b).count());
    }
    fs::remove_all(dir);
    std::printf("list: %ld MB, %zu lines, %zu index entries\n", megabytes, lines, indexed);
    std::printf("index build: %.1f ms (median of %d)\n", Median(ours), runs);
    std::printf("wc -l:       %.1f ms (median of %d)\n", Median(peer), runs);
    std::printf("ratio index/wc: %.2f\n", Median(ours) / Median(peer));
    return 0;
}
