#pragma once
// The driver of the BBS's fuzz entries when no fuzzing engine runs them: the seeds, then argv[1] rounds
// (default 2000) of the shared mutations of them.

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/archive/fuzz/mutate.h"

namespace bbsfuzz {

template <class Target> int RunDriver(int argc, char** argv, const std::vector<std::string>& texts, Target target)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const std::string& t : texts)
        seeds.emplace_back(t.begin(), t.end());
    std::mt19937 rng(20261227);
    for (const auto& seed : seeds)
        target(seed.data(), seed.size());
    for (int i = 0; i < rounds; ++i) {
        const std::vector<std::uint8_t> m = fuzzsupport::Mutate(seeds[rng() % seeds.size()], rng);
        target(m.data(), m.size());
    }
    return 0;
}

}  // namespace bbsfuzz
