// Message base throughput: 100,000 mails of typical size appended to 100 areas one by one, and in batches as
// the tosser stores its packets (committed with syncs, and without), all headers of the largest area read, that
// area purged; each next to `dd` moving the same number of bytes on the same disk. The appends are set against
// dd writing files of the same sizes as the area files, one dd a file into a folder of its own, synced each
// when ours are: as many files and bytes, and dd's own timing, which leaves its process start out as ours has
// none. The ratios (ours over dd) are on the last line.
//   msgbase_bench [folder]   (default: a fresh folder under the system's temporary folder)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/msgbase/area_database.h"
#include "core/msgbase/area_purge.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/mail_batch.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "tests/support/peer.h"

namespace {

constexpr int kAreas = 100;
constexpr int kMails = 100000;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// An echomail text of a few lines, as a tosser stores it: kludges, body, tear line, origin, SEEN-BY, PATH.
std::string MailText(std::mt19937& random, int n)
{
    std::string text = "\x01MSGID: 2:5020/" + std::to_string(n % 9000) + " " + std::to_string(0x10000000 + n) + "\r";
    text += "\x01"
            "CHRS: CP866 2\r\x01TZUTC: 0300\r";
    const int lines = 10 + static_cast<int>(random() % 30);
    for (int i = 0; i < lines; ++i)
        text += "The quick brown fox jumps over the lazy dog, line " + std::to_string(i) + " of mail " +
                std::to_string(n) + ".\r";
    text += "--- Vesk/Morvane <build 01.12>\r * Origin: A point station (2:5020/1.1)\r";
    text += "SEEN-BY: 5020/1 2 3 4 5 6 7 8 9 10 11 12\r\x01PATH: 5020/1\r";
    return text;
}

// The sizes of the area files (".hdr" and ".mes") in the folder.
std::vector<std::uint64_t> AreaFileSizes(const std::string& folder)
{
    std::vector<std::uint64_t> sizes;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".hdr" || ext == ".mes"))
            sizes.push_back(e.file_size());
    }
    return sizes;
}

// The seconds that `dd` reports for a copy: from its "copied, 0.123 s" line, which counts the fsync it was asked
// for and not its start; -1 when there is none.
double DdReported(const testsupport::RunResult& r)
{
    const std::size_t at = r.output.rfind("copied, ");
    return r.exit_code == 0 && at != std::string::npos ? std::strtod(r.output.c_str() + at + 8, nullptr) : -1;
}

// Seconds that `dd` takes to write files of these sizes into a folder of its own beside the bases (and to fsync
// each when asked), one dd a file; -1 on a failure. Blocks of 64 KiB: its quickest here, as a larger buffer
// costs each dd its page faults again.
double DdWrite(const std::string& root, const std::vector<std::uint64_t>& sizes, bool sync)
{
    const std::string folder = root + "/dd";
    std::filesystem::create_directories(folder);
    double total = 0;
    for (std::size_t i = 0; i < sizes.size() && total >= 0; ++i) {
        // In the C locale, so that its figure has a decimal point.
        std::vector<std::string> argv = {"env",
                                         "LC_ALL=C",
                                         "dd",
                                         "if=/dev/zero",
                                         "of=" + folder + "/" + std::to_string(i) + ".out",
                                         "bs=64K",
                                         "iflag=count_bytes",
                                         "count=" + std::to_string(sizes[i])};
        if (sync)
            argv.push_back("conv=fsync");
        const double s = DdReported(testsupport::RunPeer(argv));
        total = s < 0 ? -1 : total + s;
    }
    std::filesystem::remove_all(folder);
    return total;
}

std::uint64_t Sum(const std::vector<std::uint64_t>& sizes)
{
    std::uint64_t total = 0;
    for (const std::uint64_t size : sizes)
        total += size;
    return total;
}

// Seconds that `dd` takes to copy a file and put the copy on the disk (a purge syncs its new files too).
double DdCopy(const std::string& from, const std::string& to)
{
    const auto start = Clock::now();
    const auto r = testsupport::RunPeer({"dd", "if=" + from, "of=" + to, "bs=1M", "conv=fsync"});
    const double s = Seconds(start);
    std::filesystem::remove(to);
    return r.exit_code == 0 ? s : -1;
}

