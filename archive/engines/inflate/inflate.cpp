// Deflate decoding (method 8): stored, fixed and dynamic blocks, and the members of a gzip file one after
// another.
#include "archive/engines/inflate/zip_decoder.h"

#include <cstring>

#include "archive/core/running_crc.h"

namespace archive {

namespace {

constexpr std::size_t kWindowSize = 32768;
constexpr std::size_t kWindowMask = kWindowSize - 1;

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

bool ZipDecoder::Decode(const HuffTableData& table, HuffEntry& entry)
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

void ZipDecoder::Inflate()
{
    for (;;) {
        if (m_ex.GetCancel()) {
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
            m_ex.ReportError(m_file_name, ArcMsg::BadBlock);
            m_ex.m_entry_truncated = true;
            m_ex.m_bytes_left_in_archive -= m_record.unpacked_size > TotalOut()
                                                ? static_cast<std::int64_t>(m_record.unpacked_size - TotalOut())
                                                : 0;
            m_ex.Progress(m_record.unpacked_size, m_record.unpacked_size, m_ex.m_total_packed);
            return;
        }
        if (!ok) {
            MarkTruncated();
            return;
        }
        if (final_block) {
            if (m_ex.ArcType() == TArcType::atGZip && GzipNextMember())
                continue;
            return;
        }
    }
}

bool ZipDecoder::InflateStored()
{
    AlignToByte();
    unsigned len = 0;
    unsigned nlen = 0;
    if (!GetBits(16, len) || !GetBits(16, nlen))
        return false;
    if (len != (~nlen & 0xFFFF))
        m_ex.RaiseError(m_file_name, ArcMsg::BadBlock);
    // Whole bytes still in the bit buffer come first, then straight from the input buffer.
    while (len > 0 && m_bit_count >= 8) {
        PutByte(static_cast<std::uint8_t>(PeekBits(8)));
        DropBits(8);
        --len;
    }
    while (len > 0) {
        if (m_ex.GetCancel()) {
            m_cancelled = true;
            return true;
        }
        if (m_in_pos >= m_in_count && !Refill())
            return false;
        std::size_t n = m_in_count - m_in_pos;
        if (n > len)
            n = len;
        const std::size_t room = kWindowSize - m_window_count;
        if (n > room)
            n = room;
        std::memcpy(&m_window[m_window_count], &m_in[m_in_pos], n);
        m_window_count += n;
        m_in_pos += n;
        len -= static_cast<unsigned>(n);
        if (m_window_count == kWindowSize)
            Flush();
    }
    return true;
}

bool ZipDecoder::InflateFixed()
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
        if (BuildHuffTable(lengths, 288, 257, kLengthBase, kLengthExtra, 31, 7, *lit) != HuffBuild::Complete)
            m_ex.RaiseError(m_file_name, ArcMsg::IncompleteCodeSet);
        std::uint8_t dl[30];
        for (auto& l : dl)
            l = 5;
        auto dist = std::make_unique<HuffTableData>();
        if (BuildHuffTable(dl, 30, 0, kDistBase, kDistExtra, 30, 5, *dist) == HuffBuild::OverSubscribed)
            m_ex.RaiseError(m_file_name, ArcMsg::IncompleteCodeSet);
        m_fixed_lit = std::move(lit);
        m_fixed_dist = std::move(dist);
    }
    return InflateCodes(*m_fixed_lit, *m_fixed_dist, true);
}

bool ZipDecoder::InflateDynamic()
{
    unsigned hlit = 0;
    unsigned hdist = 0;
    unsigned hclen = 0;
    if (!GetBits(5, hlit) || !GetBits(5, hdist) || !GetBits(4, hclen))
        return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;
    if (hlit > 288 || hdist > 32)
        m_ex.RaiseError(m_file_name, ArcMsg::BadLengths);
    std::uint8_t cl[19] = {};
    for (unsigned i = 0; i < hclen; ++i) {
        unsigned v = 0;
        if (!GetBits(3, v))
            return false;
        cl[kClOrder[i]] = static_cast<std::uint8_t>(v);
    }
    HuffTableData cl_table;
    if (BuildHuffTable(cl, 19, 19, nullptr, nullptr, 0, 7, cl_table) != HuffBuild::Complete)
        m_ex.RaiseError(m_file_name, ArcMsg::IncompleteCodeSet);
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
            m_ex.RaiseError(m_file_name, ArcMsg::IncompleteCodeSet);
        while (repeat-- > 0)
            lengths[i++] = static_cast<std::uint8_t>(value);
    }
    HuffTableData lit;
    if (BuildHuffTable(lengths, hlit, 257, kLengthBase, kLengthExtra, 31, 9, lit) != HuffBuild::Complete)
        m_ex.RaiseError(m_file_name, ArcMsg::IncompleteCodeSet);
    HuffTableData dist;
    const HuffBuild d = BuildHuffTable(lengths + hlit, hdist, 0, kDistBase, kDistExtra, 30, 6, dist);
    if (d == HuffBuild::OverSubscribed)
        m_ex.RaiseError(m_file_name, ArcMsg::IncompleteCodeSet);
    if (d == HuffBuild::Incomplete) {
        // One distance code of length 1 is a valid set (a stream with a single distance).
        unsigned used = 0;
        unsigned len1 = 0;
        for (unsigned i = 0; i < hdist; ++i) {
            used += lengths[hlit + i] != 0;
            len1 += lengths[hlit + i] == 1;
        }
        if (!(used == 1 && len1 == 1) && used != 0)
            m_ex.RaiseError(m_file_name, ArcMsg::IncompleteCodeSet);
    }
    return InflateCodes(lit, dist, false);
}

