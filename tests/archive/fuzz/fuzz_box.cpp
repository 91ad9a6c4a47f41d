#include "tests/archive/fuzz/fuzz_box.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

#include "archive/export/guarded.h"
#include "archive/export/unpack_call.h"

namespace fs = std::filesystem;

namespace fuzzbox {

namespace {

const fs::path& Box()
{
    static const fs::path box = [] {
        // Each input creates and removes a few files: on a memory file system when there is one.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        fs::path p = base / ("vesk-unpack-fuzz-" + std::to_string(getpid()));
        fs::create_directories(p);
        return p;
    }();
    return box;
}

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "unpack fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

void UnpackOne(const std::uint8_t* data, std::size_t size, bool listing)
{
    const fs::path archive = Box() / "in.zip";
    const fs::path target = Box() / "out" / "deeper";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const fs::path list = target / "list.txt";
    const std::int32_t result = archive::Guarded([&] {
        return archive::ExportState::Instance().UnPack(archive.c_str(), target.c_str(), "pw",
                                                       listing ? list.c_str() : nullptr, "*", "N");
    });
    (void)result;
    for (const auto& e : fs::directory_iterator(Box()))
        Check(e.path().filename() == "in.zip" || e.path().filename() == "out", "a file outside the target");
    for (const auto& e : fs::directory_iterator(Box() / "out"))
        Check(e.path().filename() == "deeper", "a file beside the target");
    std::error_code ec;
    if (fs::exists(target)) {
        for (const auto& e : fs::recursive_directory_iterator(target, ec))
            Check(e.path().filename().string().rfind(".vesk", 0) != 0, "a temporary file left in the target");
    }
    fs::remove_all(Box() / "out", ec);
}

long RunSeeds(const std::vector<std::vector<std::uint8_t>>& seeds, int rounds, unsigned seed, OneInput one)
{
    std::mt19937 rng(seed);
    long runs = 0;
    for (const auto& s : seeds) {
        one(s.data(), s.size());
        ++runs;
        for (int r = 0; r < rounds; ++r) {
            std::vector<std::uint8_t> m = s;
            const unsigned kind = rng() % 4;
            if (kind == 0 && !m.empty()) {
                m.resize(rng() % m.size());  // cut short
            } else {
                const int flips = 1 + static_cast<int>(rng() % 8);
                for (int f = 0; f < flips && !m.empty(); ++f) {
                    std::uint8_t& b = m[rng() % m.size()];
                    b = kind == 1   ? static_cast<std::uint8_t>(b ^ (1u << (rng() % 8)))
                        : kind == 2 ? static_cast<std::uint8_t>(rng())
                                    : 0xFF;
                }
            }
            one(m.data(), m.size());
            ++runs;
        }
    }
    std::error_code ec;
    fs::remove_all(Box(), ec);
    return runs;
}

std::vector<std::vector<std::uint8_t>> ReadSeeds(const std::string& folder, const std::vector<std::string>& extensions)
{
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        const bool wanted = extensions.empty()
                                ? ext != ".md"
                                : std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
        if (!wanted)
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

}  // namespace fuzzbox
