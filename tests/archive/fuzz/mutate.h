#pragma once
// The mutations the fuzz drivers make of their seeds when no fuzzing engine runs them: cut short, a few bits
// flipped, bytes replaced by random ones or by 0xFF.

#include <cstdint>
#include <random>
#include <vector>

namespace fuzzsupport {

inline std::vector<std::uint8_t> Mutate(const std::vector<std::uint8_t>& seed, std::mt19937& rng)
{
    std::vector<std::uint8_t> m = seed;
    const unsigned kind = rng() % 4;
    if (kind == 0 && !m.empty()) {
        m.resize(rng() % m.size());
        return m;
    }
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int f = 0; f < flips && !m.empty(); ++f) {
        std::uint8_t& b = m[rng() % m.size()];
        b = kind == 1   ? static_cast<std::uint8_t>(b ^ (1u << (rng() % 8)))
            : kind == 2 ? static_cast<std::uint8_t>(rng())
                        : 0xFF;
    }
    return m;
}

}  // namespace fuzzsupport
