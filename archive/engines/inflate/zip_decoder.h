#pragma once
// Decoding of one ZIP-family entry: stored (copied by the extractor base), shrink, reduce, implode and
// deflate. Bytes come only through the extractor's block reader and leave only through its decrypting
// writer, so the base keeps the running CRC-32. One decoder object serves one entry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/components/un_base.h"
#include "archive/engines/inflate/huff_table.h"

namespace archive {

// Decodes one entry into the output. False only when the next volume of a stored entry of a spanned set could
// not be had; the data itself is judged by the extractor's CRC check (and its truncation flag). The disks of a
// spanned set change the archive handle: when reopened is given, it receives the handle to read on with.
bool DecompressZipEntry(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                        const std::string& file_name, ArcHandle* reopened = nullptr);

class ZipDecoder
{
public:
    ZipDecoder(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
               const std::string& file_name);
    ~ZipDecoder();
    ZipDecoder(const ZipDecoder&) = delete;
    ZipDecoder& operator=(const ZipDecoder&) = delete;

    bool Run();
    // The archive handle after Run: another one when the entry went on on the next disks.
    ArcHandle Input() const { return m_input; }

    // The gzip extractor gives the CRC recorded for the whole file; members are decoded one after another.
    void SetGzipFileCrc(std::uint32_t crc) { m_gzip_file_crc = crc; }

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
    bool GzipNextMember();
    void Explode();
    void Unshrink();
    void Unreduce();

    TUnBase& m_ex;
    ArcHandle m_input;
    ArcHandle m_output;
    EntryDecodingRecord m_record;
    std::string m_file_name;
    bool m_decrypt;

    std::vector<std::uint8_t> m_in;
    std::size_t m_in_count = 0;
    std::size_t m_in_pos = 0;
    bool m_at_end = false;
    bool m_cancelled = false;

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
    std::uint32_t m_gzip_file_crc = 0;
};

}  // namespace archive
