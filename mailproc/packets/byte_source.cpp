#include "mailproc/packets/byte_source.h"

#include <cstring>

namespace mailproc {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

bool ByteSource::Open(const std::string& path)
{
    platform::win::OpenMode mode;
    mode.access = platform::win::FileAccess::Read;
    mode.share = platform::win::FileShare::Read;
    if (m_file.Open(path, mode) != platform::win::FileError::None)
        return false;
    m_from_file = true;
    m_buffer.resize(kBufferSize);
    m_data = m_buffer.data();
    m_pos = m_end = 0;
    m_consumed = 0;
    const std::int64_t size = m_file.Size();
    m_size = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    return true;
}

bool ByteSource::Fill()
{
    if (!m_from_file || !m_file.IsOpen())
        return false;
    std::size_t done = 0;
    if (m_file.Read(m_buffer.data(), m_buffer.size(), done) != platform::win::FileError::None || done == 0) {
        m_file.Close();
        return false;
    }
    m_pos = 0;
    m_end = done;
    return true;
}

std::size_t ByteSource::Read(std::uint8_t* out, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        if (m_pos == m_end && !Fill())
            break;
        const std::size_t n = std::min(size - got, m_end - m_pos);
        std::memcpy(out + got, m_data + m_pos, n);
        m_pos += n;
        got += n;
    }
    m_consumed += got;
    return got;
}

ByteSource::TextRun ByteSource::AppendText(std::string& out, std::size_t room)
{
    for (;;) {
        if (m_pos == m_end && !Fill())
            return TextRun::End;
        const std::uint8_t* begin = m_data + m_pos;
        const auto* nul = static_cast<const std::uint8_t*>(std::memchr(begin, 0, m_end - m_pos));
        const std::size_t run = nul ? static_cast<std::size_t>(nul - begin) : m_end - m_pos;
        std::size_t i = 0;
        while (i < run) {
            if (room == 0) {
                m_pos += i;
                m_consumed += i;
                return TextRun::Full;
            }
            const auto* lf = static_cast<const std::uint8_t*>(std::memchr(begin + i, '\n', run - i));
            const std::size_t line_end = lf ? static_cast<std::size_t>(lf - begin) : run;
            const std::size_t n = std::min(line_end - i, room);
            out.append(reinterpret_cast<const char*>(begin + i), n);
            room -= n;
            i += n;
            if (i == line_end && lf)
                ++i;  // the LF is dropped
        }
        m_pos += run;
        m_consumed += run;
        if (nul) {
            ++m_pos;
            ++m_consumed;
            return TextRun::Nul;
        }
    }
}

}  // namespace mailproc