bool ZipDecoder::InflateCodes(const HuffTableData& lit, const HuffTableData& dist, bool fixed)
{
    std::uint8_t* const window = m_window.data();
    for (;;) {
        if (m_ex.GetCancel()) {
            m_cancelled = true;
            return true;
        }
        HuffEntry e;
        if (!Decode(lit, e)) {
            if (m_at_end)
                return false;
            m_ex.RaiseError(m_file_name, fixed ? ArcMsg::BadBlock : ArcMsg::IncompleteCodeSet);
        }
        if (e.exit == 16) {
            window[m_window_count++] = static_cast<std::uint8_t>(e.value);
            if (m_window_count == kWindowSize)
                Flush();
            continue;
        }
        if (e.exit == 15)
            return true;
        if (e.exit == 99) {
            if (m_at_end)
                return false;
            m_ex.RaiseError(m_file_name, fixed ? ArcMsg::BadBlock : ArcMsg::IncompleteCodeSet);
        }
        unsigned extra = 0;
        if (!GetBits(e.exit, extra))
            return false;
        unsigned length = e.value + extra;
        HuffEntry d;
        if (!Decode(dist, d))
            return !m_at_end
                       ? (m_ex.RaiseError(m_file_name, fixed ? ArcMsg::BadBlock : ArcMsg::IncompleteCodeSet), false)
                       : false;
        if (d.exit == 99) {
            if (m_at_end)
                return false;
            m_ex.RaiseError(m_file_name, fixed ? ArcMsg::BadBlock : ArcMsg::IncompleteCodeSet);
        }
        if (!GetBits(d.exit, extra))
            return false;
        const std::size_t distance = d.value + extra;
        // A distance may not reach in front of the first byte of the entry.
        if (distance > TotalOut())
            m_ex.RaiseError(m_file_name, fixed ? ArcMsg::BadBlock : ArcMsg::IncompleteCodeSet);
        std::size_t src = (m_window_count - distance) & kWindowMask;
        while (length > 0) {
            std::size_t n = length;
            if (n > kWindowSize - src)
                n = kWindowSize - src;
            if (n > kWindowSize - m_window_count)
                n = kWindowSize - m_window_count;
            std::uint8_t* dst = window + m_window_count;
            const std::uint8_t* from = window + src;
            if (m_window_count - src >= n && m_window_count > src) {
                std::memcpy(dst, from, n);
            } else {
                for (std::size_t i = 0; i < n; ++i)
                    dst[i] = from[i];
            }
            m_window_count += n;
            src = (src + n) & kWindowMask;
            length -= static_cast<unsigned>(n);
            if (m_window_count == kWindowSize)
                Flush();
            if (m_ex.GetCancel()) {
                m_cancelled = true;
                return true;
            }
        }
    }
}

bool ZipDecoder::GzipNextMember()
{
    if (m_ex.GetCancel() || m_at_end)
        return false;
    AlignToByte();
    const std::int64_t left = m_ex.m_bytes_left_in_entry + static_cast<std::int64_t>(m_in_count - m_in_pos) +
                              static_cast<std::int64_t>(m_bit_count / 8);
    if (left < 8)
        return false;
    Flush();
    std::uint8_t b[4];
    for (auto& byte : b) {
        unsigned v = 0;
        if (!GetBits(8, v))
            return false;
        byte = static_cast<std::uint8_t>(v);
    }
    const std::uint32_t stored = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                 (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    const std::uint32_t crc = RunningCrc32();
    const bool matches = stored == crc || stored == ~crc;
    if (matches && (stored == m_gzip_file_crc || stored == ~m_gzip_file_crc))
        return false;
    if (matches)
        RunningCrc32() = 0xFFFFFFFFu;
    // The member's size field and the next member's fixed header (no optional fields).
    for (int i = 0; i < 14; ++i) {
        unsigned v = 0;
        if (!GetBits(8, v))
            return false;
    }
    return true;
}

}  // namespace archive
