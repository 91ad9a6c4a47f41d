#include "archive/formats/lha/lh1_decoder.h"

#include <array>
#include <vector>

#include "archive/engines/entry_io.h"
#include "archive/engines/lzh/msb_bits.h"

namespace archive {

namespace {

constexpr unsigned kRing = 4096;
constexpr unsigned kMaxMatch = 60;
constexpr unsigned kThreshold = 2;
constexpr unsigned kSymbols = 256 - kThreshold + kMaxMatch;  // 314: literals and lengths 3 to 60
constexpr unsigned kNodes = 2 * kSymbols - 1;                // 627
constexpr unsigned kRoot = kNodes - 1;
constexpr unsigned kMaxFreq = 0x8000;

// The fixed code of the upper six position bits: 1 code of 3 bits, 3 of 4, 8 of 5, 12 of 6, 24 of 7, 16 of 8,
// as a table by the next eight bits (the symbol and the code's length).
struct PositionTable
{
    std::array<std::uint8_t, 256> code{};
    std::array<std::uint8_t, 256> length{};
    PositionTable()
    {
        static const unsigned kCounts[] = {1, 3, 8, 12, 24, 16};  // of the lengths 3 to 8
        unsigned symbol = 0;
        unsigned at = 0;
        for (unsigned len = 3; len <= 8; ++len) {
            for (unsigned n = 0; n < kCounts[len - 3]; ++n, ++symbol) {
                for (unsigned k = 0; k < (1u << (8 - len)); ++k, ++at) {
                    code[at] = static_cast<std::uint8_t>(symbol);
                    length[at] = static_cast<std::uint8_t>(len);
                }
            }
        }
    }
};

class AdaptiveTree
{
public:
    AdaptiveTree()
    {
        for (unsigned i = 0; i < kSymbols; ++i) {
            m_freq[i] = 1;
            m_son[i] = static_cast<std::uint16_t>(i + kNodes);
            m_parent[i + kNodes] = static_cast<std::uint16_t>(i);
        }
        for (unsigned i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
            m_freq[j] = static_cast<std::uint16_t>(m_freq[i] + m_freq[i + 1]);
            m_son[j] = static_cast<std::uint16_t>(i);
            m_parent[i] = m_parent[i + 1] = static_cast<std::uint16_t>(j);
        }
        m_freq[kNodes] = 0xFFFF;
        m_parent[kRoot] = 0;
    }

    unsigned Decode(MsbBits& bits)
    {
        unsigned c = m_son[kRoot];
        while (c < kNodes)
            c = m_son[c + bits.Get(1)];
        c -= kNodes;
        Update(c);
        return c;
    }

private:
    void Rebuild()
    {
        // The leaves with their counts halved (rounding up), then the tree built again.
        unsigned j = 0;
        for (unsigned i = 0; i < kNodes; ++i) {
            if (m_son[i] >= kNodes) {
                m_freq[j] = static_cast<std::uint16_t>((m_freq[i] + 1) / 2);
                m_son[j] = m_son[i];
                ++j;
            }
        }
        for (unsigned i = 0, k = kSymbols; k < kNodes; i += 2, ++k) {
            const unsigned f = m_freq[i] + m_freq[i + 1];
            unsigned at = k;
            while (at > 0 && f < m_freq[at - 1])
                --at;
            for (unsigned m = k; m > at; --m) {
                m_freq[m] = m_freq[m - 1];
                m_son[m] = m_son[m - 1];
            }
            m_freq[at] = static_cast<std::uint16_t>(f);
            m_son[at] = static_cast<std::uint16_t>(i);
        }
        for (unsigned i = 0; i < kNodes; ++i) {
            const unsigned k = m_son[i];
            if (k >= kNodes)
                m_parent[k] = static_cast<std::uint16_t>(i);
            else
                m_parent[k] = m_parent[k + 1] = static_cast<std::uint16_t>(i);
        }
    }

    void Update(unsigned symbol)
    {
        if (m_freq[kRoot] == kMaxFreq)
            Rebuild();
        unsigned c = m_parent[symbol + kNodes];
        do {
            const unsigned k = ++m_freq[c];
            unsigned l = c + 1;
            if (k > m_freq[l]) {
                // Swap the node with the last one of a lower count, so the counts stay in order.
                while (k > m_freq[++l]) {
                }
                --l;
                m_freq[c] = m_freq[l];
                m_freq[l] = static_cast<std::uint16_t>(k);
                const unsigned i = m_son[c];
                m_parent[i] = static_cast<std::uint16_t>(l);
                if (i < kNodes)
                    m_parent[i + 1] = static_cast<std::uint16_t>(l);
                const unsigned j = m_son[l];
                m_son[l] = static_cast<std::uint16_t>(i);
                m_parent[j] = static_cast<std::uint16_t>(c);
                if (j < kNodes)
                    m_parent[j + 1] = static_cast<std::uint16_t>(c);
                m_son[c] = static_cast<std::uint16_t>(j);
                c = l;
            }
            c = m_parent[c];
        } while (c != 0);
    }

    std::array<std::uint16_t, kNodes + 1> m_freq{};
    std::array<std::uint16_t, kNodes + kSymbols> m_parent{};
    std::array<std::uint16_t, kNodes> m_son{};
};

}  // namespace

void DecodeLh1(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
               const std::string& name)
{
    static const PositionTable positions;
    EntryInput in(extractor, input, false, name);
    EntryOutput out(extractor, output, record.unpacked_size, 16, name);
    ByteSink sink(out);
    MsbBits bits(in);
    AdaptiveTree tree;
    std::vector<std::uint8_t> ring(kRing, 0);
    for (unsigned i = 0; i < kRing - kMaxMatch; ++i)
        ring[i] = ' ';
    unsigned r = kRing - kMaxMatch;
    const std::uint64_t size = record.unpacked_size;
    std::uint64_t produced = 0;
    while (produced < size && !extractor.GetCancel()) {
        const unsigned c = tree.Decode(bits);
        if (c < 256) {
            sink.Put(static_cast<std::uint8_t>(c));
            ring[r] = static_cast<std::uint8_t>(c);
            r = (r + 1) & (kRing - 1);
            ++produced;
        } else {
            const unsigned first = bits.Get(8);
            const unsigned len = positions.length[first];
            const unsigned position =
                (positions.code[first] << 6) | (((first << (len - 2)) | bits.Get(len - 2)) & 0x3F);
            const unsigned length = c - 256 + kThreshold + 1;
            if (produced + length > size) {
                out.Fail(ArcMsg::BadBlock);
                break;
            }
            unsigned src = (r - position - 1) & (kRing - 1);
            for (unsigned k = 0; k < length; ++k) {
                const std::uint8_t b = ring[src];
                src = (src + 1) & (kRing - 1);
                sink.Put(b);
                ring[r] = b;
                r = (r + 1) & (kRing - 1);
            }
            produced += length;
        }
        if (bits.Overrun()) {
            in.Truncated();
            break;
        }
        if (out.Failed())
            break;
    }
    sink.Flush();
}

}  // namespace archive
