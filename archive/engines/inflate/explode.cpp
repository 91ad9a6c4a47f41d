// Implode decoding (method 6): two or three Shannon-Fano trees, a 4 KB or 8 KB sliding window.
#include "archive/engines/inflate/entry_decoder.h"

#include <vector>

namespace archive {

namespace {

// A tree as an array of nodes with two links each (bit 0, bit 1; -1 empty). A link not above the leaf limit
// is a symbol; a larger one is an inner node. Inner nodes are handed out downward from below the root.
struct SfTree
{
    SfTree(int symbols, int nodes)
        : leaf_limit(symbols - 1), root(nodes - 1), next_inner(nodes - 2), links(nodes * 2, -1)
    {
    }
    int leaf_limit;
    int root;
    int next_inner;
    std::vector<int> links;
};

enum class TreeResult { Ok, Ambiguous, Bad };

}  // namespace

void EntryDecoder::Explode()
{
    const bool big_window = (m_job.flags & 2) != 0;
    const bool literal_tree = (m_job.flags & 4) != 0;
    const unsigned window_size = big_window ? 8192 : 4096;
    const unsigned low_bits = big_window ? 7 : 6;
    const unsigned min_match = literal_tree ? 3 : 2;

    // One tree from its compressed description: a count byte, then (bit length - 1, repeat - 1) nibbles.
    auto read_tree = [&](SfTree& tree, int symbols) -> TreeResult {
        std::uint8_t count_byte = 0;
        if (!NextByte(count_byte))
            return TreeResult::Bad;
        std::vector<std::pair<int, int>> pairs;  // (bit length, symbol)
        for (int i = 0; i <= count_byte; ++i) {
            std::uint8_t b = 0;
            if (!NextByte(b))
                return TreeResult::Bad;
            const int len = (b & 0x0F) + 1;
            const int repeat = (b >> 4) + 1;
            for (int k = 0; k < repeat; ++k) {
                if (static_cast<int>(pairs.size()) >= symbols)
                    return TreeResult::Bad;
                pairs.emplace_back(len, static_cast<int>(pairs.size()));
            }
        }
        // Ascending by bit length, ties by symbol.
        bool moved = true;
        while (moved) {
            moved = false;
            for (std::size_t i = 0; i + 1 < pairs.size(); ++i) {
                if (pairs[i].first > pairs[i + 1].first ||
                    (pairs[i].first == pairs[i + 1].first && pairs[i].second > pairs[i + 1].second)) {
                    std::swap(pairs[i], pairs[i + 1]);
                    moved = true;
                }
            }
        }
        // Codes from the last pair to the first, 16 bits left-aligned.
        unsigned code = 0;
        unsigned increment = 0;
        int last_len = 0;
        for (std::size_t idx = pairs.size(); idx-- > 0;) {
            code += increment;
            const int len = pairs[idx].first;
            if (len != last_len) {
                last_len = len;
                increment = 1u << (16 - len);
            }
            const unsigned c = code & 0xFFFF;
            int node = tree.root;
            for (int bit = 15; bit > 16 - len; --bit) {
                int& link = tree.links[node * 2 + ((c >> bit) & 1)];
                if (link == -1) {
                    if (tree.next_inner <= tree.leaf_limit) {
                        m_channel.Report(DecodeFailure::BadTree, false);
                        return TreeResult::Ambiguous;
                    }
                    link = tree.next_inner--;
                } else if (link <= tree.leaf_limit) {
                    m_channel.Report(DecodeFailure::BadTree, false);
                    return TreeResult::Ambiguous;
                }
                node = link;
            }
            int& leaf = tree.links[node * 2 + ((c >> (16 - len)) & 1)];
            if (leaf != -1)
                m_channel.Raise(DecodeFailure::BadTree);
            leaf = pairs[idx].second;
        }
        return TreeResult::Ok;
    };

    SfTree lit(256, 512);
    SfTree len_tree(64, 128);
    SfTree dist_tree(64, 128);
    if ((literal_tree && read_tree(lit, 256) != TreeResult::Ok) || read_tree(len_tree, 64) != TreeResult::Ok ||
        read_tree(dist_tree, 64) != TreeResult::Ok) {
        Fail(DecodeFailure::BadBlock);
        return;
    }

    // A walk from the root, one bit at a time; false when the input ends.
    auto walk = [&](const SfTree& tree, int& symbol) -> bool {
        int node = tree.root;
        for (int depth = 0; depth < 17; ++depth) {
            unsigned bit = 0;
            if (!GetBits(1, bit))
                return false;
            const int link = tree.links[node * 2 + static_cast<int>(bit)];
            if (link == -1)
                m_channel.Raise(DecodeFailure::BadTree);
            if (link <= tree.leaf_limit) {
                symbol = link;
                return true;
            }
            node = link;
        }
        m_channel.Raise(DecodeFailure::BadTree);
        return false;
    };

    std::vector<std::uint8_t> ring(8192, 0);
    unsigned pos = 0;
    const unsigned mask = window_size - 1;
    auto emit = [&](std::uint8_t b) {
        ring[pos] = b;
        pos = (pos + 1) & mask;
        PutByte(b);
    };
    while (TotalOut() < m_job.unpacked_size) {
        if (Cancelled()) {
            m_cancelled = true;
            return;
        }
        unsigned flag = 0;
        if (!GetBits(1, flag))
            break;
        if (flag) {
            int symbol = 0;
            unsigned raw = 0;
            if (literal_tree) {
                if (!walk(lit, symbol))
                    break;
            } else {
                if (!GetBits(8, raw))
                    break;
                symbol = static_cast<int>(raw);
            }
            emit(static_cast<std::uint8_t>(symbol));
            continue;
        }
        unsigned low = 0;
        int high = 0;
        int length = 0;
        if (!GetBits(low_bits, low) || !walk(dist_tree, high) || !walk(len_tree, length))
            break;
        const unsigned distance = (static_cast<unsigned>(high) << low_bits) | low;
        if (length == 63) {
            unsigned more = 0;
            if (!GetBits(8, more))
                break;
            length += static_cast<int>(more);
        }
        length += static_cast<int>(min_match);
        unsigned src = (pos - distance - 1) & mask;
        for (int i = 0; i < length && TotalOut() < m_job.unpacked_size; ++i) {
            emit(ring[src]);
            src = (src + 1) & mask;
        }
    }
    if (TotalOut() < m_job.unpacked_size)
        MarkTruncated();
}

}  // namespace archive
