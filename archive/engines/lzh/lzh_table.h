#pragma once
// Decoding tables of the LZH static-Huffman method: a first-level table indexed by the next table-bits bits, and
// a binary tree below its entries for the longer codes. A code set must fill its code space exactly.

#include <cstdint>
#include <vector>

#include "archive/engines/lzh/msb_bits.h"

namespace archive {

class LzhTable
{
public:
    // symbols: the number of codes; table_bits: the width of the first level.
    LzhTable(unsigned symbols, unsigned table_bits);

    // From the code lengths (0 for unused codes, at most 16): false when they do not fill the code space.
    bool Build(const std::uint8_t* lengths);
    // Every code decodes to one symbol and takes no bits.
    void Single(unsigned symbol);
    // The next symbol, its bits taken; Symbols() when the bits lead to no symbol.
    unsigned Decode(MsbBits& bits) const
    {
        const unsigned code16 = bits.Peek(16);
        unsigned s = m_table[code16 >> (16 - m_table_bits)];
        if (s >= m_symbols) {
            unsigned mask = 1u << (15 - m_table_bits);
            do {
                s = (code16 & mask) ? m_right[s] : m_left[s];
                mask >>= 1;
            } while (s >= m_symbols && mask != 0);
            if (s >= m_symbols)
                s = m_symbols;  // no leaf: reported by the caller as a bad symbol
        }
        bits.Drop(m_lengths[s]);
        return s;
    }
    unsigned Symbols() const { return m_symbols; }

private:
    unsigned m_symbols;
    unsigned m_table_bits;
    std::vector<std::uint16_t> m_table;
    std::vector<std::uint16_t> m_left;
    std::vector<std::uint16_t> m_right;
    std::vector<std::uint8_t> m_lengths;
};

}  // namespace archive
