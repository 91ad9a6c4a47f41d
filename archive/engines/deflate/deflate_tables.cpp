#include "archive/engines/deflate/deflate_tables.h"

namespace archive::deflate {

unsigned ReverseBits(unsigned code, unsigned len)
{
    unsigned result = 0;
    for (unsigned i = 0; i < len; ++i) {
        result = (result << 1) | (code & 1);
        code >>= 1;
    }
    return result;
}

namespace {

DeflateTables BuildTables()
{
    DeflateTables t;

    // Lengths 3..258: each length code covers 2^extra lengths; 258 has a code of its own (285).
    unsigned length = 0;
    for (unsigned code = 0; code < kLengthCodes - 1; ++code) {
        t.base_length[code] = static_cast<std::uint16_t>(length);
        for (unsigned n = 0; n < (1u << kExtraLengthBits[code]); ++n)
            t.length_code[length++] = static_cast<std::uint8_t>(code);
    }
    t.length_code[255] = kLengthCodes - 1;
    t.base_length[kLengthCodes - 1] = 255;

    // Distances 1..256 directly, 257..32768 in steps of 128.
    unsigned dist = 0;
    for (unsigned code = 0; code < 16; ++code) {
        t.base_dist[code] = static_cast<std::uint16_t>(dist);
        for (unsigned n = 0; n < (1u << kExtraDistanceBits[code]); ++n)
            t.dist_code[dist++] = static_cast<std::uint8_t>(code);
    }
    dist >>= 7;
    for (unsigned code = 16; code < kDCodes; ++code) {
        t.base_dist[code] = static_cast<std::uint16_t>(dist << 7);
        for (unsigned n = 0; n < (1u << (kExtraDistanceBits[code] - 7)); ++n)
            t.dist_code[256 + dist++] = static_cast<std::uint8_t>(code);
    }

    // Fixed literal/length codes: 0-143 8 bits, 144-255 9, 256-279 7, 280-287 8.
    std::uint16_t count[kMaxBits + 1] = {};
    for (unsigned n = 0; n < kFixedLCodes; ++n) {
        const unsigned len = n < 144 ? 8 : n < 256 ? 9 : n < 280 ? 7 : 8;
        t.fixed_ltree[n].len = static_cast<std::uint16_t>(len);
        ++count[len];
    }
    AssignCanonicalCodes(t.fixed_ltree.data(), kFixedLCodes - 1, count);

    // Fixed distance codes: 5 bits each.
    for (unsigned n = 0; n < kDCodes; ++n) {
        t.fixed_dtree[n].len = 5;
        t.fixed_dtree[n].code = static_cast<std::uint16_t>(ReverseBits(n, 5));
    }
    return t;
}

}  // namespace

const DeflateTables& SharedDeflateTables()
{
    static const DeflateTables tables = BuildTables();
    return tables;
}

}  // namespace archive::deflate
