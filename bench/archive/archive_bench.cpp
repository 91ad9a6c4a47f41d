// UnPack and Pack against unzip and zip -6 on a mixed corpus of thousands of files in folders, every side a
// process of its own (ours through trelbox_probe, which loads libtrelbox.so as the station does); three
// interleaved runs, the median of each. Then the deflate decoder in process against python3's zlib in
// process on the same streams, and, when asked for, UnPack of a flat archive of many one-byte entries.
//
// Run: build with -DVESK_BENCH=ON, then build/<dir>/bin/archive_bench [corpus MB (200)] [flat entries (0)]
// The last line holds the ratios.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "archive/core/arc_error.h"
#include "archive/engines/inflate/zip_decoder.h"
#include "bench/archive/mail_corpus.h"
#include "bench/archive/mixed_corpus.h"
#include "bench/archive/run_program.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr int kRuns = 3;
constexpr int kInflateRuns = 5;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs a program (stdin and stdout from and to files when given) and returns its wall time in seconds; ends
// the benchmark when it fails.
double Run(const std::vector<std::string>& argv, const std::string& in = "", const std::string& out = "/dev/null")
{
    double seconds = 0;
    if (!bench::RunProgram(argv, in, out, seconds)) {
        std::fprintf(stderr, "archive_bench: %s failed\n", argv[0].c_str());
        std::exit(1);
    }
    return seconds;
}

