// Deflate encoder against zip and gzip in the same run: on 20 MB of mail-like text and 20 MB of random
// bytes, compressed size and time at levels 1, 6 and 9, and the ratios of ours to theirs (to zip's on the last
// line). The engine runs in process here; bench/archive/archive_bench measures Pack as a process.
//
// Run: build with -DVESK_BENCH=ON, then build/<dir>/bin/deflate_bench [size in MB]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/engines/deflate/deflate_channel.h"
#include "bench/archive/mail_corpus.h"
#include "bench/archive/run_program.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 3;  // best of

class MemoryChannel : public archive::DeflateChannel
{
public:
    explicit MemoryChannel(const Bytes& in) : m_in(in) {}
    std::size_t ReadSource(std::uint8_t* buffer, std::size_t count) override
    {
        const std::size_t n = std::min(count, m_in.size() - m_pos);
        std::memcpy(buffer, m_in.data() + m_pos, n);
        m_pos += n;
        return n;
    }
    void WriteArchive(const std::uint8_t*, std::size_t count) override { written += count; }
    void ReportProgress(std::int64_t, std::int64_t) override {}
    std::size_t written = 0;

private:
    const Bytes& m_in;
    std::size_t m_pos = 0;
};

struct Measure
{
    std::size_t size = 0;
    double seconds = 1e30;
};

Measure Ours(const Bytes& data, int level)
{
    Measure m;
    for (int run = 0; run < kRuns; ++run) {
        MemoryChannel channel(data);
        archive::DeflateJob job;
        job.level = level;
        job.bytes_to_read = static_cast<std::int64_t>(data.size());
        const auto t0 = Clock::now();
        (void)archive::DeflateFile(channel, job);
        m.seconds = std::min(m.seconds, std::chrono::duration<double>(Clock::now() - t0).count());
        m.size = channel.written;
    }
    return m;
}

// Runs a program, stdout to a file when given; false when it fails.
bool Run(const std::vector<std::string>& argv, const std::string& stdout_path, double& seconds)
{
    return bench::RunProgram(argv, "", stdout_path, seconds);
}

std::uint32_t U32(const Bytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

Bytes ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// The compressed size of the single entry of a ZIP archive, from its central record.
std::size_t ZipEntrySize(const std::string& path)
{
    const Bytes b = ReadAll(path);
    for (std::size_t i = b.size() >= 22 ? b.size() - 22 : 0; i + 1 > 0; --i) {
        if (U32(b, i) == 0x06054B50) {
            const std::size_t central = U32(b, i + 16);
            return U32(b, central + 20);
        }
    }
    return 0;
}

// "-1" to "-9".
std::string LevelFlag(int level)
{
    const char flag[3] = {'-', static_cast<char>('0' + level), 0};
    return flag;
}

Measure Zip(const std::string& dir, const std::string& input, int level)
{
    Measure m;
    const std::string out = dir + "/out.zip";
    for (int run = 0; run < kRuns; ++run) {
        std::filesystem::remove(out);
        double s = 0;
        if (!Run({"zip", "-q", LevelFlag(level), out, input}, "", s))
            return {};
        m.seconds = std::min(m.seconds, s);
        m.size = ZipEntrySize(out);
    }
    return m;
}

Measure Gzip(const std::string& dir, const std::string& input, int level)
{
    Measure m;
    const std::string out = dir + "/out.gz";
    for (int run = 0; run < kRuns; ++run) {
        double s = 0;
        if (!Run({"gzip", "-n", "-c", LevelFlag(level), input}, out, s))
            return {};
        m.seconds = std::min(m.seconds, s);
        m.size = static_cast<std::size_t>(std::filesystem::file_size(out)) - 18;  // header and trailer
    }
    return m;
}

void Row(const char* who, int level, const Measure& m, std::size_t input)
{
    std::printf("  %-6s -%d  %10zu bytes  %6.2f %%  %8.3f s  %7.1f MB/s\n", who, level, m.size,
                100.0 * static_cast<double>(m.size) / static_cast<double>(input), m.seconds,
                static_cast<double>(input) / 1e6 / m.seconds);
}

// The ratios of every corpus and level, for the last line.
std::string g_summary;

void Corpus(const char* name, const Bytes& data, const std::string& dir)
{
    const std::string input = dir + "/" + name;
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    std::printf("%s: %zu bytes\n", name, data.size());
    for (int level : {1, 6, 9}) {
        const Measure ours = Ours(data, level);
        const Measure zip = Zip(dir, input, level);
        const Measure gzip = Gzip(dir, input, level);
        Row("ours", level, ours, data.size());
        Row("zip", level, zip, data.size());
        Row("gzip", level, gzip, data.size());
        std::printf("  ratio ours/zip -%d: size %.4f, time %.2f;  ours/gzip -%d: size %.4f, time %.2f\n\n", level,
                    static_cast<double>(ours.size) / static_cast<double>(zip.size), ours.seconds / zip.seconds, level,
                    static_cast<double>(ours.size) / static_cast<double>(gzip.size), ours.seconds / gzip.seconds);
        char item[96];
        std::snprintf(item, sizeof item, "%s%s -%d size %.4f time %.2f", g_summary.empty() ? "" : ", ", name, level,
                      static_cast<double>(ours.size) / static_cast<double>(zip.size), ours.seconds / zip.seconds);
        g_summary += item;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t mb = argc > 1 ? static_cast<std::size_t>(std::stoul(argv[1])) : 20;
    char pattern[] = "/tmp/deflate_bench.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = pattern;
    std::printf("Deflate encoder against zip and gzip (best of %d runs; their times include process start "
                "and file I/O)\n\n",
                kRuns);
    Corpus("mail.txt", bench::MailCorpus(mb << 20, 1), dir);
    Corpus("random.bin", bench::RandomCorpus(mb << 20, 2), dir);
    std::filesystem::remove_all(dir);
    std::printf("ratios ours/zip: %s\n", g_summary.c_str());
    return 0;
}
