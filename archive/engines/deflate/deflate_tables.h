#pragma once
// Constants of the deflate encoder and the code tables of the Deflate format (RFC 1951) that every call
// shares: length and distance codes with their extra bits, and the fixed literal/length and distance codes.

#include <array>
#include <cstdint>

namespace archive::deflate {

// Sliding window: two halves of 32 KB; matches reach back at most kMaxDistance so that a match never
// needs bytes the next slide throws away.
constexpr unsigned kWindowHalf = 32768;
constexpr unsigned kWindowSize = 2 * kWindowHalf;
constexpr unsigned kWindowMask = kWindowHalf - 1;
constexpr unsigned kMinMatch = 3;
constexpr unsigned kMaxMatch = 258;
constexpr unsigned kMinLookahead = kMaxMatch + kMinMatch + 1;   // 262
constexpr unsigned kMaxDistance = kWindowHalf - kMinLookahead;  // 32,506
constexpr unsigned kTooFar = 4096;                              // a 3-byte match farther back costs too much

// Insertion hash: 15 bits, updated by 5-bit shifts, so three bytes make one hash value.
constexpr unsigned kHashBits = 15;
constexpr unsigned kHashSize = 1u << kHashBits;
constexpr unsigned kHashMask = kHashSize - 1;
constexpr unsigned kHashShift = 5;

// Items tallied per block before it must be flushed.
constexpr unsigned kLitBufSize = 32768;
constexpr unsigned kDistBufSize = 32768;

// Code alphabets.
constexpr unsigned kLiterals = 256;
constexpr unsigned kEndBlock = 256;
constexpr unsigned kLengthCodes = 29;
constexpr unsigned kLCodes = kLiterals + 1 + kLengthCodes;  // 286 codes used in dynamic blocks
constexpr unsigned kFixedLCodes = kLCodes + 2;              // 288 with the two fixed-only codes
constexpr unsigned kDCodes = 30;
constexpr unsigned kBLCodes = 19;
constexpr unsigned kHeapSize = 2 * kLCodes + 1;  // 573
constexpr unsigned kMaxBits = 15;
constexpr unsigned kMaxBLBits = 7;

// Bit-length codes that repeat: the previous length 3-6 times, a zero 3-10 times, a zero 11-138 times.
constexpr unsigned kRep3To6 = 16;
constexpr unsigned kRepZero3To10 = 17;
constexpr unsigned kRepZero11To138 = 18;

// Block types in the 3-bit block header (shifted left by one; the low bit is the last-block flag).
constexpr unsigned kStoredBlock = 0;
constexpr unsigned kFixedBlock = 1;
constexpr unsigned kDynamicBlock = 2;

constexpr std::array<std::uint8_t, kLengthCodes> kExtraLengthBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint8_t, kDCodes> kExtraDistanceBits = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::array<std::uint8_t, kBLCodes> kExtraBLBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
// The order in which the bit-length code lengths are sent.
constexpr std::array<std::uint8_t, kBLCodes> kBLOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

// A code and its length, the code already bit-reversed for sending least significant bit first.
struct FixedCode
{
    std::uint16_t code = 0;
    std::uint16_t len = 0;
};

struct DeflateTables
{
    std::array<std::uint8_t, 256> length_code{};            // match length - 3 -> length code - 257; 255 (258) -> 28
    std::array<std::uint16_t, kLengthCodes> base_length{};  // first length - 3 of each length code
    std::array<std::uint8_t, 512> dist_code{};              // distance - 1 below 256, else 256 + (distance - 1) / 128
    std::array<std::uint16_t, kDCodes> base_dist{};         // first distance - 1 of each distance code
    std::array<FixedCode, kFixedLCodes> fixed_ltree{};
    std::array<FixedCode, kDCodes> fixed_dtree{};
};

// Built once per process on first use and kept.
const DeflateTables& SharedDeflateTables();

// Distance code of a distance - 1.
inline unsigned DistanceCode(const DeflateTables& t, unsigned dist_minus_one)
{
    return dist_minus_one < 256 ? t.dist_code[dist_minus_one] : t.dist_code[256 + (dist_minus_one >> 7)];
}

// The low len bits of code in reverse order.
unsigned ReverseBits(unsigned code, unsigned len);

// Canonical codes from code lengths (RFC 1951, 3.2.2), bit-reversed; count[] is the number of codes of
// each length 0..kMaxBits. Entries with length 0 get no code.
template <class Entry>
void AssignCanonicalCodes(Entry* entries, int max_code, const std::uint16_t (&count)[kMaxBits + 1])
{
    std::uint16_t next[kMaxBits + 1] = {};
    unsigned code = 0;
    for (unsigned bits = 1; bits <= kMaxBits; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = static_cast<std::uint16_t>(code);
    }
    for (int n = 0; n <= max_code; ++n) {
        const unsigned len = entries[n].len;
        if (len != 0)
            entries[n].code = static_cast<std::uint16_t>(ReverseBits(next[len]++, len));
    }
}

}  // namespace archive::deflate
