// Deflate decoding (method 8): stored, fixed and dynamic blocks.
#include "archive/engines/inflate/entry_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace archive {

namespace {

// First-level widths of the lookup tables: a fixed literal/length code has at most 9 bits, so its table has
// no second level; dynamic codes longer than the first level take one more lookup.
constexpr unsigned kFixedLitRoot = 9;
constexpr unsigned kFixedDistRoot = 5;
constexpr unsigned kDynamicLitRoot = 10;
constexpr unsigned kDynamicDistRoot = 8;
constexpr unsigned kCodeLengthRoot = 7;

// A word of input, least significant byte first whatever the machine's order.
inline std::uint64_t LoadLittle64(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

// Length codes 257 to 285; 286 and 287 are invalid codes.
const std::uint16_t kLengthBase[31] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,  15,  17,  19,  23, 27, 31,
                                       35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258, 0,  0};
const std::uint8_t kLengthExtra[31] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2,  2, 2,
                                       3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0, 99, 99};
const std::uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const std::uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                     6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Order of the code-length code lengths.
const std::uint8_t kClOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

}  // namespace

bool EntryDecoder::Decode(const HuffTableData& table, HuffEntry& entry)
{
    // Take what input there is: the last code of a stream may be shorter than the table's width.
    if (m_bit_count < 15)
        (void)FillBits(15);
    const unsigned root = table.root_bits;
    HuffEntry e = table.entries[PeekBits(root)];
    if (e.exit > 16 && e.exit != 99) {
        const unsigned sub = e.exit - 16u;
        e = table.entries[e.value + ((m_bit_buf >> root) & ((1u << sub) - 1))];
    }
    if (e.bits > m_bit_count)
        return false;
    DropBits(e.bits);
    entry = e;
    return true;
}

void EntryDecoder::Inflate()
{
    for (;;) {
        if (Cancelled()) {
            m_cancelled = true;
            return;
        }
        unsigned final_block = 0;
        unsigned type = 0;
        if (!GetBits(1, final_block) || !GetBits(2, type)) {
            MarkTruncated();
            return;
        }
        bool ok = true;
        switch (type) {
        case 0: ok = InflateStored(); break;
        case 1: ok = InflateFixed(); break;
        case 2: ok = InflateDynamic(); break;
        default:
            // What the window holds goes out first, so the channel has every byte decoded before it hears.
            Flush();
            Fail(DecodeFailure::BadBlockType);
            return;
        }
        if (!ok) {
            MarkTruncated();
            return;
        }
        if (final_block)
            return;
    }
}

bool EntryDecoder::InflateStored()
{
    AlignToByte();
    unsigned len = 0;
    unsigned nlen = 0;
    if (!GetBits(16, len) || !GetBits(16, nlen))
        return false;
    if (len != (~nlen & 0xFFFF))
        m_channel.Raise(DecodeFailure::BadBlock);
    // Whole bytes still in the bit buffer come first, then straight from the input buffer.
    while (len > 0 && m_bit_count >= 8) {
        PutByte(static_cast<std::uint8_t>(PeekBits(8)));
        DropBits(8);
        --len;
    }
    while (len > 0) {
        if (Cancelled()) {
            m_cancelled = true;
            return true;
        }
        if (m_in_pos >= m_in_count && !Refill())
            return false;
        std::size_t n = m_in_count - m_in_pos;
        if (n > len)
            n = len;
        const std::size_t room = kBlock - m_window_count;
        if (n > room)
            n = room;
        std::memcpy(OutAt(), &m_in[m_in_pos], n);
        m_window_count += n;
        m_in_pos += n;
        len -= static_cast<unsigned>(n);
        if (m_window_count == kBlock)
            FlushBlock();
    }
    return true;
}

bool EntryDecoder::InflateFixed()
{
    if (!m_fixed_lit) {
        std::uint8_t lengths[288];
        for (unsigned i = 0; i < 144; ++i)
            lengths[i] = 8;
        for (unsigned i = 144; i < 256; ++i)
            lengths[i] = 9;
        for (unsigned i = 256; i < 280; ++i)
            lengths[i] = 7;
        for (unsigned i = 280; i < 288; ++i)
            lengths[i] = 8;
        auto lit = std::make_unique<HuffTableData>();
        if (BuildHuffTable(lengths, 288, 257, kLengthBase, kLengthExtra, 31, kFixedLitRoot, *lit) !=
            HuffBuild::Complete)
            m_channel.Raise(DecodeFailure::BadCodes);
        std::uint8_t dl[30];
        for (auto& l : dl)
            l = 5;
        auto dist = std::make_unique<HuffTableData>();
        if (BuildHuffTable(dl, 30, 0, kDistBase, kDistExtra, 30, kFixedDistRoot, *dist) == HuffBuild::OverSubscribed)
            m_channel.Raise(DecodeFailure::BadCodes);
        m_fixed_lit = std::move(lit);
        m_fixed_dist = std::move(dist);
    }
    return InflateCodes(*m_fixed_lit, *m_fixed_dist, true);
}