Bytes ReadAll(const fs::path& path)
{
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// "" when every corpus file lies below out with the same bytes, else the first that does not.
std::string Compare(const fs::path& corpus, const fs::path& out, const std::vector<bench::CorpusFile>& files)
{
    for (const auto& f : files) {
        if (ReadAll(corpus / f.path) != ReadAll(out / f.path))
            return f.path;
    }
    return "";
}

struct Side
{
    std::vector<double> seconds;
    double Median() const { return ::Median(seconds); }
};

struct NullOut : archive::TArcStream
{
    std::size_t Read(std::uint8_t*, std::size_t) override { return 0; }
    std::size_t Write(const std::uint8_t*, std::size_t n) override { return n; }
    std::int64_t Position() const override { return 0; }
};

// Our decoder in process on a raw deflate stream: median seconds; whole is cleared when an entry came out short.
double InflateOurs(const Bytes& packed, std::size_t unpacked, bool& whole)
{
    std::vector<double> t;
    for (int i = 0; i < kInflateRuns; ++i) {
        archive::TUnBase u;
        NullOut out;
        u.m_source_kind = 4;
        u.m_memory_pos = packed.data();
        u.m_memory_end = packed.data() + packed.size();
        u.m_output_kind = 1;
        u.m_first_stream = &out;
        archive::EntryDecodingRecord r;
        r.method = 8;
        r.packed_size = static_cast<std::uint32_t>(packed.size());
        r.unpacked_size = static_cast<std::uint32_t>(unpacked);
        const auto t0 = Clock::now();
        (void)archive::DecompressZipEntry(u, archive::kNoHandle, archive::kNoHandle, r, "bench");
        t.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        whole = whole && !u.m_entry_truncated;
    }
    return Median(t);
}

// python3's zlib compresses the file at level 6 (raw deflate, written to packed) and times its own
// decompression of it in process: median seconds.
double InflateZlib(const fs::path& plain, const fs::path& packed, const fs::path& dir)
{
    const std::string py = "import zlib,sys,time\n"
                           "d=open(sys.argv[1],'rb').read()\n"
                           "c=zlib.compressobj(6,zlib.DEFLATED,-15)\n"
                           "z=c.compress(d)+c.flush()\n"
                           "open(sys.argv[2],'wb').write(z)\n"
                           "t=[]\n"
                           "for i in range(" +
                           std::to_string(kInflateRuns) +
                           "):\n"
                           "  s=time.perf_counter(); o=zlib.decompress(z,-15); t.append(time.perf_counter()-s)\n"
                           "assert o==d\n"
                           "t.sort()\n"
                           "print('%.6f' % t[len(t)//2])\n";
    const fs::path result = dir / "zlib_seconds";
    (void)Run({"python3", "-c", py, plain.string(), packed.string()}, "", result.string());
    double seconds = 0;
    std::ifstream(result) >> seconds;
    return seconds;
}

struct InflateFigures
{
    double ours = 0;
    double zlib = 0;
};

InflateFigures InflateStream(const char* label, const Bytes& data, const fs::path& dir)
{
    const fs::path plain = dir / "inflate.in";
    const fs::path packed = dir / "inflate.z";
    std::ofstream(plain, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    InflateFigures f;
    f.zlib = InflateZlib(plain, packed, dir);
    bool whole = true;
    const Bytes z = ReadAll(packed);
    f.ours = InflateOurs(z, data.size(), whole);
    const double mb = static_cast<double>(data.size()) / 1e6;
    std::printf("Inflate of %s, %.1f MB (%.1f MB deflated), median of %d:\n", label, mb,
                static_cast<double>(z.size()) / 1e6, kInflateRuns);
    std::printf("  ours        %8.1f ms  %7.1f MB/s%s\n", f.ours * 1e3, mb / f.ours, whole ? "" : "  (NOT WHOLE)");
    std::printf("  python zlib %8.1f ms  %7.1f MB/s\n", f.zlib * 1e3, mb / f.zlib);
    return f;
}

// UnPack of a flat archive of one-byte entries in one folder, against unzip.
double FlatRatio(int entries, const fs::path& dir, const std::string& probe)
{
    const fs::path src = dir / "flat";
    fs::create_directories(src);
    for (int i = 0; i < entries; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%08X.PKT", i);
        std::ofstream(src / name) << static_cast<char>('a' + i % 26);
    }
    const fs::path archive = dir / "flat.zip";
    (void)Run({"sh", "-c", "cd '" + src.string() + "' && zip -q -0 -X '" + archive.string() + "' *"});
    Side ours, unzip;
    const fs::path out_ours = dir / "flat_ours";
    const fs::path out_unzip = dir / "flat_unzip";
    for (int run = 0; run < kRuns; ++run) {
        fs::remove_all(out_ours);
        fs::remove_all(out_unzip);
        fs::create_directories(out_unzip);
        ours.seconds.push_back(Run({probe, "unpack", archive.string(), out_ours.string()}));
        unzip.seconds.push_back(Run({"unzip", "-q", "-o", archive.string(), "-d", out_unzip.string()}));
    }
    std::printf("UnPack of a flat archive of %d one-byte entries, median of %d:\n", entries, kRuns);
    std::printf("  ours  %8.3f s\n  unzip %8.3f s\n", ours.Median(), unzip.Median());
    return ours.Median() / unzip.Median();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t corpus_mb = argc > 1 ? static_cast<std::size_t>(std::stoul(argv[1])) : 200;
    const int flat_entries = argc > 2 ? std::stoi(argv[2]) : 0;
    const std::string probe = (fs::read_symlink("/proc/self/exe").parent_path() / "trelbox_probe").string();
    char pattern[] = "/tmp/archive_bench.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = pattern;
    const fs::path corpus = dir / "corpus";
    fs::create_directories(corpus);

    bench::CorpusShape shape;
    shape.total_bytes = corpus_mb << 20;
    const auto files = bench::WriteMixedCorpus(corpus.string(), shape);
    std::size_t corpus_bytes = 0;
    const fs::path list = dir / "list.txt";
    {
        std::ofstream out(list);
        for (const auto& f : files) {
            out << (corpus / f.path).string() << "\n";
            corpus_bytes += f.size;
        }
    }
    std::vector<std::string> folders;
    for (const auto& e : fs::recursive_directory_iterator(corpus))
        if (e.is_directory())
            folders.push_back(e.path().string());
    std::printf("Corpus: %zu files, %.1f MB, in %zu folders (text, records, random)\n\n", files.size(),
                static_cast<double>(corpus_bytes) / 1e6, folders.size());

    // The archive to unpack, with its folder names, as zip -6 writes it.
    const fs::path mixed = dir / "mixed.zip";
    (void)Run({"sh", "-c", "cd '" + corpus.string() + "' && zip -q -r -6 -X '" + mixed.string() + "' ."});

    Side unpack_ours, unpack_unzip, pack_ours, pack_zip;
    const fs::path out_ours = dir / "out_ours";
    const fs::path out_unzip = dir / "out_unzip";
    const fs::path packed_ours = dir / "ours.zip";
    const fs::path packed_zip = dir / "zip.zip";
    for (int run = 0; run < kRuns; ++run) {
        fs::remove_all(out_ours);
        fs::remove_all(out_unzip);
        fs::create_directories(out_unzip);
        unpack_ours.seconds.push_back(Run({probe, "unpack", mixed.string(), out_ours.string()}));
        unpack_unzip.seconds.push_back(Run({"unzip", "-q", "-o", mixed.string(), "-d", out_unzip.string()}));
        if (run == 0) {
            const std::string bad = Compare(corpus, out_ours, files);
            if (!bad.empty()) {
                std::fprintf(stderr, "archive_bench: UnPack gave %s wrong\n", bad.c_str());
                return 1;
            }
        }
        fs::remove(packed_ours);
        fs::remove(packed_zip);
        const fs::path count = dir / "pack_count";
        pack_ours.seconds.push_back(Run({probe, "pack", packed_ours.string(), list.string()}, "", count.string()));
        pack_zip.seconds.push_back(Run({"zip", "-q", "-6", "-j", "-X", packed_zip.string(), "-@"}, list.string()));
        std::size_t packed_files = 0;
        std::ifstream(count) >> packed_files;
        if (packed_files != files.size()) {
            std::fprintf(stderr, "archive_bench: Pack packed %zu of %zu files\n", packed_files, files.size());
            return 1;
        }
    }
    const double ours_size = static_cast<double>(fs::file_size(packed_ours));
    const double zip_size = static_cast<double>(fs::file_size(packed_zip));
    std::printf("UnPack of the corpus (%.1f MB zipped), median of %d interleaved runs:\n",
                static_cast<double>(fs::file_size(mixed)) / 1e6, kRuns);
    std::printf("  ours  %8.3f s\n  unzip %8.3f s\n", unpack_ours.Median(), unpack_unzip.Median());
    std::printf("Pack of the corpus without folder names, median of %d interleaved runs:\n", kRuns);
    std::printf("  ours    %8.3f s  %12.0f bytes\n  zip -6  %8.3f s  %12.0f bytes\n\n", pack_ours.Median(), ours_size,
                pack_zip.Median(), zip_size);

    // The decoder alone: on mail text, and on the corpus's own bytes one file after another.
    const InflateFigures text = InflateStream("mail text", bench::MailCorpus(40u << 20, 7), dir);
    Bytes joined;
    for (const auto& f : files) {
        if (joined.size() >= (64u << 20))
            break;
        const Bytes b = ReadAll(corpus / f.path);
        joined.insert(joined.end(), b.begin(), b.end());
    }
    const InflateFigures mixed_stream = InflateStream("the corpus joined", joined, dir);
    const double inflate_speed = (text.zlib + mixed_stream.zlib) / (text.ours + mixed_stream.ours);

    std::string flat;
    if (flat_entries > 0) {
        std::printf("\n");
        char line[64];
        std::snprintf(line, sizeof line, ", flat UnPack ours/unzip %.2f (<= 2)", FlatRatio(flat_entries, dir, probe));
        flat = line;
    }
    fs::remove_all(dir);
    std::printf("\nratios: UnPack ours/unzip %.2f (<= 0.67), Pack ours/zip-6 time %.2f (<= 0.80) size %.4f (<= 1), "
                "inflate speed ours/zlib %.2f (>= 1)%s\n",
                unpack_ours.Median() / unpack_unzip.Median(), pack_ours.Median() / pack_zip.Median(),
                ours_size / zip_size, inflate_speed, flat.c_str());
    return 0;
}
