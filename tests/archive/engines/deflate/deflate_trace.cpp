#include "deflate_trace.h"

#include <array>

namespace archive_test {

namespace {

struct Failure
{
    std::string what;
};

class Bits
{
public:
    explicit Bits(const std::vector<std::uint8_t>& s) : m_s(s) {}
    unsigned Get(unsigned n)
    {
        unsigned v = 0;
        for (unsigned i = 0; i < n; ++i) {
            if (m_pos >= m_s.size() * 8)
                throw Failure{"stream ends early"};
            v |= ((m_s[m_pos / 8] >> (m_pos % 8)) & 1u) << i;
            ++m_pos;
        }
        return v;
    }
    void Align() { m_pos = (m_pos + 7) / 8 * 8; }
    std::size_t BytePos() const { return (m_pos + 7) / 8; }

private:
    const std::vector<std::uint8_t>& m_s;
    std::size_t m_pos = 0;
};

// A canonical code given by its lengths, decoded one bit at a time.
class Code
{
public:
    explicit Code(const std::vector<unsigned>& lengths)
    {
        for (unsigned len : lengths) {
            if (len > 15)
                throw Failure{"code length above 15"};
            ++m_count[len];
        }
        m_count[0] = 0;
        std::array<unsigned, 16> offs{};
        for (unsigned len = 1; len < 15; ++len)
            offs[len + 1] = offs[len] + m_count[len];
        m_symbols.resize(lengths.size());
        for (unsigned s = 0; s < lengths.size(); ++s)
            if (lengths[s] != 0)
                m_symbols[offs[lengths[s]]++] = s;
    }
    unsigned Decode(Bits& in) const
    {
        int code = 0;
        int first = 0;
        int index = 0;
        for (unsigned len = 1; len < 16; ++len) {
            code |= static_cast<int>(in.Get(1));
            const int count = static_cast<int>(m_count[len]);
            if (code - count < first)
                return m_symbols[static_cast<unsigned>(index + code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw Failure{"no such code"};
    }

private:
    std::array<unsigned, 16> m_count{};
    std::vector<unsigned> m_symbols;
};

const unsigned kLenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const unsigned kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const unsigned kDistBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const unsigned kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Inflate(Bits& in, const Code& lit, const Code& dist, DeflateTrace& t)
{
    for (;;) {
        unsigned sym = lit.Decode(in);
        if (sym < 256) {
            t.data.push_back(static_cast<std::uint8_t>(sym));
            continue;
        }
        if (sym == 256)
            return;
        sym -= 257;
        if (sym >= 29)
            throw Failure{"bad length code"};
        const unsigned len = kLenBase[sym] + in.Get(kLenExtra[sym]);
        const unsigned dsym = dist.Decode(in);
        if (dsym >= 30)
            throw Failure{"bad distance code"};
        const unsigned d = kDistBase[dsym] + in.Get(kDistExtra[dsym]);
        if (d > t.data.size())
            throw Failure{"distance before the start"};
        if (d > t.max_distance)
            t.max_distance = d;
        for (unsigned i = 0; i < len; ++i)
            t.data.push_back(t.data[t.data.size() - d]);
    }
}

}  // namespace

DeflateTrace TraceDeflate(const std::vector<std::uint8_t>& stream)
{
    DeflateTrace t;
    Bits in(stream);
    try {
        unsigned last = 0;
        do {
            last = in.Get(1);
            const unsigned type = in.Get(2);
            if (type == 0) {
                t.blocks.push_back(BlockKind::Stored);
                in.Align();
                const unsigned len = in.Get(16);
                const unsigned nlen = in.Get(16);
                if ((len ^ 0xFFFF) != nlen)
                    throw Failure{"stored length and its complement differ"};
                for (unsigned i = 0; i < len; ++i)
                    t.data.push_back(static_cast<std::uint8_t>(in.Get(8)));
            } else if (type == 1) {
                t.blocks.push_back(BlockKind::Fixed);
                std::vector<unsigned> l(288), d(30, 5);
                for (unsigned i = 0; i < 288; ++i)
                    l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
                Inflate(in, Code(l), Code(d), t);
            } else if (type == 2) {
                t.blocks.push_back(BlockKind::Dynamic);
                const unsigned hlit = in.Get(5) + 257;
                const unsigned hdist = in.Get(5) + 1;
                const unsigned hclen = in.Get(4) + 4;
                static const unsigned order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
                std::vector<unsigned> cl(19, 0);
                for (unsigned i = 0; i < hclen; ++i)
                    cl[order[i]] = in.Get(3);
                const Code clc(cl);
                std::vector<unsigned> lens;
                while (lens.size() < hlit + hdist) {
                    const unsigned sym = clc.Decode(in);
                    if (sym < 16) {
                        lens.push_back(sym);
                    } else if (sym == 16) {
                        if (lens.empty())
                            throw Failure{"repeat with no previous length"};
                        const unsigned prev = lens.back();
                        for (unsigned n = 3 + in.Get(2); n > 0; --n)
                            lens.push_back(prev);
                    } else {
                        for (unsigned n = (sym == 17 ? 3 + in.Get(3) : 11 + in.Get(7)); n > 0; --n)
                            lens.push_back(0);
                    }
                }
                if (lens.size() != hlit + hdist)
                    throw Failure{"code lengths run past the counts"};
                if (lens[256] == 0)
                    throw Failure{"no end-of-block code"};
                Inflate(in, Code({lens.begin(), lens.begin() + hlit}), Code({lens.begin() + hlit, lens.end()}), t);
            } else {
                throw Failure{"block type 3"};
            }
        } while (last == 0);
        t.consumed = in.BytePos();
        t.ok = true;
    } catch (const Failure& f) {
        t.error = f.what;
    }
    return t;
}

}  // namespace archive_test
