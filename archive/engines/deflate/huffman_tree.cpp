#include "archive/engines/deflate/huffman_tree.h"

#include <algorithm>

namespace archive::deflate {

// Lower frequency first; equal frequencies go by depth, so that trees stay flat.
bool HuffmanBuilder::Smaller(const TreeNode* tree, int n, int m) const
{
    return tree[n].freq < tree[m].freq || (tree[n].freq == tree[m].freq && m_depth[n] <= m_depth[m]);
}

// Moves the node at k down until the heap property holds again (m_heap[1] is the smallest).
void HuffmanBuilder::DownHeap(const TreeNode* tree, int k)
{
    const int v = m_heap[k];
    int j = k << 1;
    while (j <= m_heap_len) {
        if (j < m_heap_len && Smaller(tree, m_heap[j + 1], m_heap[j]))
            ++j;
        if (Smaller(tree, v, m_heap[j]))
            break;
        m_heap[k] = m_heap[j];
        k = j;
        j <<= 1;
    }
    m_heap[k] = v;
}

void HuffmanBuilder::Build(TreeDesc& desc, std::int64_t& opt_len, std::int64_t& fixed_len)
{
    TreeNode* tree = desc.tree;
    int max_code = -1;
    m_heap_len = 0;
    m_heap_max = kHeapSize;
    for (unsigned n = 0; n < desc.elems; ++n) {
        if (tree[n].freq != 0) {
            m_heap[++m_heap_len] = max_code = static_cast<int>(n);
            m_depth[n] = 0;
        } else {
            tree[n].len = 0;
        }
    }
    // A decoder needs at least two codes: force symbols of frequency 1 in, which are never sent.
    while (m_heap_len < 2) {
        const int node = max_code < 2 ? ++max_code : 0;
        m_heap[++m_heap_len] = node;
        tree[node].freq = 1;
        m_depth[node] = 0;
        --opt_len;
        if (desc.fixed)
            fixed_len -= desc.fixed[node].len;
    }
    desc.max_code = max_code;

    for (int n = m_heap_len / 2; n >= 1; --n)
        DownHeap(tree, n);

    // Take the two least frequent nodes and join them under a new node until one is left.
    int node = static_cast<int>(desc.elems);
    do {
        const int n = m_heap[1];
        m_heap[1] = m_heap[m_heap_len--];
        DownHeap(tree, 1);
        const int m = m_heap[1];
        m_heap[--m_heap_max] = n;
        m_heap[--m_heap_max] = m;
        tree[node].freq = tree[n].freq + tree[m].freq;
        m_depth[node] = static_cast<std::uint8_t>(std::max(m_depth[n], m_depth[m]) + 1);
        tree[n].dad = tree[m].dad = static_cast<std::uint16_t>(node);
        m_heap[1] = node++;
        DownHeap(tree, 1);
    } while (m_heap_len >= 2);
    m_heap[--m_heap_max] = m_heap[1];

    GenBitLengths(desc, opt_len, fixed_len);
    AssignCanonicalCodes(tree, max_code, m_bl_count);
}

// Code lengths from the tree's depths. Codes longer than the limit are cut, and the counts per length
// are then repaired so that the code stays complete: the deepest leaves move up, a shorter leaf moves
// down to make room.
void HuffmanBuilder::GenBitLengths(TreeDesc& desc, std::int64_t& opt_len, std::int64_t& fixed_len)
{
    TreeNode* tree = desc.tree;
    const unsigned max_length = desc.max_length;
    std::fill(std::begin(m_bl_count), std::end(m_bl_count), 0);

    // m_heap[m_heap_max..] holds the nodes from the root down in order of rising depth.
    tree[m_heap[m_heap_max]].len = 0;
    int overflow = 0;
    int h = m_heap_max + 1;
    for (; h < static_cast<int>(kHeapSize); ++h) {
        const int n = m_heap[h];
        unsigned bits = tree[tree[n].dad].len + 1u;
        if (bits > max_length) {
            bits = max_length;
            ++overflow;
        }
        tree[n].len = static_cast<std::uint16_t>(bits);
        if (n > desc.max_code)
            continue;  // an inner node
        ++m_bl_count[bits];
        const unsigned xbits =
            static_cast<unsigned>(n) >= desc.extra_base && desc.extra_bits ? desc.extra_bits[n - desc.extra_base] : 0;
        const std::int64_t f = tree[n].freq;
        opt_len += f * (bits + xbits);
        if (desc.fixed)
            fixed_len += f * (desc.fixed[n].len + xbits);
    }
    if (overflow == 0)
        return;

    // Each step makes two leaves of the longest length fit by moving one shorter leaf one level down.
    do {
        unsigned bits = max_length - 1;
        while (m_bl_count[bits] == 0)
            --bits;
        --m_bl_count[bits];
        m_bl_count[bits + 1] += 2;
        --m_bl_count[max_length];
        overflow -= 2;
    } while (overflow > 0);

    // Hand the lengths out again: the least frequent leaves (at the end of the heap) get the longest.
    h = kHeapSize;
    for (unsigned bits = max_length; bits != 0; --bits) {
        unsigned n = m_bl_count[bits];
        while (n != 0) {
            const int m = m_heap[--h];
            if (m > desc.max_code)
                continue;
            if (tree[m].len != bits) {
                opt_len += (static_cast<std::int64_t>(bits) - tree[m].len) * tree[m].freq;
                tree[m].len = static_cast<std::uint16_t>(bits);
            }
            --n;
        }
    }
}

}  // namespace archive::deflate
