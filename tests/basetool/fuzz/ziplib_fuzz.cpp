// Fuzz entry of the tool's ZIP library: any bytes as an archive, loaded by the zip kit, every entry tested,
// extracted with its path into a fresh folder and into memory; nothing may appear outside that folder and no
// temporary file may stay behind. Built for libFuzzer with clang (VESK_FUZZ=ON); otherwise main() below runs
// the seeds and mutations of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "basetool/ziplib/zip_kit.h"
#include "tests/archive/fuzz/mutate.h"
#include "tests/archive/support/legacy_zip_writer.h"

namespace fs = std::filesystem;
using namespace basetool::ziplib;

namespace {

const fs::path& Box()
{
    static const fs::path box = [] {
        // Each input creates and removes a few files: on a memory file system when there is one.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        return base / ("vesk-ziplib-fuzz-" + std::to_string(getpid()));
    }();
    return box;
}

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "ziplib_fuzz: %s\n", what);
        std::abort();
    }
}

void Try(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception&) {
        // Every failure of the library is an exception of its own or of the run-time: reported, not a crash.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The folder lives for one input, so no run leaves it behind, however it ends.
    const fs::path archive = Box() / "in.zip";
    const fs::path target = Box() / "out" / "deeper";
    fs::create_directories(target);
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The last parts of the entries' names: a file of such a name is an entry's, whatever it is called.
    std::set<std::string> entry_names;
    {
        TQbZipKit kit;
        kit.SetBaseDirectory(target.string());
        kit.SetExtractOptions({TQbExtractOption::eoCreateDirs, TQbExtractOption::eoRestorePath});
        kit.SetPassword("pw");
        Try([&] { kit.SetFileName(archive.string()); });
        if (TQbArchive* a = kit.Archive()) {
            for (std::int32_t i = 0; i < a->Count(); ++i) {
                const std::string name = a->Item(i)->GetFileName();
                entry_names.insert(name.substr(name.find_last_of("/\\") + 1));
                Try([&] { a->TestItemAt(i); });
            }
            Try([&] { (void)kit.ExtractFiles("*.*"); });
            if (a->Count() > 0) {
                TMemoryStream memory;
                Try([&] { (void)kit.ExtractToStream(a->Item(0)->GetFileName(), memory); });
            }
        }
        Try([&] { kit.CloseArchive(); });
    }
    for (const auto& e : fs::directory_iterator(Box()))
        Check(e.path().filename() == "in.zip" || e.path().filename() == "out", "a file outside the target");
    for (const auto& e : fs::directory_iterator(Box() / "out"))
        Check(e.path().filename() == "deeper", "a file beside the target");
    // Temporary files are "VMS", four hex digits and ".tmp".
    for (const auto& e : fs::recursive_directory_iterator(target)) {
        const std::string leaf = e.path().filename().string();
        const bool temporary = leaf.size() == 11 && leaf.rfind("VMS", 0) == 0 && leaf.substr(7) == ".tmp";
        Check(!temporary || entry_names.count(leaf) != 0, "a temporary file was left");
    }
    std::error_code ec;
    fs::remove_all(Box(), ec);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // Seeds: the corpus folders given, plus archives of the test-only writer (stored, shrunk, reduced). By hand:
    // ziplib_fuzz <corpus>... <mutations>.
    std::vector<std::vector<std::uint8_t>> seeds;
    int rounds = 100;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            rounds = std::atoi(argv[i]);
            continue;
        }
        for (const auto& e : fs::directory_iterator(argv[i])) {
            const std::string ext = e.path().extension().string();
            if (ext != ".zip" && ext != ".exe")
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    const std::string text = "AREA:NET\r\nHello, this is a test packet with some words words words.\r\n";
    const std::vector<std::uint8_t> plain(text.begin(), text.end());
    for (std::uint16_t method : {0, 1, 2, 5}) {
        archivetest::ZipTestEntry e;
        e.name = method == 0 ? "dir/A.PKT" : "A.PKT";
        e.method = method;
        e.plain = plain;
        e.packed = method == 0   ? plain
                   : method == 1 ? archivetest::ShrinkEncode(plain)
                                 : archivetest::ReduceEncode(plain, method - 1);
        seeds.push_back(archivetest::WriteTestZip({e}));
    }
    std::mt19937 rng(54321);
    long runs = 0;
    for (const auto& seed : seeds) {
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        ++runs;
        for (int r = 0; r < rounds; ++r) {
            const std::vector<std::uint8_t> m = fuzzsupport::Mutate(seed, rng);
            LLVMFuzzerTestOneInput(m.data(), m.size());
            ++runs;
        }
    }
    std::printf("ziplib_fuzz: %ld inputs\n", runs);
    return 0;
}
#endif
