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

    // Output through the window.
    void PutByte(std::uint8_t byte);
    void Flush();
    void WriteOut(const std::uint8_t* data, std::size_t count);
    std::uint64_t TotalOut() const { return m_total_out + m_window_count; }

    // Methods.
    void Inflate();
    bool InflateStored();
    bool InflateCodes(const HuffTableData& lit, const HuffTableData& dist, bool fixed);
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
    std::uint32_t m_gzip_file_crc = 0;
};

}  // namespace archive
