#pragma once
// The block builder of the deflate encoder: tallies literals and matches, decides when a block is full,
// and writes each block as stored, fixed-code or dynamic-code, whichever is smallest.

#include <cstdint>

#include "archive/engines/deflate/bit_writer.h"
#include "archive/engines/deflate/deflate_channel.h"
#include "archive/engines/deflate/huffman_tree.h"

namespace archive::deflate {

// Sends code lengths run-length coded with the bit-length codes (code 16 repeats the previous length
// 3-6 times, 17 a zero 3-10 times, 18 a zero 11-138 times). False when a symbol to send has no
// bit-length code of 1 to 15 bits: the symbol is then left out and the stream is unsound.
[[nodiscard]] bool SendCodeLengths(BitWriter& out, const TreeNode* tree, int max_code, const TreeNode* bl_tree);

class DeflateBlock
{
public:
    DeflateBlock(BitWriter& out, DeflateJob& job);

    // Tally one literal, or one match (distance 1..32768, length 3..258). covered is the number of input
    // bytes the block spans so far. True when the block must be flushed now.
    bool TallyLiteral(std::uint8_t byte, std::int64_t covered);
    bool TallyMatch(unsigned distance, unsigned length, std::int64_t covered);

    // Writes the block. bytes is the block's input when it is still in the window (else null), count its
    // length. After the last block the stream is padded to a byte. Returns the stream's length so far.
    std::uint32_t Flush(const std::uint8_t* bytes, std::int64_t count, bool last);

    // A bit-length code of the wrong size was met while sending trees.
    bool Faulted() const { return m_fault; }

private:
    void Reset();
    bool EstimateSaysFlush(std::int64_t covered) const;
    void ClassifyFileType();
    int BuildBitLengthTree();
    void SendAllTrees(int lcodes, int dcodes, int blcodes);
    template <class Entry> void CompressItems(const Entry* ltree, const Entry* dtree);

    const DeflateTables& m_tables;
    BitWriter& m_out;
    DeflateJob& m_job;
    HuffmanBuilder m_builder;

    TreeNode m_dyn_ltree[kHeapSize];
    TreeNode m_dyn_dtree[2 * kDCodes + 1];
    TreeNode m_bl_tree[2 * kBLCodes + 1];
    TreeDesc m_l_desc;
    TreeDesc m_d_desc;
    TreeDesc m_bl_desc;

    std::uint8_t m_lit_buf[kLitBufSize];       // literal, or match length - 3
    std::uint16_t m_dist_buf[kDistBufSize];    // match distance - 1
    std::uint8_t m_flag_buf[kLitBufSize / 8];  // one bit per item: 1 match, 0 literal
    unsigned m_last_lit = 0;
    unsigned m_last_dist = 0;
    unsigned m_last_flags = 0;
    std::uint8_t m_flags = 0;
    std::uint8_t m_flag_bit = 1;

    std::int64_t m_opt_len = 0;         // bits of the block with dynamic codes
    std::int64_t m_fixed_len = 0;       // bits of the block with the fixed codes
    std::int64_t m_compressed_len = 0;  // bits of the stream so far
    bool m_fault = false;
};

}  // namespace archive::deflate