double DdRead(const std::string& from)
{
    const auto start = Clock::now();
    const auto r = testsupport::RunPeer({"dd", "if=" + from, "of=/dev/null", "bs=1M"});
    return r.exit_code == 0 ? Seconds(start) : -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string g_ratios;

void Line(const char* what, double ours, double theirs, double units, const char* unit, double bytes)
{
    std::printf("%-34s %9.3f s %12.0f %s/s %8.1f MB/s | dd %8.3f s %8.1f MB/s | ratio %.2f\n", what, ours, units / ours,
                unit, bytes / ours / 1e6, theirs, bytes / theirs / 1e6, ours / theirs);
    char ratio[96];
    std::snprintf(ratio, sizeof ratio, "%s%s %.2f", g_ratios.empty() ? "" : ", ", what, ours / theirs);
    g_ratios += ratio;
}

// A message base in the folder with NETMAIL, LOCALMAIL and the bench's areas; their indexes.
bool OpenBase(const std::string& root, const std::string& folder, std::vector<int>& areas)
{
    core::DbCloseAreas();
    std::filesystem::create_directories(folder);
    core::ProfileWriteString(core::ProfileSection::Common, "MsgBasePath", folder, false);
    core::LoadBasePaths(root);
    if (core::DbLoadAreas(true) != core::AREADB_OK || core::DbCreateDefaultAreas() != core::AREADB_OK) {
        std::fprintf(stderr, "cannot create the message base in %s\n", folder.c_str());
        return false;
    }
    areas = {0, 1};
    for (int i = 2; i < kAreas; ++i) {
        int index = -1;
        if (core::DbGetAreaHandle("BENCH.AREA." + std::to_string(i), index, true, nullptr) != core::AREADB_OK)
            return false;
        areas.push_back(index);
    }
    return true;
}

core::MailHeader BenchHeader(int n)
{
    core::MailHeader h;
    h.subject.Set("Benchmark mail " + std::to_string(n));
    h.from.Set("Sender " + std::to_string(n % 500));
    h.to.Set("All");
    h.date.Set("07 Dec 26  12:30:00");
    h.msgid_serial = static_cast<std::uint32_t>(0x10000000 + n);
    h.status = (n % 3 == 0) ? std::uint32_t{core::kMailRead} : 0u;
    return h;
}

// The mails in batches as the tosser commits them; the seconds it took, -1 on a failure.
double AppendInBatches(const std::vector<core::MailHeader>& headers, const std::vector<std::string>& texts,
                       const std::vector<int>& target, bool durable)
{
    if (!durable)
        platform::win::SetFileSyncHook([](const std::string&) { return platform::win::kSkipSync; });
    const auto start = Clock::now();
    core::MailBatch batch;
    for (int n = 0; n < kMails; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (batch.Add(target[i], headers[i], texts[i]) != core::AREADB_OK)
            return -1;
        if (batch.PendingBytes() >= core::kMailBatchCommitBytes && batch.Commit({}) != core::AREADB_OK)
            return -1;
    }
    if (batch.Commit({}) != core::AREADB_OK)
        return -1;
    const double seconds = Seconds(start);
    platform::win::SetFileSyncHook({});
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string root =
        argc > 1 ? argv[1]
                 : (std::filesystem::temp_directory_path() / ("msgbase_bench." + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(root + "/MsgBase");
    platform::win::SetCodePages(platform::win::DefaultCodePages());  // as the station does at start-up
    core::SetProfileFileName(root + "/vesk.ini");
    core::ProfileWriteInt(core::ProfileSection::Common, "NoInfoNewArea", 1, false);
    std::vector<int> areas;
    if (!OpenBase(root, root + "/MsgBase", areas))
        return 1;

    // The headers and texts are made first, so that only the appends are timed.
    std::mt19937 random(42);
    std::vector<core::MailHeader> headers(kMails);
    std::vector<std::string> texts(kMails);
    std::vector<int> target(kMails);
    std::vector<double> weights;
    for (int i = 0; i < kAreas; ++i)
        weights.push_back(1.0 / (i + 1));  // a few busy areas, many quiet ones
    std::discrete_distribution<int> skew(weights.begin(), weights.end());
    for (int n = 0; n < kMails; ++n) {
        headers[static_cast<std::size_t>(n)] = BenchHeader(n);
        texts[static_cast<std::size_t>(n)] = MailText(random, n);
        target[static_cast<std::size_t>(n)] = areas[static_cast<std::size_t>(skew(random))];
    }

    // The same mails in batches, into bases of their own (the areas have the same indexes there), each next to dd
    // of the same bytes: three interleaved rounds, the median of each.
    std::vector<double> synced, synced_dd, fast, fast_dd;
    std::vector<std::uint64_t> batched_sizes;
    for (int round = 0; round < 3; ++round) {
        for (const bool durable : {true, false}) {
            const std::string folder = root + (durable ? "/Batched" : "/BatchedNoSync");
            std::vector<int> batched_areas;
            if (!OpenBase(root, folder, batched_areas))
                return 1;
            const double seconds = AppendInBatches(headers, texts, target, durable);
            if (seconds < 0) {
                std::fprintf(stderr, "a batch could not be committed\n");
                return 1;
            }
            core::DbCloseAreas();
            batched_sizes = AreaFileSizes(folder);
            (durable ? synced : fast).push_back(seconds);
            (durable ? synced_dd : fast_dd).push_back(DdWrite(root, batched_sizes, durable));
            std::filesystem::remove_all(folder);
        }
    }
    if (!OpenBase(root, root + "/MsgBase", areas))
        return 1;

    auto start = Clock::now();
    for (int n = 0; n < kMails; ++n) {
        core::MailHeader h = headers[static_cast<std::size_t>(n)];
        if (core::DbAddMail(target[static_cast<std::size_t>(n)], h, texts[static_cast<std::size_t>(n)]) !=
            core::AREADB_OK) {
            std::fprintf(stderr, "append %d failed\n", n);
            return 1;
        }
    }
    const double appended = Seconds(start);
    core::DbFlushFiles();
    const double append = Seconds(start);

    std::uint64_t largest_bytes = 0;
    int largest = 0;
    for (int a : areas) {
        core::AreaRecord r;
        (void)core::DbGetAreaByIndex(a, r);
        const std::string base = root + "/MsgBase/" + r.base_name.Get();
        const std::uint64_t size =
            std::filesystem::file_size(base + ".hdr") + std::filesystem::file_size(base + ".mes");
        if (size > largest_bytes) {
            largest_bytes = size;
            largest = a;
        }
    }
    std::printf("msgbase_bench: %d mails into %d areas in %s\n", kMails, kAreas, root.c_str());
    const std::vector<std::uint64_t> sizes = AreaFileSizes(root + "/MsgBase");
    const auto total_bytes = static_cast<double>(Sum(sizes));
    const auto batched_bytes = static_cast<double>(Sum(batched_sizes));
    Line("append (no flush)", appended, DdWrite(root, sizes, false), kMails, "mails", total_bytes);
    Line("append and flush to the disk", append, DdWrite(root, sizes, true), kMails, "mails", total_bytes);
    Line("append in batches (no sync)", Median(fast), Median(fast_dd), kMails, "mails", batched_bytes);
    Line("append in batches, synced", Median(synced), Median(synced_dd), kMails, "mails", batched_bytes);

    core::AreaRecord big;
    (void)core::DbGetAreaByIndex(largest, big);
    const std::string big_base = root + "/MsgBase/" + big.base_name.Get();
    start = Clock::now();
    std::vector<core::MailHeader> read_headers;
    if (!core::DbReadAllHeaders(largest, read_headers))
        return 1;
    const double read = Seconds(start);
    const double hdr_bytes = static_cast<double>(std::filesystem::file_size(big_base + ".hdr"));
    Line("read all headers of the largest", read, DdRead(big_base + ".hdr"), static_cast<double>(read_headers.size()),
         "mails", hdr_bytes);

    // Half of the largest area goes: the mail limit keeps the newer half.
    big.mail_limit_rule = 1;
    big.mail_limit = static_cast<std::int32_t>(read_headers.size() / 2);
    (void)core::DbUpdateArea(big);
    const double dd_copy = DdCopy(big_base + ".mes", root + "/MsgBase/dd.copy");
    start = Clock::now();
    if (core::DbPurgeArea(largest) != core::AREADB_OK)
        return 1;
    const double purge = Seconds(start);
    Line("purge the largest (half kept, synced)", purge, dd_copy, static_cast<double>(read_headers.size()), "mails",
         static_cast<double>(largest_bytes));
    core::DbCloseAreas();
    if (argc <= 1)
        std::filesystem::remove_all(root);
    std::printf("ratios: %s\n", g_ratios.c_str());
    return 0;
}
