#include "archive/engines/inflate/huff_table.h"

namespace archive {

namespace {

constexpr unsigned kMaxBits = 15;
constexpr unsigned kMaxSymbols = 288;
constexpr unsigned kMaxRootBits = 10;

unsigned Reverse(unsigned code, unsigned len)
{
    unsigned r = 0;
    for (unsigned i = 0; i < len; ++i) {
        r = (r << 1) | (code & 1);
        code >>= 1;
    }
    return r;
}

}  // namespace

HuffBuild BuildHuffTable(const std::uint8_t* lengths, unsigned n, unsigned simple, const std::uint16_t* base,
                         const std::uint8_t* extra, unsigned table_size, unsigned root_bits, HuffTableData& out)
{
    if (n > kMaxSymbols || root_bits > kMaxRootBits)
        return HuffBuild::OverSubscribed;
    unsigned count[kMaxBits + 1] = {};
    for (unsigned i = 0; i < n; ++i)
        ++count[lengths[i] <= kMaxBits ? lengths[i] : 0];
    count[0] = 0;
    int left = 1;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
        left <<= 1;
        left -= static_cast<int>(count[len]);
        if (left < 0)
            return HuffBuild::OverSubscribed;
    }
    unsigned next_code[kMaxBits + 2] = {};
    unsigned code = 0;
    for (unsigned len = 1; len <= kMaxBits; ++len) {
        code = (code + count[len - 1]) << 1;
        next_code[len] = code;
    }
    out.root_bits = root_bits;
    out.entries.assign(1u << root_bits, HuffEntry{99, static_cast<std::uint8_t>(root_bits), 0});

    auto entry_for = [&](unsigned sym, unsigned len) {
        HuffEntry e;
        e.bits = static_cast<std::uint8_t>(len);
        if (sym < simple) {
            e.exit = sym < 256 ? 16 : 15;
            e.value = static_cast<std::uint16_t>(sym);
        } else if (sym - simple < table_size) {
            e.exit = extra[sym - simple];
            e.value = base[sym - simple];
        } else {
            e.exit = 99;
        }
        return e;
    };

    // Codes longer than the first level: per first-level slot, the longest code decides the sub-table size.
    unsigned codes[kMaxSymbols] = {};
    std::uint8_t sub_bits[1u << kMaxRootBits] = {};
    const unsigned slots = 1u << root_bits;
    for (unsigned sym = 0; sym < n; ++sym) {
        const unsigned len = lengths[sym];
        if (len == 0 || len > kMaxBits)
            continue;
        codes[sym] = Reverse(next_code[len]++, len);
        if (len > root_bits) {
            std::uint8_t& s = sub_bits[codes[sym] & (slots - 1)];
            if (len - root_bits > s)
                s = static_cast<std::uint8_t>(len - root_bits);
        }
    }
    for (unsigned slot = 0; slot < slots; ++slot) {
        if (sub_bits[slot] == 0)
            continue;
        const std::size_t offset = out.entries.size();
        out.entries.resize(offset + (1u << sub_bits[slot]),
                           HuffEntry{99, static_cast<std::uint8_t>(root_bits + sub_bits[slot]), 0});
        out.entries[slot] = HuffEntry{static_cast<std::uint8_t>(16 + sub_bits[slot]),
                                      static_cast<std::uint8_t>(root_bits), static_cast<std::uint16_t>(offset)};
    }
    for (unsigned sym = 0; sym < n; ++sym) {
        const unsigned len = lengths[sym];
        if (len == 0 || len > kMaxBits)
            continue;
        const HuffEntry e = entry_for(sym, len);
        if (len <= root_bits) {
            for (unsigned i = codes[sym]; i < (1u << root_bits); i += 1u << len)
                out.entries[i] = e;
        } else {
            const unsigned slot = codes[sym] & ((1u << root_bits) - 1);
            const HuffEntry& link = out.entries[slot];
            const unsigned sb = link.exit - 16u;
            const unsigned high = codes[sym] >> root_bits;
            for (unsigned i = high; i < (1u << sb); i += 1u << (len - root_bits))
                out.entries[link.value + i] = e;
        }
    }
    return left > 0 ? HuffBuild::Incomplete : HuffBuild::Complete;
}

}  // namespace archive