bool EntryDecoder::InflateDynamic()
{
    unsigned hlit = 0;
    unsigned hdist = 0;
    unsigned hclen = 0;
    if (!GetBits(5, hlit) || !GetBits(5, hdist) || !GetBits(4, hclen))
        return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;
    if (hlit > m_job.max_lit_codes || hdist > m_job.max_dist_codes)
        m_channel.Raise(DecodeFailure::BadLengths);
    std::uint8_t cl[19] = {};
    for (unsigned i = 0; i < hclen; ++i) {
        unsigned v = 0;
        if (!GetBits(3, v))
            return false;
        cl[kClOrder[i]] = static_cast<std::uint8_t>(v);
    }
    HuffTableData cl_table;
    if (BuildHuffTable(cl, 19, 19, nullptr, nullptr, 0, kCodeLengthRoot, cl_table) != HuffBuild::Complete)
        m_channel.Raise(DecodeFailure::BadCodes);
    std::uint8_t lengths[320] = {};
    const unsigned total = hlit + hdist;
    unsigned last = 0;
    for (unsigned i = 0; i < total;) {
        HuffEntry e;
        if (!Decode(cl_table, e))
            return false;
        const unsigned sym = e.value;
        unsigned repeat = 0;
        unsigned value = 0;
        if (sym < 16) {
            lengths[i++] = static_cast<std::uint8_t>(sym);
            last = sym;
            continue;
        }
        unsigned extra = 0;
        if (sym == 16) {
            if (!GetBits(2, extra))
                return false;
            repeat = 3 + extra;
            value = last;
        } else if (sym == 17) {
            if (!GetBits(3, extra))
                return false;
            repeat = 3 + extra;
            last = 0;
        } else {
            if (!GetBits(7, extra))
                return false;
            repeat = 11 + extra;
            last = 0;
        }
        if (i + repeat > total)
            m_channel.Raise(DecodeFailure::BadCodes);
        while (repeat-- > 0)
            lengths[i++] = static_cast<std::uint8_t>(value);
    }
    HuffTableData& lit = m_dyn_lit;
    if (BuildHuffTable(lengths, hlit, 257, kLengthBase, kLengthExtra, 31, kDynamicLitRoot, lit) != HuffBuild::Complete)
        m_channel.Raise(DecodeFailure::BadCodes);
    HuffTableData& dist = m_dyn_dist;
    const HuffBuild d = BuildHuffTable(lengths + hlit, hdist, 0, kDistBase, kDistExtra, 30, kDynamicDistRoot, dist);
    if (d == HuffBuild::OverSubscribed)
        m_channel.Raise(DecodeFailure::BadCodes);
    if (d == HuffBuild::Incomplete) {
        // One distance code of length 1 is a valid set (a stream with a single distance).
        unsigned used = 0;
        unsigned len1 = 0;
        for (unsigned i = 0; i < hdist; ++i) {
            used += lengths[hlit + i] != 0;
            len1 += lengths[hlit + i] == 1;
        }
        if (!(used == 1 && len1 == 1) && used != 0)
            m_channel.Raise(DecodeFailure::BadCodes);
    }
    return InflateCodes(lit, dist, false);
}

// The careful path: one code at a time, every bit asked for, so that the end of the input and every bad code
// are met where the stream has them. The fast loop runs in between while both buffers have room.
bool EntryDecoder::InflateCodes(const HuffTableData& lit, const HuffTableData& dist, bool fixed)
{
    const DecodeFailure bad = fixed ? DecodeFailure::BadBlock : DecodeFailure::BadCodes;
    // Raising returns only when the run is cancelled; the entry then ends as a cancelled one.
    auto fail = [&] {
        m_channel.Raise(bad);
        m_cancelled = true;
        return true;
    };
    for (;;) {
        if (Cancelled()) {
            m_cancelled = true;
            return true;
        }
        if (FastCodes(lit, dist))
            return true;
        if (m_window_count >= kBlock) {
            FlushBlock();
            continue;
        }
        HuffEntry e;
        if (!Decode(lit, e)) {
            if (m_at_end)
                return false;
            return fail();
        }
        if (e.exit == 16) {
            *OutAt() = static_cast<std::uint8_t>(e.value);
            if (++m_window_count == kBlock)
                FlushBlock();
            continue;
        }
        if (e.exit == 15)
            return true;
        if (e.exit == 99) {
            if (m_at_end)
                return false;
            return fail();
        }
        unsigned extra = 0;
        if (!GetBits(e.exit, extra))
            return false;
        unsigned length = e.value + extra;
        HuffEntry d;
        if (!Decode(dist, d) || d.exit == 99) {
            if (m_at_end)
                return false;
            return fail();
        }
        if (!GetBits(d.exit, extra))
            return false;
        const std::size_t distance = d.value + extra;
        // A distance may not reach in front of the first byte of the entry.
        if (distance > TotalOut())
            return fail();
        while (length > 0) {
            const unsigned n = std::min<std::size_t>(length, kBlock - m_window_count);
            std::uint8_t* const to = OutAt();
            const std::uint8_t* const from = to - distance;  // the window holds the history in front of it
            for (unsigned i = 0; i < n; ++i)
                to[i] = from[i];
            m_window_count += n;
            length -= n;
            if (m_window_count == kBlock)
                FlushBlock();
            if (Cancelled()) {
                m_cancelled = true;
                return true;
            }
        }
    }
}

