#include "tests/support/fuzz_driver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace testsupport {

const std::filesystem::path& FuzzBox(const std::string& name)
{
    namespace fs = std::filesystem;
    static const fs::path box = [&] {
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        fs::path p = base / (name + "-" + std::to_string(getpid()));
        fs::create_directories(p);
        return p;
    }();
    return box;
}

std::vector<FuzzInput> ReadFuzzSeeds(const std::string& folder, const std::vector<std::string>& extensions)
{
    std::vector<FuzzInput> seeds;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        bool wanted = false;
        for (const std::string& x : extensions)
            wanted = wanted || x == ext;
        if (!wanted)
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

long RunFuzzMutations(const std::vector<FuzzInput>& seeds, int rounds, unsigned seed,
                      const std::function<void(const std::uint8_t*, std::size_t)>& entry)
{
    std::mt19937 rng(seed);
    long runs = 0;
    for (const FuzzInput& s : seeds) {
        entry(s.data(), s.size());
        ++runs;
        for (int r = 0; r < rounds; ++r) {
            FuzzInput m = s;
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
            entry(m.data(), m.size());
            ++runs;
        }
    }
    return runs;
}

}  // namespace testsupport
