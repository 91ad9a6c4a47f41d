#include "archive/engines/deflate/deflate_block.h"

#include <cassert>

namespace archive::deflate {

DeflateBlock::DeflateBlock(BitWriter& out, DeflateJob& job) : m_tables(SharedDeflateTables()), m_out(out), m_job(job)
{
    m_l_desc = {m_dyn_ltree, m_tables.fixed_ltree.data(), kExtraLengthBits.data(), kLiterals + 1, kLCodes, kMaxBits};
    m_d_desc = {m_dyn_dtree, m_tables.fixed_dtree.data(), kExtraDistanceBits.data(), 0, kDCodes, kMaxBits};
    m_bl_desc = {m_bl_tree, nullptr, kExtraBLBits.data(), 0, kBLCodes, kMaxBLBits};
    Reset();
}

void DeflateBlock::Reset()
{
    for (unsigned n = 0; n < kLCodes; ++n)
        m_dyn_ltree[n].freq = 0;
    for (unsigned n = 0; n < kDCodes; ++n)
        m_dyn_dtree[n].freq = 0;
    for (unsigned n = 0; n < kBLCodes; ++n)
        m_bl_tree[n].freq = 0;
    m_dyn_ltree[kEndBlock].freq = 1;
    m_opt_len = m_fixed_len = 0;
    m_last_lit = m_last_dist = m_last_flags = 0;
    m_flags = 0;
    m_flag_bit = 1;
}

bool DeflateBlock::TallyLiteral(std::uint8_t byte, std::int64_t covered)
{
    m_lit_buf[m_last_lit++] = byte;
    ++m_dyn_ltree[byte].freq;
    m_flag_bit = static_cast<std::uint8_t>(m_flag_bit << 1);
    if ((m_last_lit & 7) == 0) {
        m_flag_buf[m_last_flags++] = m_flags;
        m_flags = 0;
        m_flag_bit = 1;
    }
    return EstimateSaysFlush(covered);
}

bool DeflateBlock::TallyMatch(unsigned distance, unsigned length, std::int64_t covered)
{
    assert(distance >= 1 && distance <= kWindowHalf && length >= kMinMatch && length <= kMaxMatch);
    const unsigned lc = length - kMinMatch;
    const unsigned dist = distance - 1;
    m_lit_buf[m_last_lit++] = static_cast<std::uint8_t>(lc);
    m_dist_buf[m_last_dist++] = static_cast<std::uint16_t>(dist);
    ++m_dyn_ltree[m_tables.length_code[lc] + kLiterals + 1].freq;
    ++m_dyn_dtree[DistanceCode(m_tables, dist)].freq;
    m_flags = static_cast<std::uint8_t>(m_flags | m_flag_bit);
    m_flag_bit = static_cast<std::uint8_t>(m_flag_bit << 1);
    if ((m_last_lit & 7) == 0) {
        m_flag_buf[m_last_flags++] = m_flags;
        m_flags = 0;
        m_flag_bit = 1;
    }
    return EstimateSaysFlush(covered);
}

// Above level 2, every 4,096 items: when matches are scarce and the block already codes to less than half
// its input, end it now so that the next block gets codes of its own.
bool DeflateBlock::EstimateSaysFlush(std::int64_t covered) const
{
    if (m_job.level > 2 && (m_last_lit & 0xFFF) == 0) {
        std::int64_t out_length = static_cast<std::int64_t>(m_last_lit) * 8;
        for (unsigned dcode = 0; dcode < kDCodes; ++dcode)
            out_length += static_cast<std::int64_t>(m_dyn_dtree[dcode].freq) * (5 + kExtraDistanceBits[dcode]);
        out_length >>= 3;
        if (m_last_dist < m_last_lit / 2 && out_length < covered / 2)
            return true;
    }
    return m_last_lit == kLitBufSize - 1 || m_last_dist == kDistBufSize;
}

// Binary when the control bytes 0-6 and the bytes 128-255 are more than a quarter of the bytes 7-127.
void DeflateBlock::ClassifyFileType()
{
    std::uint64_t binary = 0;
    std::uint64_t ascii = 0;
    for (unsigned n = 0; n < 7; ++n)
        binary += m_dyn_ltree[n].freq;
    for (unsigned n = 7; n < 128; ++n)
        ascii += m_dyn_ltree[n].freq;
    for (unsigned n = 128; n < kLiterals; ++n)
        binary += m_dyn_ltree[n].freq;
    *m_job.internal_attributes = binary > (ascii >> 2) ? kFileTypeBinary : kFileTypeText;
}

namespace {

// The run-length walk over a tree's code lengths shared by counting and sending: calls emit(length, count)
// for each run, where a run of fewer than min_count is given as count single lengths by the caller.
template <class Emit> void WalkCodeLengths(const TreeNode* tree, int max_code, Emit&& emit)
{
    int prevlen = -1;
    int nextlen = tree[0].len;
    int count = 0;
    int max_count = nextlen == 0 ? 138 : 7;
    int min_count = nextlen == 0 ? 3 : 4;
    for (int n = 0; n <= max_code; ++n) {
        const int curlen = nextlen;
        nextlen = n + 1 <= max_code ? tree[n + 1].len : -1;  // past the end no run continues
        if (++count < max_count && curlen == nextlen)
            continue;
        emit(curlen, count, count < min_count, curlen != prevlen);
        count = 0;
        prevlen = curlen;
        if (nextlen == 0) {
            max_count = 138;
            min_count = 3;
        } else if (curlen == nextlen) {
            max_count = 6;
            min_count = 3;
        } else {
            max_count = 7;
            min_count = 4;
        }
    }
}

}  // namespace

bool SendCodeLengths(BitWriter& out, const TreeNode* tree, int max_code, const TreeNode* bl_tree)
{
    bool sound = true;
    auto send = [&](int symbol) {
        const unsigned len = bl_tree[symbol].len;
        if (len < 1 || len > kMaxBits) {
            sound = false;
            return;
        }
        out.SendBits(bl_tree[symbol].code, len);
    };
    WalkCodeLengths(tree, max_code, [&](int curlen, int count, bool short_run, bool new_length) {
        if (short_run) {
            for (int i = 0; i < count; ++i)
                send(curlen);
        } else if (curlen != 0) {
            if (new_length) {
                send(curlen);
                --count;
            }
            send(kRep3To6);
            out.SendBits(static_cast<unsigned>(count - 3), 2);
        } else if (count <= 10) {
            send(kRepZero3To10);
            out.SendBits(static_cast<unsigned>(count - 3), 3);
        } else {
            send(kRepZero11To138);
            out.SendBits(static_cast<unsigned>(count - 11), 7);
        }
    });
    return sound;
}

// Counts the bit-length symbols both trees need, builds their tree and returns the index (in sending
// order) of the last bit-length code that is used; at least 4 codes are always sent.
int DeflateBlock::BuildBitLengthTree()
{
    auto count_runs = [this](const TreeNode* tree, int max_code) {
        WalkCodeLengths(tree, max_code, [this](int curlen, int count, bool short_run, bool new_length) {
            if (short_run)
                m_bl_tree[curlen].freq += static_cast<std::uint32_t>(count);
            else if (curlen != 0) {
                if (new_length)
                    ++m_bl_tree[curlen].freq;
                ++m_bl_tree[kRep3To6].freq;
            } else if (count <= 10)
                ++m_bl_tree[kRepZero3To10].freq;
            else
                ++m_bl_tree[kRepZero11To138].freq;
        });
    };
    count_runs(m_dyn_ltree, m_l_desc.max_code);
    count_runs(m_dyn_dtree, m_d_desc.max_code);
    std::int64_t unused = 0;
    m_builder.Build(m_bl_desc, m_opt_len, unused);

    int max_blindex = kBLCodes - 1;
    for (; max_blindex >= 3; --max_blindex) {
        if (m_bl_tree[kBLOrder[max_blindex]].len != 0)
            break;
    }
    // The three counts and the 3-bit lengths of the bit-length codes.
    m_opt_len += 3 * (max_blindex + 1) + 5 + 5 + 4;
    return max_blindex;
}

void DeflateBlock::SendAllTrees(int lcodes, int dcodes, int blcodes)
{
    m_out.SendBits(static_cast<unsigned>(lcodes - 257), 5);
    m_out.SendBits(static_cast<unsigned>(dcodes - 1), 5);
    m_out.SendBits(static_cast<unsigned>(blcodes - 4), 4);
    for (int rank = 0; rank < blcodes; ++rank)
        m_out.SendBits(m_bl_tree[kBLOrder[rank]].len, 3);
    if (!SendCodeLengths(m_out, m_dyn_ltree, lcodes - 1, m_bl_tree))
        m_fault = true;
    if (!SendCodeLengths(m_out, m_dyn_dtree, dcodes - 1, m_bl_tree))
        m_fault = true;
}

template <class Entry> void DeflateBlock::CompressItems(const Entry* ltree, const Entry* dtree)
{
    unsigned dx = 0;
    unsigned fx = 0;
    unsigned flag = 0;
    for (unsigned lx = 0; lx < m_last_lit; ++lx) {
        if ((lx & 7) == 0)
            flag = m_flag_buf[fx++];
        unsigned lc = m_lit_buf[lx];
        if ((flag & 1) == 0) {
            m_out.SendBits(ltree[lc].code, ltree[lc].len);
        } else {
            unsigned code = m_tables.length_code[lc];
            m_out.SendBits(ltree[code + kLiterals + 1].code, ltree[code + kLiterals + 1].len);
            unsigned extra = kExtraLengthBits[code];
            if (extra != 0)
                m_out.SendBits(lc - m_tables.base_length[code], extra);
            unsigned dist = m_dist_buf[dx++];
            code = DistanceCode(m_tables, dist);
            m_out.SendBits(dtree[code].code, dtree[code].len);
            extra = kExtraDistanceBits[code];
            if (extra != 0)
                m_out.SendBits(dist - m_tables.base_dist[code], extra);
        }
        flag >>= 1;
    }
    m_out.SendBits(ltree[kEndBlock].code, ltree[kEndBlock].len);
}

std::uint32_t DeflateBlock::Flush(const std::uint8_t* bytes, std::int64_t count, bool last)
{
    m_flag_buf[m_last_flags] = m_flags;  // the flags of the last, unfinished byte of items
    if (m_job.internal_attributes && *m_job.internal_attributes == kFileTypeUnknown)
        ClassifyFileType();

    m_builder.Build(m_l_desc, m_opt_len, m_fixed_len);
    m_builder.Build(m_d_desc, m_opt_len, m_fixed_len);
    const int max_blindex = BuildBitLengthTree();

    const std::int64_t dynamic_bytes = (m_opt_len + 3 + 7) >> 3;
    const std::int64_t fixed_bytes = (m_fixed_len + 3 + 7) >> 3;
    const std::int64_t best_bytes = fixed_bytes <= dynamic_bytes ? fixed_bytes : dynamic_bytes;

    if (m_job.method && dynamic_bytes < fixed_bytes && count <= dynamic_bytes && last && m_compressed_len == 0 &&
        bytes) {
        // The whole entry is one block that does not shrink: it is written as it is, and the entry
        // becomes a stored one.
        m_out.WriteRaw(bytes, static_cast<std::size_t>(count));
        m_compressed_len = count << 3;
        *m_job.method = 0;
    } else if (count + 4 <= best_bytes && bytes) {
        // A stored block: header, byte alignment, LEN and its complement, the bytes.
        assert(count <= 0xFFFF);
        m_out.SendBits((kStoredBlock << 1) + (last ? 1 : 0), 3);
        m_compressed_len = (m_compressed_len + 3 + 7) & ~std::int64_t{7};
        m_compressed_len += (count + 4) << 3;
        m_out.AlignToByte();
        m_out.PutShort(static_cast<unsigned>(count));
        m_out.PutShort(static_cast<unsigned>(~count) & 0xFFFF);
        m_out.WriteRaw(bytes, static_cast<std::size_t>(count));
    } else if (fixed_bytes == best_bytes) {
        m_out.SendBits((kFixedBlock << 1) + (last ? 1 : 0), 3);
        CompressItems(m_tables.fixed_ltree.data(), m_tables.fixed_dtree.data());
        m_compressed_len += 3 + m_fixed_len;
    } else {
        m_out.SendBits((kDynamicBlock << 1) + (last ? 1 : 0), 3);
        SendAllTrees(m_l_desc.max_code + 1, m_d_desc.max_code + 1, max_blindex + 1);
        CompressItems(m_dyn_ltree, m_dyn_dtree);
        m_compressed_len += 3 + m_opt_len;
    }
    Reset();
    if (last) {
        m_out.AlignToByte();
        m_out.FlushBuffer();
        m_compressed_len += 7;
    }
    return static_cast<std::uint32_t>(m_compressed_len >> 3);
}

}  // namespace archive::deflate
