#pragma once
// The decoder of one ZIP-family entry behind its channel: shrink, reduce, implode and deflate. Bytes come
// only through the channel's input and leave only through its output, in blocks of the window. One decoder
// object serves one entry.

#include <cstdint>
#include <memory>
#include <vector>

#include "archive/engines/inflate/decode_channel.h"
#include "archive/engines/inflate/huff_table.h"

namespace archive {

class EntryDecoder
{
public:
    EntryDecoder(DecodeChannel& channel, const DecodeJob& job);
    ~EntryDecoder();
    EntryDecoder(const EntryDecoder&) = delete;
    EntryDecoder& operator=(const EntryDecoder&) = delete;

    DecodeResult Run();

private:
    // Input.
    bool Refill();
    bool NextByte(std::uint8_t& byte);
    // Bits, least significant first (deflate, shrink, reduce, implode all read this way).
    bool FillBits(unsigned n);
    unsigned PeekBits(unsigned n) const { return static_cast<unsigned>(m_bit_buf & ((1ull << n) - 1)); }
    void DropBits(unsigned n)
    {
        m_bit_buf >>= n;
        m_bit_count -= n;
    }
    bool GetBits(unsigned n, unsigned& value);
    void AlignToByte() { DropBits(m_bit_count & 7); }
    bool Cancelled() { return m_channel.Cancelled(); }
    // The entry fails: reported once, whatever fails it first.
    void Fail(DecodeFailure failure);
    // The end of the data was met before the entry was whole.
    void MarkTruncated();

    // Output through the window: kHistory bytes already written, then the block being filled, which is written
    // out whenever it holds kBlock bytes (a match may run into the slack behind it first).
    static constexpr std::size_t kHistory = 32768;
    static constexpr std::size_t kBlock = 32768;
    static constexpr std::size_t kSlack = 258 + 32;
    std::uint8_t* OutAt() { return m_window.data() + kHistory + m_window_count; }
    void PutByte(std::uint8_t byte);
    // Writes one block (or less, when that is all there is); Flush writes all the window holds.
    void FlushBlock();
    void Flush();
    void WriteOut(const std::uint8_t* data, std::size_t count);
    std::uint64_t TotalOut() const { return m_total_out + m_window_count; }

    // Methods.
    void Inflate();
    bool InflateStored();
    bool InflateCodes(const HuffTableData& lit, const HuffTableData& dist, bool fixed);
    // Decodes codes while the input buffer and the block have room for the longest one; stops in front of
    // anything else (a bad code, a distance too far, the end of either buffer). True at the end of the block.
    bool FastCodes(const HuffTableData& lit, const HuffTableData& dist);
    bool Decode(const HuffTableData& table, HuffEntry& entry);
    bool InflateDynamic();
    bool InflateFixed();
    void Explode();
    void Unshrink();
    void Unreduce();

    DecodeChannel& m_channel;
    DecodeJob m_job;

    std::vector<std::uint8_t> m_in;
    std::size_t m_in_count = 0;
    std::size_t m_in_pos = 0;
    bool m_at_end = false;
    bool m_cancelled = false;
    bool m_failed = false;

    std::uint64_t m_bit_buf = 0;
    unsigned m_bit_count = 0;

    std::vector<std::uint8_t> m_window;
    std::size_t m_window_count = 0;
    std::uint64_t m_total_out = 0;
    bool m_overflow = false;

    std::unique_ptr<HuffTableData> m_fixed_lit;
    std::unique_ptr<HuffTableData> m_fixed_dist;
    HuffTableData m_dyn_lit;  // the tables of the current dynamic block, kept to reuse their memory
    HuffTableData m_dyn_dist;
};

}  // namespace archive
