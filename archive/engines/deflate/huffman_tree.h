#pragma once
// Length-limited Huffman codes for one block: the frequency trees of the literal/length, distance and
// bit-length alphabets, built with a heap, their lengths cut to the alphabet's limit, and canonical codes.

#include <cstdint>

#include "archive/engines/deflate/deflate_tables.h"

namespace archive::deflate {

// One node of a frequency tree: leaves first (one per symbol), the inner nodes behind them.
struct TreeNode
{
    std::uint32_t freq = 0;
    std::uint16_t code = 0;
    std::uint16_t dad = 0;
    std::uint16_t len = 0;
};

// What an alphabet's tree is built from, and what building it found.
struct TreeDesc
{
    TreeNode* tree = nullptr;
    const FixedCode* fixed = nullptr;  // the fixed codes, to price the same items with them; or none
    const std::uint8_t* extra_bits = nullptr;
    unsigned extra_base = 0;  // first symbol with extra bits
    unsigned elems = 0;       // symbols of the alphabet
    unsigned max_length = 0;  // longest code allowed
    int max_code = -1;        // largest symbol with a non-zero frequency (after building)
};

class HuffmanBuilder
{
public:
    // Builds the tree of desc: code lengths and codes for every symbol used. Adds the cost in bits of the
    // block's symbols with these codes to opt_len and, when desc has fixed codes, with those to fixed_len.
    // At least two codes are always made, so a code of one bit exists even for a single symbol.
    void Build(TreeDesc& desc, std::int64_t& opt_len, std::int64_t& fixed_len);

private:
    bool Smaller(const TreeNode* tree, int n, int m) const;
    void DownHeap(const TreeNode* tree, int k);
    void GenBitLengths(TreeDesc& desc, std::int64_t& opt_len, std::int64_t& fixed_len);

    int m_heap[kHeapSize] = {};
    int m_heap_len = 0;
    int m_heap_max = 0;  // the sorted part of m_heap starts here
    std::uint8_t m_depth[kHeapSize] = {};
    std::uint16_t m_bl_count[kMaxBits + 1] = {};
};

}  // namespace archive::deflate
