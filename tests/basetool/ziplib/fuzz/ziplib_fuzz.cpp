// Fuzz entry of the tool's ZIP library: any bytes as an archive, loaded by the zip kit, every entry tested,
// extracted with its path into a fresh folder and into memory; nothing may appear outside that folder and no
// temporary file may stay behind. Built for libFuzzer with clang (VESK_FUZZ=ON); otherwise main() below runs
// the seeds and mutations of them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "basetool/ziplib/zip_kit.h"
#include "tests/archive/support/legacy_zip_writer.h"
#include "tests/support/fuzz_driver.h"

namespace fs = std::filesystem;
using namespace basetool::ziplib;

namespace {

const fs::path& Box()
{
    return testsupport::FuzzBox("vesk-ziplib-fuzz");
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
    fs::remove_all(Box() / "out", ec);
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    // Seeds: the corpus folders given, plus archives of the test-only writer (stored, shrunk, reduced) and of
    // the zip kit itself (deflated, encrypted, with a comment).
    std::vector<testsupport::FuzzInput> seeds;
    int rounds = 100;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            rounds = std::atoi(argv[i]);
            continue;
        }
        for (auto& seed : testsupport::ReadFuzzSeeds(argv[i], {".zip", ".exe"}))
            seeds.push_back(std::move(seed));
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
    for (const char* password : {"", "pw"}) {
        const fs::path made = Box() / "made.zip";
        fs::remove(made);
        TQbZipKit kit;
        kit.SetPassword(password);
        kit.SetFileName(made.string());
        TMemoryStream s;
        for (int i = 0; i < 200; ++i)
            s.WriteBuffer(text.data(), text.size());
        kit.AddFromStream("sub/mail.txt", s);
        kit.SetArchiveComment("seed");
        kit.CloseArchive();
        std::ifstream in(made, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        fs::remove(made);
    }
    const long runs = testsupport::RunFuzzMutations(seeds, rounds, 54321, LLVMFuzzerTestOneInput);
    std::error_code ec;
    fs::remove_all(Box(), ec);
    std::printf("ziplib_fuzz: %ld inputs\n", runs);
    return 0;
}
#endif
