#include "archive/engines/inflate/zip_decoder.h"

#include <cstring>

#include "archive/core/arc_error.h"
#include "archive/core/running_crc.h"

namespace archive {

namespace {

constexpr std::size_t kInputSize = 32768;

}  // namespace

bool DecompressZipEntry(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                        const std::string& file_name, ArcHandle* reopened)
{
    ZipDecoder decoder(extractor, input, output, record, file_name);
    struct Handback
    {
        const ZipDecoder& decoder;
        ArcHandle* slot;
        ~Handback()
        {
            if (slot)
                *slot = decoder.Input();
        }
    } handback{decoder, reopened};
    return decoder.Run();
}

ZipDecoder::ZipDecoder(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                       const std::string& file_name)
    : m_ex(extractor), m_input(input), m_output(output), m_record(record), m_file_name(file_name),
      m_decrypt((record.flags & 1) != 0), m_in(kInputSize), m_window(kHistory + kBlock + kSlack, 0)
{
}

ZipDecoder::~ZipDecoder() = default;

bool ZipDecoder::Run()
{
    RunningCrc32() = 0xFFFFFFFFu;
    m_ex.m_entry_truncated = false;
    if (m_decrypt)
        m_record.packed_size = m_record.packed_size >= 12 ? m_record.packed_size - 12 : 0;
    m_ex.m_bytes_left_in_entry = m_record.packed_size;
    bool result = true;
    try {
        switch (m_record.method) {
        case 0: {
            // Stored data is as long as the entry; a size that says otherwise would copy other entries' bytes.
            if (m_record.packed_size != m_record.unpacked_size) {
                m_ex.m_entry_truncated = true;
                m_ex.ReportError(m_file_name, ArcMsg::InconsistentLocalHeader);
                break;
            }
            // Stored data crosses into the next disks of a spanned set while bytes remain; a disk that gives
            // nothing ends the copy.
            std::int64_t left = m_ex.CopyStored(m_input, m_output, m_record, m_file_name, 32);
            while (left > 0 && m_ex.ArcType() == TArcType::atZipMV && !m_ex.GetCancel()) {
                if (!m_ex.GetZipDisk(m_input, m_ex.DiskManager().SpannedDiskNumber() + 1)) {
                    m_ex.SetCancel(true);
                    result = false;
                    break;
                }
                EntryDecodingRecord rest = m_record;
                rest.unpacked_size = static_cast<std::uint32_t>(left);
                const std::int64_t before = left;
                left = m_ex.CopyStored(m_input, m_output, rest, m_file_name, 32);
                if (left == before)
                    break;
            }
            if (left > 0 && !m_ex.GetCancel())
                MarkTruncated();
            break;
        }
        case 1: Unshrink(); break;
        case 2:
        case 3:
        case 4:
        case 5: Unreduce(); break;
        case 6: Explode(); break;
        case 8: Inflate(); break;
        default: m_ex.ReportError(m_file_name, ArcMsg::UnsupportedMethod); break;
        }
        Flush();
    } catch (...) {
        try {
            Flush();
        } catch (...) {
        }
        throw;
    }
    return result;
}

void ZipDecoder::MarkTruncated()
{
    if (m_cancelled || m_ex.GetCancel() || m_ex.m_entry_truncated)
        return;
    m_ex.m_entry_truncated = true;
    m_ex.ReportError(m_file_name, ArcMsg::ErrorReading);
}

bool ZipDecoder::Refill()
{
    m_in_pos = 0;
    m_in_count = 0;
    if (m_ex.GetCancel()) {
        m_cancelled = true;
        m_at_end = true;
        return false;
    }
    bool next_disk = false;
    for (;;) {
        const std::int64_t left = m_ex.m_bytes_left_in_entry;
        if (left <= 0) {
            m_at_end = true;
            return false;
        }
        const std::size_t want =
            left < static_cast<std::int64_t>(kInputSize) ? static_cast<std::size_t>(left) : kInputSize;
        const std::size_t got = m_ex.m_read_block(m_input, nullptr, want, 0, m_decrypt, m_in.data());
        if (got > 0) {
            m_in_count = got;
            m_ex.m_bytes_left_in_entry -= static_cast<std::int64_t>(got);
            return true;
        }
        // A spanned set goes on on the next disk (the one after the disk in the drive); anywhere else the data
        // has ended. A disk that is refused, or gives nothing either, ends the run.
        if (m_ex.ArcType() == TArcType::atZipMV) {
            if (next_disk || !m_ex.GetZipDisk(m_input, m_ex.DiskManager().SpannedDiskNumber() + 1)) {
                m_ex.SetCancel(true);
                m_cancelled = true;
                m_at_end = true;
                return false;
            }
            next_disk = true;
            continue;
        }
        m_at_end = true;
        return false;
    }
}

bool ZipDecoder::NextByte(std::uint8_t& byte)
{
    if (m_in_pos >= m_in_count && !Refill())
        return false;
    byte = m_in[m_in_pos++];
    return true;
}

bool ZipDecoder::FillBits(unsigned n)
{
    // Eight bytes at once while the input buffer holds them: the bytes that fit are taken.
    if (m_bit_count < n && m_in_pos + 8 <= m_in_count) {
        std::uint64_t word = 0;
        for (int i = 7; i >= 0; --i)
            word = (word << 8) | m_in[m_in_pos + static_cast<std::size_t>(i)];
        m_bit_buf |= word << m_bit_count;
        const unsigned take = (63 - m_bit_count) >> 3;
        m_in_pos += take;
        m_bit_count += take * 8;
        if (m_bit_count < 64)
            m_bit_buf &= (1ull << m_bit_count) - 1;
        return true;
    }
    while (m_bit_count < n) {
        if (m_in_pos >= m_in_count && !Refill())
            return false;
        // Take as many whole bytes as fit, straight from the input buffer.
        while (m_bit_count <= 56 && m_in_pos < m_in_count) {
            m_bit_buf |= static_cast<std::uint64_t>(m_in[m_in_pos++]) << m_bit_count;
            m_bit_count += 8;
        }
    }
    return true;
}

bool ZipDecoder::GetBits(unsigned n, unsigned& value)
{
    if (n == 0) {
        value = 0;
        return true;
    }
    if (!FillBits(n))
        return false;
    value = PeekBits(n);
    DropBits(n);
    return true;
}

void ZipDecoder::PutByte(std::uint8_t byte)
{
    m_window[kHistory + m_window_count++] = byte;
    if (m_window_count == kBlock)
        Flush();
}

void ZipDecoder::WriteOut(const std::uint8_t* data, std::size_t count)
{
    if (count == 0 || m_overflow)
        return;
    // Never more than the entry says it holds: anything beyond is not written and fails the entry.
    const std::uint64_t limit = m_record.unpacked_size;
    std::size_t n = count;
    if (m_total_out + n > limit) {
        n = m_total_out < limit ? static_cast<std::size_t>(limit - m_total_out) : 0;
        m_overflow = true;
    }
    if (n > 0) {
        // Written without decryption, so the writer leaves the window's bytes as they are for later matches.
        std::uint8_t* p = const_cast<std::uint8_t*>(data);
        if (m_ex.m_decrypt_write(m_output, nullptr, 1, n, 32, false, p) == 0)
            m_ex.RaiseError(m_file_name, ArcMsg::ErrorWriting);
        m_total_out += n;
        m_ex.m_bytes_left_in_archive -= static_cast<std::int64_t>(n);
        m_ex.Progress(static_cast<std::int64_t>(m_total_out), m_record.unpacked_size, m_ex.m_total_packed);
    }
    if (m_overflow && !m_ex.m_entry_truncated) {
        m_ex.m_entry_truncated = true;
        m_ex.ReportError(m_file_name, ArcMsg::FileSizeDifferent);
    }
}

void ZipDecoder::FlushBlock()
{
    // At most one block goes out; what a match wrote beyond it moves down with the history.
    const std::size_t held = m_window_count;
    const std::size_t n = held < kBlock ? held : kBlock;
    m_window_count = 0;
    if (!m_overflow) {
        const std::uint64_t before = m_total_out;
        WriteOut(m_window.data() + kHistory, n);
        if (m_overflow)
            m_total_out = before + n;
    }
    std::memmove(m_window.data(), m_window.data() + n, kHistory + held - n);
    m_window_count = held - n;
}

void ZipDecoder::Flush()
{
    while (m_window_count > 0)
        FlushBlock();
}

}  // namespace archive
