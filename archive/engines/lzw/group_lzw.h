#pragma once
// The variable-width LZW of compress (.Z files) and of ARC's crunched (method 8) and squashed (method 9) data:
// codes from 9 bits up to a maximum, least significant bit first, read in groups of as many bytes as the code
// width; a change of width (or a clear) passes over the rest of the group. In block mode code 256 clears the
// table and the first free code is 257; without it the table is never cleared and codes start at 256.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "archive/engines/entry_io.h"

namespace archive {

struct GroupLzwParams
{
    unsigned max_bits = 16;  // 9 to 16
    bool block_mode = true;
};

enum class GroupLzwResult {
    Done,     // the data ended after a whole code
    Corrupt,  // a code that cannot stand where it does (reported by the caller)
    Cancelled,
};

namespace group_lzw {

constexpr unsigned kInitBits = 9;
constexpr unsigned kClear = 256;

// Codes of the current width, read a group at a time.
class CodeReader
{
public:
    explicit CodeReader(EntryInput& in) : m_in(in) {}
    // The next code, or false when the data has ended (a code that does not fit in what is left is no code).
    bool Next(unsigned bits, unsigned& code)
    {
        if (m_bit >= m_group_bits && !Load(bits))
            return false;
        if (m_bit + bits > m_group_bits)
            return false;
        const unsigned byte = m_bit >> 3;
        std::uint32_t w = m_group[byte];
        if (byte + 1 < 16)
            w |= static_cast<std::uint32_t>(m_group[byte + 1]) << 8;
        if (byte + 2 < 16)
            w |= static_cast<std::uint32_t>(m_group[byte + 2]) << 16;
        code = (w >> (m_bit & 7)) & ((1u << bits) - 1);
        m_bit += bits;
        return true;
    }
    // The rest of the group is passed over; the next code starts a new one.
    void NewGroup() { m_bit = m_group_bits; }

private:
    bool Load(unsigned bits)
    {
        unsigned n = 0;
        std::uint8_t b = 0;
        while (n < bits && m_in.Byte(b))
            m_group[n++] = b;
        for (unsigned i = n; i < sizeof m_group; ++i)
            m_group[i] = 0;
        m_bit = 0;
        m_group_bits = n * 8;
        return n > 0;
    }

    EntryInput& m_in;
    std::uint8_t m_group[16] = {};
    unsigned m_bit = 0;
    unsigned m_group_bits = 0;
};

}  // namespace group_lzw

// Decodes codes from in until its data ends; every byte goes to put (a ByteSink or a run-length stage).
template <class Put> GroupLzwResult DecodeGroupLzw(EntryInput& in, const GroupLzwParams& params, Put&& put)
{
    if (params.max_bits < group_lzw::kInitBits || params.max_bits > 16)
        return GroupLzwResult::Corrupt;
    const unsigned max_codes = 1u << params.max_bits;
    std::vector<std::uint16_t> prefix(max_codes, 0);
    std::vector<std::uint8_t> suffix(max_codes, 0);
    std::vector<std::uint8_t> stack(max_codes + 1);
    for (unsigned i = 0; i < 256; ++i)
        suffix[i] = static_cast<std::uint8_t>(i);
    const unsigned first_free = params.block_mode ? group_lzw::kClear + 1 : group_lzw::kClear;
    unsigned bits = group_lzw::kInitBits;
    unsigned max_code = (1u << bits) - 1;
    unsigned free_code = first_free;
    group_lzw::CodeReader reader(in);

    unsigned code = 0;
    if (!reader.Next(bits, code))
        return GroupLzwResult::Done;
    if (code >= 256)
        return GroupLzwResult::Corrupt;
    unsigned old_code = code;
    std::uint8_t fin = static_cast<std::uint8_t>(code);
    put(fin);
    for (;;) {
        if (in.Cancelled())
            return GroupLzwResult::Cancelled;
        // The width grows once the free code passes what the current one can say; a new group starts.
        if (free_code > max_code && bits < params.max_bits) {
            reader.NewGroup();
            ++bits;
            max_code = bits == params.max_bits ? max_codes : (1u << bits) - 1;
        }
        if (!reader.Next(bits, code))
            return GroupLzwResult::Done;
        if (code == group_lzw::kClear && params.block_mode) {
            std::fill(prefix.begin(), prefix.begin() + 256, 0);
            reader.NewGroup();
            bits = group_lzw::kInitBits;
            max_code = (1u << bits) - 1;
            free_code = group_lzw::kClear;
            if (!reader.Next(bits, code))
                return GroupLzwResult::Done;
        }
        const unsigned in_code = code;
        unsigned sp = 0;
        if (code >= free_code) {
            // The code being defined: the previous string and its own first byte.
            if (code > free_code)
                return GroupLzwResult::Corrupt;
            stack[sp++] = fin;
            code = old_code;
        }
        while (code >= 256) {
            if (sp >= max_codes)
                return GroupLzwResult::Corrupt;
            stack[sp++] = suffix[code];
            code = prefix[code];
        }
        fin = suffix[code];
        put(fin);
        while (sp > 0)
            put(stack[--sp]);
        if (free_code < max_codes) {
            prefix[free_code] = static_cast<std::uint16_t>(old_code);
            suffix[free_code] = fin;
            ++free_code;
        }
        old_code = in_code;
    }
}

}  // namespace archive