bool EntryDecoder::FastCodes(const HuffTableData& lit, const HuffTableData& dist)
{
    // Everything the loop touches is held in locals: stores into the window could otherwise alias members.
    const HuffEntry* const lit_table = lit.entries.data();
    const HuffEntry* const dist_table = dist.entries.data();
    const unsigned lit_root = lit.root_bits;
    const unsigned dist_root = dist.root_bits;
    const std::uint64_t lit_mask = (1ull << lit_root) - 1;
    const std::uint64_t dist_mask = (1ull << dist_root) - 1;
    const std::uint8_t* const in = m_in.data();
    const std::size_t in_count = m_in_count;
    std::size_t pos = m_in_pos;
    std::uint64_t bits = m_bit_buf;
    unsigned count = m_bit_count;
    std::uint8_t* const block = m_window.data() + kHistory;
    std::uint8_t* out = block + m_window_count;
    std::uint8_t* const block_end = block + kBlock;
    // Bytes of the entry in front of the block: a distance reaches back at most to the entry's first byte.
    const std::uint64_t written = m_total_out;
    bool end_of_block = false;
    // Each pass starts with at least 56 bits: a literal/length code, its extra bits, a distance code and its
    // extra bits take 48 at most. The bits above the count are the input's next bits, or zero.
    while (pos + 8 <= in_count && out < block_end) {
        bits |= LoadLittle64(in + pos) << count;
        pos += (63 - count) >> 3;
        count |= 56;
        const std::uint64_t start_bits = bits;
        const unsigned start_count = count;
        const std::size_t start_pos = pos;

        HuffEntry e = lit_table[bits & lit_mask];
        if (e.exit > 16) {
            if (e.exit == 99)
                break;
            e = lit_table[e.value + ((bits >> lit_root) & ((1u << (e.exit - 16)) - 1))];
        }
        if (e.exit == 16) {
            bits >>= e.bits;
            count -= e.bits;
            *out++ = static_cast<std::uint8_t>(e.value);
            // A second literal needs no refill; it may land in the slack.
            e = lit_table[bits & lit_mask];
            if (e.exit == 16) {
                bits >>= e.bits;
                count -= e.bits;
                *out++ = static_cast<std::uint8_t>(e.value);
            }
            continue;
        }
        if (e.exit == 15) {
            bits >>= e.bits;
            count -= e.bits;
            end_of_block = true;
            break;
        }
        if (e.exit == 99)
            break;
        bits >>= e.bits;
        count -= e.bits;
        const unsigned length = e.value + static_cast<unsigned>(bits & ((1u << e.exit) - 1));
        bits >>= e.exit;
        count -= e.exit;

        HuffEntry d = dist_table[bits & dist_mask];
        if (d.exit > 16 && d.exit != 99)
            d = dist_table[d.value + ((bits >> dist_root) & ((1u << (d.exit - 16)) - 1))];
        bits >>= d.bits;
        count -= d.bits;
        const std::size_t distance = d.value + static_cast<std::size_t>(bits & ((1u << (d.exit & 15)) - 1));
        bits >>= d.exit & 15;
        count -= d.exit & 15;
        if (d.exit == 99 || distance > written + static_cast<std::size_t>(out - block)) {
            // The careful path takes this code again and says what is wrong with it.
            bits = start_bits;
            count = start_count;
            pos = start_pos;
            break;
        }

        // Words at a time may run up to 15 bytes past the match, into the slack; the bytes a word reads were
        // written before it whenever the distance is at least the word's size.
        const std::uint8_t* from = out - distance;
        std::uint8_t* const end = out + length;
        if (distance >= 16) {
            do {
                std::memcpy(out, from, 16);
                out += 16;
                from += 16;
            } while (out < end);
        } else if (distance >= 8) {
            do {
                std::memcpy(out, from, 8);
                out += 8;
                from += 8;
            } while (out < end);
        } else if (distance == 1) {
            std::memset(out, *from, length);
        } else {
            while (out < end)
                *out++ = *from++;
        }
        out = end;
    }
    m_window_count = static_cast<std::size_t>(out - block);
    m_in_pos = pos;
    m_bit_count = count;
    m_bit_buf = bits & ((1ull << count) - 1);
    return end_of_block;
}

}  // namespace archive
