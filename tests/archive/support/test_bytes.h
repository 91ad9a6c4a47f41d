#pragma once
// Bytes for the archive tests' writers and checks: text as bytes, random bytes from a seed, and little-endian
// fields appended.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace archivetest {

inline std::vector<std::uint8_t> TextBytes(const std::string& s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

inline std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> b(n);
    for (auto& c : b)
        c = static_cast<std::uint8_t>(rng());
    return b;
}

inline void PutLe16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutLe32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    PutLe16(b, v & 0xFFFF);
    PutLe16(b, v >> 16);
}

}  // namespace archivetest
