#pragma once
// Bits most significant first, as the LZH family (and ARJ's own method 4) packs them. The buffer looks ahead up
// to eight bytes; past the end of the entry's data it is filled with zero bits, and taking any of those marks an
// overrun, so a decoder can never produce output from input that is not there.

#include <cstdint>

#include "archive/engines/entry_io.h"

namespace archive {

class MsbBits
{
public:
    explicit MsbBits(EntryInput& in) : m_in(in) { Fill(); }

    // The next n bits (1 to 32) without taking them.
    unsigned Peek(unsigned n) const { return static_cast<unsigned>(m_buf >> (64 - n)); }
    void Drop(unsigned n)
    {
        m_buf <<= n;
        m_count -= static_cast<int>(n);
        if (m_count < m_pad)
            m_overrun = true;
        if (m_count < 32)
            Fill();
    }
    unsigned Get(unsigned n)
    {
        if (n == 0)
            return 0;
        const unsigned v = Peek(n);
        Drop(n);
        return v;
    }
    // Bits beyond the end of the data were taken.
    bool Overrun() const { return m_overrun; }

private:
    void Fill()
    {
        while (m_count <= 56) {
            std::uint8_t b = 0;
            if (m_pad > 0 || !m_in.Byte(b)) {
                b = 0;
                m_pad += 8;
            }
            m_buf |= static_cast<std::uint64_t>(b) << (56 - m_count);
            m_count += 8;
        }
    }

    EntryInput& m_in;
    std::uint64_t m_buf = 0;
    int m_count = 0;  // bits in m_buf, the padding included
    int m_pad = 0;    // zero bits put in after the data ended (the last m_pad of m_count)
    bool m_overrun = false;
};

}  // namespace archive
