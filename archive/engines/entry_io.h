#pragma once
// The packed bytes of one entry in and its decoded bytes out, for the decoders of the older formats (LZH, LZW,
// squeezing, run-length packing). Input comes only through the extractor's block reader and never past the
// entry's packed size; output leaves only through its writer, which keeps the running CRC, and never beyond the
// entry's stated size. A decoder that runs out of input or would write too much fails the entry.

#include <cstdint>
#include <string>
#include <vector>

#include "archive/components/un_base.h"

namespace archive {

class EntryInput
{
public:
    // decrypt: every read asks the block reader to decrypt (ARJ garbling, the ZIP cipher of BH).
    EntryInput(TUnBase& extractor, ArcHandle archive, bool decrypt, const std::string& name);

    // The next packed byte; false at the end of the entry's data.
    bool Byte(std::uint8_t& byte)
    {
        if (m_pos == m_count && !Refill())
            return false;
        byte = m_buffer[m_pos++];
        return true;
    }
    bool Cancelled() const { return m_cancelled; }
    // The data ended before the entry was whole: the entry fails, reported once.
    void Truncated();

private:
    bool Refill();

    TUnBase& m_ex;
    ArcHandle m_archive;
    bool m_decrypt;
    const std::string& m_name;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_count = 0;
    bool m_cancelled = false;
};

class EntryOutput
{
public:
    EntryOutput(TUnBase& extractor, ArcHandle output, std::uint32_t size, int crc_width, const std::string& name);

    // Writes through the extractor's writer; bytes beyond the entry's size are not written and fail the entry.
    void Write(const std::uint8_t* data, std::size_t count);
    std::uint64_t Written() const { return m_written; }
    std::uint32_t Size() const { return m_size; }
    bool Whole() const { return m_written >= m_size; }
    // Fails the entry with a message (a decoder met data that does not hold together).
    void Fail(ArcMsg code);
    bool Failed() const { return m_ex.m_entry_truncated; }

private:
    TUnBase& m_ex;
    ArcHandle m_output;
    std::uint32_t m_size;
    int m_crc_width;
    const std::string& m_name;
    std::uint64_t m_written = 0;
};

// Output gathered a byte at a time and handed to an EntryOutput in blocks.
class ByteSink
{
public:
    explicit ByteSink(EntryOutput& out, std::size_t block = 32768) : m_out(out), m_buf(block) {}
    void Put(std::uint8_t byte)
    {
        m_buf[m_count++] = byte;
        if (m_count == m_buf.size())
            Flush();
    }
    void Flush();
    // Bytes put so far, written or not.
    std::uint64_t Count() const { return m_out.Written() + m_count; }

private:
    EntryOutput& m_out;
    std::vector<std::uint8_t> m_buf;
    std::size_t m_count = 0;
};

// The ring of the LZ77 decoders: decoded bytes gather in it and go to the output each time it fills, and at the
// end. A match copies from behind the current position (distance 1 is the byte just before), never from before
// the entry's first byte, farther than the ring, or past the entry's end.
class OutputRing
{
public:
    OutputRing(EntryOutput& out, std::size_t size) : m_out(out), m_ring(size, 0) {}
    void Put(std::uint8_t byte)
    {
        m_ring[m_pos] = byte;
        ++m_produced;
        if (++m_pos == m_ring.size())
            Wrap();
    }
    // False (nothing copied) when the match cannot stand.
    bool Copy(std::size_t distance, unsigned length);
    // Writes what the ring holds since it last filled; the last call of a decoder.
    void Finish() { m_out.Write(m_ring.data(), m_pos); }
    std::uint64_t Produced() const { return m_produced; }

private:
    void Wrap()
    {
        m_out.Write(m_ring.data(), m_ring.size());
        m_pos = 0;
    }

    EntryOutput& m_out;
    std::vector<std::uint8_t> m_ring;
    std::size_t m_pos = 0;
    std::uint64_t m_produced = 0;
};

}  // namespace archive
