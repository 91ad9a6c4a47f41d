#pragma once
// The driver of a fuzz entry built without libFuzzer: each seed file of the corpus folder once, then a fixed
// number of rounds that each take a seed and change, cut, repeat or widen a few of its bytes. Usage of such a
// program: ROUNDS CORPUS_FOLDER.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzdriver {

// rounds mutations over the seeds; special: bytes the format gives a meaning, inserted now and then.
template <class Target>
void RunMutations(int rounds, const std::vector<std::string>& seeds, std::string_view special, Target target)
{
    std::mt19937 rng(20261227);
    for (const std::string& s : seeds)
        target(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    for (int i = 0; i < rounds && !seeds.empty(); ++i) {
        std::string b = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 5) {
            case 0: b[rng() % b.size()] = static_cast<char>(rng()); break;
            case 1: b.resize(rng() % b.size()); break;
            case 2: b.insert(rng() % b.size(), 1, special[rng() % special.size()]); break;
            case 3: b.insert(rng() % b.size(), b.substr(rng() % b.size(), 64)); break;
            default: b[rng() % b.size()] = "0123456789ABCDEF"[rng() % 16]; break;
            }
        }
        target(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
}

template <class Target> int RunCorpusDriver(int argc, char** argv, std::string_view special, Target target)
{
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " ROUNDS CORPUS_FOLDER\n";
        return 2;
    }
    std::vector<std::string> seeds;
    for (const auto& e : std::filesystem::directory_iterator(argv[2])) {
        if (!e.is_regular_file() || e.path().filename() == "README.md")
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (seeds.empty()) {
        std::cerr << argv[0] << ": no seeds in " << argv[2] << "\n";
        return 2;
    }
    RunMutations(std::atoi(argv[1]), seeds, special, target);
    return 0;
}

}  // namespace fuzzdriver
