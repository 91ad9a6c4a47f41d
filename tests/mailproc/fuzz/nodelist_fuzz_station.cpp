#include "tests/mailproc/fuzz/nodelist_fuzz_station.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"

namespace nlfuzz {

namespace fs = std::filesystem;

const std::string& NodelistDir()
{
    static const std::string dir = [] {
        std::string base = (fs::temp_directory_path() / "vesk-nlfuzz-XXXXXX").string();
        if (!mkdtemp(base.data()))
            std::abort();
        static const std::string folder = base;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        });
        const std::string nodelist = base + "/Nodelist";
        fs::create_directories(nodelist);
        WriteBytes(base + "/vesk.ini", "[Common]\nBasePath=" + base + "\nNodelistPath=" + nodelist + "\n");
        core::SetProfileFileName(base + "/vesk.ini");
        core::LoadBasePaths(base);
        return nodelist;
    }();
    return dir;
}

void WriteBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitParts(std::string_view input, std::size_t parts)
{
    std::vector<std::string> out;
    while (out.size() + 1 < parts) {
        const std::size_t at = input.find("\n--\n");
        if (at == std::string_view::npos)
            break;
        out.emplace_back(input.substr(0, at));
        input.remove_prefix(at + 4);
    }
    out.emplace_back(input);
    out.resize(parts);
    return out;
}

int RunDriver(int argc, char** argv, const std::vector<std::string>& seeds, Entry entry)
{
    if (argc > 2 && std::string_view(argv[1]) == "--write-seeds") {
        for (std::size_t i = 0; i < seeds.size(); ++i)
            WriteBytes(std::string(argv[2]) + "/seed" + std::to_string(i + 1) + ".bin", seeds[i]);
        return 0;
    }
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::mt19937 rng(20261227);
    for (const std::string& seed : seeds)
        entry(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char pieces[] = {'\r', '\n', ',', ':', '/', '.', '\x1a', '\0', '-'};
    for (int i = 0; i < rounds; ++i) {
        std::string b = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 4) {
            case 0: b[rng() % b.size()] = static_cast<char>(rng()); break;
            case 1: b.resize(rng() % b.size()); break;
            case 2: b.insert(b.begin() + static_cast<long>(rng() % b.size()), pieces[rng() % sizeof pieces]); break;
            default: b.insert(rng() % b.size(), b.substr(rng() % b.size(), rng() % 64)); break;
            }
        }
        entry(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
    return 0;
}

}  // namespace nlfuzz
