// The area traffic view of a 1,000,000-line "traffic.log" (300 areas over 365 days, in and out), once, next to
// `awk` summing the same file by day and tag: the seconds of each and their ratio.
//   traffic_bench [folder]   (default: a fresh folder under the system's temporary folder)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/file_system.h"
#include "reader/traffic/traffic_table.h"
#include "tests/support/peer.h"

namespace {

constexpr int kLines = 1000000;
constexpr int kAreas = 300;
constexpr int kDays = 365;
constexpr long long kFirstDay = 1767225600;  // 2026-01-01 00:00 UTC

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The same sums by day and tag as the view makes, the hexadecimal time read digit by digit.
const char* kAwk = R"(
function hex(s,   i, v) { v = 0; for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
/^;/ { next }
NF >= 4 { k = int(hex($2) / 86400) " " $3; if ($1 == "I") inn[k] += $4; else out[k] += $4 }
END { n = 0; for (k in inn) n++; for (k in out) if (!(k in inn)) n++; print n }
)";

}  // namespace

int main(int argc, char** argv)
{
    setenv("TZ", "UTC0", 1);
    const std::filesystem::path dir =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / ("vesk-traffic-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "traffic.log").string();
    std::string log;
    log.reserve(static_cast<std::size_t>(kLines) * 32);
    for (int i = 0; i < kLines; ++i) {
        const long long t = kFirstDay + static_cast<long long>(i) * kDays * 86400 / kLines;
        char line[64];
        std::snprintf(line, sizeof line, "%s %llx AREA.%03d %d\n", i % 3 ? "I" : "E", t, (i * 7) % kAreas, 1 + i % 9);
        log += line;
    }
    if (platform::win::WriteFileAtomically(path, log, false) != platform::win::FileError::None) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }

    const Clock::time_point ours_start = Clock::now();
    std::string read;
    if (platform::win::ReadWholeFile(path, read) != platform::win::FileError::None)
        return 1;
    const reader::TrafficTable table = reader::BuildTrafficTable(read);
    const double ours = Seconds(ours_start);

    const Clock::time_point awk_start = Clock::now();
    const testsupport::RunResult awk = testsupport::RunPeer({"awk", kAwk, path});
    const double peer = Seconds(awk_start);
    if (awk.exit_code != 0) {
        std::fprintf(stderr, "awk failed: %s\n", awk.output.c_str());
        return 1;
    }
    std::printf("traffic view of %d lines: %zu columns, %zu days: %.3f s\n", kLines, table.tags.size(),
                table.rows.size(), ours);
    std::printf("awk summing by day and tag (%s sums): %.3f s\n", awk.output.substr(0, awk.output.find('\n')).c_str(),
                peer);
    std::printf("ratio ours/awk: %.2f\n", ours / peer);
    if (argc <= 1)
        std::filesystem::remove_all(dir);
    return 0;
}
