#pragma once
// Lookup tables of the deflate decoder. An entry holds an exit code, a bit count and a value:
//   exit 16  literal byte (value)            exit 15  end of block
//   exit 99  invalid code                    exit < 15 length or distance base (value) with that many extra bits
//   exit > 16 a sub-table at offset value, indexed by (exit - 16) further bits
// First-level widths: fixed 9 (literal/length, so no second level) and 5 (distance); dynamic 10 and 8; code
// lengths 7.

#include <cstdint>
#include <vector>

namespace archive {

struct HuffEntry
{
    std::uint8_t exit = 99;
    std::uint8_t bits = 0;
    std::uint16_t value = 0;
};

enum class HuffBuild { Complete, Incomplete, OverSubscribed };

struct HuffTableData
{
    unsigned root_bits = 0;
    std::vector<HuffEntry> entries;  // first level, then the sub-tables
};

// lengths[n]; symbols below `simple` are literals (below 256) or the end code; the others take base and
// extra from the tables (shifted by `simple`); a symbol past the tables is an invalid code.
HuffBuild BuildHuffTable(const std::uint8_t* lengths, unsigned n, unsigned simple, const std::uint16_t* base,
                         const std::uint8_t* extra, unsigned table_size, unsigned root_bits, HuffTableData& out);

}  // namespace archive
