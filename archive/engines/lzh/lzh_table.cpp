#include "archive/engines/lzh/lzh_table.h"

#include <algorithm>

namespace archive {

namespace {

constexpr unsigned kMaxCodeLength = 16;

}  // namespace

LzhTable::LzhTable(unsigned symbols, unsigned table_bits)
    : m_symbols(symbols), m_table_bits(table_bits), m_table(1u << table_bits, 0), m_left(2 * symbols, 0),
      m_right(2 * symbols, 0), m_lengths(symbols + 1, 0)
{
}

void LzhTable::Single(unsigned symbol)
{
    std::fill(m_lengths.begin(), m_lengths.end(), 0);
    std::fill(m_table.begin(), m_table.end(), static_cast<std::uint16_t>(symbol));
}

bool LzhTable::Build(const std::uint8_t* lengths)
{
    std::uint32_t count[kMaxCodeLength + 1] = {};
    for (unsigned i = 0; i < m_symbols; ++i) {
        if (lengths[i] > kMaxCodeLength)
            return false;
        ++count[lengths[i]];
    }
    // The first code of each length, in the 16-bit code space.
    std::uint32_t start[kMaxCodeLength + 2] = {};
    for (unsigned i = 1; i <= kMaxCodeLength; ++i)
        start[i + 1] = start[i] + (count[i] << (kMaxCodeLength - i));
    if (start[kMaxCodeLength + 1] != (1u << kMaxCodeLength))
        return false;
    std::copy(lengths, lengths + m_symbols, m_lengths.begin());
    const unsigned jut = kMaxCodeLength - m_table_bits;
    std::uint32_t weight[kMaxCodeLength + 1] = {};
    for (unsigned i = 1; i <= m_table_bits; ++i) {
        start[i] >>= jut;
        weight[i] = 1u << (m_table_bits - i);
    }
    for (unsigned i = m_table_bits + 1; i <= kMaxCodeLength; ++i)
        weight[i] = 1u << (kMaxCodeLength - i);
    // The entries the short codes leave free are the roots of the trees of the long ones.
    for (std::uint32_t i = start[m_table_bits + 1] >> jut; i < (1u << m_table_bits); ++i)
        m_table[i] = 0;
    unsigned avail = m_symbols;
    const std::uint32_t mask = 1u << (15 - m_table_bits);
    for (unsigned ch = 0; ch < m_symbols; ++ch) {
        const unsigned len = lengths[ch];
        if (len == 0)
            continue;
        const std::uint32_t next = start[len] + weight[len];
        if (len <= m_table_bits) {
            for (std::uint32_t i = start[len]; i < next; ++i)
                m_table[i] = static_cast<std::uint16_t>(ch);
        } else {
            std::uint32_t k = start[len];
            std::uint16_t* p = &m_table[k >> jut];
            for (unsigned i = len - m_table_bits; i > 0; --i) {
                if (*p == 0) {
                    if (avail >= m_left.size())
                        return false;
                    m_left[avail] = m_right[avail] = 0;
                    *p = static_cast<std::uint16_t>(avail++);
                }
                p = (k & mask) ? &m_right[*p] : &m_left[*p];
                k <<= 1;
            }
            *p = static_cast<std::uint16_t>(ch);
        }
        start[len] = next;
    }
    return true;
}

}  // namespace archive
