#include "archive/engines/entry_io.h"

namespace archive {

namespace {

constexpr std::size_t kInputBlock = 32768;

}  // namespace

EntryInput::EntryInput(TUnBase& extractor, ArcHandle archive, bool decrypt, const std::string& name)
    : m_ex(extractor), m_archive(archive), m_decrypt(decrypt), m_name(name), m_buffer(kInputBlock)
{
}

bool EntryInput::Refill()
{
    m_pos = 0;
    m_count = 0;
    if (m_ex.GetCancel()) {
        m_cancelled = true;
        return false;
    }
    const std::int64_t left = m_ex.m_bytes_left_in_entry;
    if (left <= 0)
        return false;
    const std::size_t want =
        left < static_cast<std::int64_t>(kInputBlock) ? static_cast<std::size_t>(left) : kInputBlock;
    const std::size_t got = m_ex.m_read_block(m_archive, nullptr, want, 0, m_decrypt, m_buffer.data());
    m_ex.m_bytes_left_in_entry -= static_cast<std::int64_t>(got);
    if (got < want)
        m_ex.m_bytes_left_in_entry = 0;  // the archive ends inside the entry
    m_count = got;
    return got > 0;
}

void EntryInput::Truncated()
{
    if (m_cancelled || m_ex.GetCancel() || m_ex.m_entry_truncated)
        return;
    m_ex.m_entry_truncated = true;
    m_ex.ReportError(m_name, ArcMsg::ErrorReading);
}

EntryOutput::EntryOutput(TUnBase& extractor, ArcHandle output, std::uint32_t size, int crc_width,
                         const std::string& name)
    : m_ex(extractor), m_output(output), m_size(size), m_crc_width(crc_width), m_name(name)
{
}

void EntryOutput::Fail(ArcMsg code)
{
    if (m_ex.m_entry_truncated || m_ex.GetCancel())
        return;
    m_ex.m_entry_truncated = true;
    m_ex.ReportError(m_name, code);
}

void EntryOutput::Write(const std::uint8_t* data, std::size_t count)
{
    if (count == 0)
        return;
    std::size_t n = count;
    const bool over = m_written + count > m_size;
    if (over)
        n = static_cast<std::size_t>(m_size - m_written);
    if (n > 0) {
        // Asked not to decrypt, the writer leaves the bytes as they are.
        if (m_ex.m_decrypt_write(m_output, nullptr, 1, n, m_crc_width, false, const_cast<std::uint8_t*>(data)) == 0)
            m_ex.RaiseError(m_name, ArcMsg::ErrorWriting);
        m_written += n;
        m_ex.m_bytes_left_in_archive -= static_cast<std::int64_t>(n);
        m_ex.Progress(static_cast<std::int64_t>(m_written), m_size, m_ex.m_total_packed);
    }
    if (over)
        Fail(ArcMsg::FileSizeDifferent);
}

bool OutputRing::Copy(std::size_t distance, unsigned length)
{
    const std::size_t size = m_ring.size();
    if (distance == 0 || distance > m_produced || distance > size || m_produced + length > m_out.Size())
        return false;
    std::size_t src = m_pos >= distance ? m_pos - distance : m_pos + size - distance;
    for (unsigned k = 0; k < length; ++k) {
        m_ring[m_pos] = m_ring[src];
        if (++src == size)
            src = 0;
        if (++m_pos == size)
            Wrap();
    }
    m_produced += length;
    return true;
}

void ByteSink::Flush()
{
    if (m_count == 0)
        return;
    m_out.Write(m_buf.data(), m_count);
    m_count = 0;
}

}  // namespace archive
