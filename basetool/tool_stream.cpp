#include "basetool/tool_stream.h"

#include <algorithm>
#include <cstring>

namespace basetool {

namespace pw = platform::win;

bool FileStream::Read(void* buffer, std::size_t size, std::size_t& done)
{
    return m_file.Read(buffer, size, done) == pw::FileError::None;
}

bool FileStream::Write(const void* data, std::size_t size)
{
    return m_file.Write(data, size) == pw::FileError::None;
}

bool FileStream::Seek(std::int64_t position)
{
    return position >= 0 && m_file.Seek(position, pw::SeekFrom::Begin) == pw::FileError::None;
}

bool FileStream::Truncate(std::int64_t size)
{
    return size >= 0 && m_file.Truncate(static_cast<std::uint64_t>(size)) == pw::FileError::None;
}

bool MemoryStream::Read(void* buffer, std::size_t size, std::size_t& done)
{
    done = m_position < m_bytes.size() ? std::min(size, m_bytes.size() - m_position) : 0;
    if (done > 0)
        std::memcpy(buffer, m_bytes.data() + m_position, done);
    m_position += done;
    return true;
}

bool MemoryStream::Write(const void* data, std::size_t size)
{
    if (m_bytes.size() < m_position + size)
        m_bytes.resize(m_position + size);
    if (size > 0)
        std::memcpy(m_bytes.data() + m_position, data, size);
    m_position += size;
    return true;
}

bool MemoryStream::Seek(std::int64_t position)
{
    if (position < 0)
        return false;
    m_position = static_cast<std::size_t>(position);
    return true;
}

bool MemoryStream::Truncate(std::int64_t size)
{
    if (size < 0)
        return false;
    if (static_cast<std::size_t>(size) < m_bytes.size())
        m_bytes.resize(static_cast<std::size_t>(size));
    return true;
}

bool CopyBytes(ToolStream& from, ToolStream& to, std::int64_t size)
{
    if (size < 0)
        return false;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::int64_t>(size, 1 << 16)));
    while (size > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(size, std::ssize(buffer)));
        std::size_t done = 0;
        if (!from.Read(buffer.data(), want, done) || done != want || !to.Write(buffer.data(), done))
            return false;
        size -= static_cast<std::int64_t>(done);
    }
    return true;
}

}  // namespace basetool
