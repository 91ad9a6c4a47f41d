#include "basetool/ziplib/streams.h"

#include <algorithm>
#include <cstring>

namespace basetool::ziplib {

using platform::win::FileAccess;
using platform::win::FileDisposition;
using platform::win::FileError;
using platform::win::FileShare;
using platform::win::OpenMode;

void TStream::SetSize(std::int64_t size)
{
    (void)size;
    throw EStreamError("This stream cannot change its size");
}

std::int64_t TStream::Size()
{
    const std::int64_t at = Seek(0, soFromCurrent);
    const std::int64_t size = Seek(0, soFromEnd);
    (void)Seek(at, soFromBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::size_t count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::size_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError();
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr std::size_t kChunk = 32768;
    std::vector<std::uint8_t> buffer(kChunk);
    std::int64_t left = count;
    while (left > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, kChunk));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= static_cast<std::int64_t>(n);
    }
    return count;
}

namespace {

OpenMode ModeOf(std::uint16_t mode)
{
    OpenMode m;
    if (mode == fmCreate) {
        m.access = FileAccess::ReadWrite;
        m.disposition = FileDisposition::CreateAlways;
        m.share = FileShare::Read;
        return m;
    }
    switch (mode & 3) {
    case fmOpenWrite: m.access = FileAccess::Write; break;
    case fmOpenReadWrite: m.access = FileAccess::ReadWrite; break;
    default: m.access = FileAccess::Read; break;
    }
    switch (mode & 0xF0) {
    case fmShareExclusive: m.share = FileShare::None; break;
    case fmShareDenyWrite: m.share = FileShare::Read; break;
    case fmShareDenyRead: m.share = FileShare::Write; break;
    default: m.share = FileShare::ReadWrite; break;
    }
    m.disposition = FileDisposition::OpenExisting;
    return m;
}

}  // namespace

TFileStream::TFileStream(const std::string& name, std::uint16_t mode) : m_name(name)
{
    const FileError e = m_file.Open(name, ModeOf(mode));
    if (e != FileError::None) {
        if (mode == fmCreate)
            throw EFCreateError(name, e);
        throw EFOpenError(name, e);
    }
}

std::size_t TFileStream::Read(void* buffer, std::size_t count)
{
    std::size_t done = 0;
    char* to = static_cast<char*>(buffer);
    while (done < count) {
        std::size_t got = 0;
        if (m_file.Read(to + done, count - done, got) != FileError::None || got == 0)
            break;
        done += got;
    }
    return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    CheckFileError(m_file.Write(buffer, count));
    return count;
}

std::int64_t TFileStream::Seek(std::int64_t offset, int origin)
{
    const platform::win::SeekFrom from = origin == soFromEnd       ? platform::win::SeekFrom::End
                                         : origin == soFromCurrent ? platform::win::SeekFrom::Current
                                                                   : platform::win::SeekFrom::Begin;
    if (m_file.Seek(offset, from) != FileError::None)
        return -1;
    return m_file.Position();
}

void TFileStream::SetSize(std::int64_t size)
{
    const std::int64_t at = m_file.Position();
    CheckFileError(m_file.Truncate(static_cast<std::uint64_t>(size < 0 ? 0 : size)));
    (void)Seek(at > size ? size : at, soFromBeginning);
}

std::int64_t TFileStream::Size()
{
    return m_file.Size();
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    const std::int64_t size = Size();
    if (m_position >= size || count == 0)
        return 0;
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(size - m_position, count));
    std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += static_cast<std::int64_t>(n);
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    const std::size_t end = static_cast<std::size_t>(m_position) + count;
    if (end > m_bytes.size())
        m_bytes.resize(end);
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position = static_cast<std::int64_t>(end);
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, int origin)
{
    std::int64_t to = offset;
    if (origin == soFromCurrent)
        to += m_position;
    else if (origin == soFromEnd)
        to += Size();
    m_position = to < 0 ? 0 : to;
    return m_position;
}

void TMemoryStream::SetSize(std::int64_t size)
{
    m_bytes.resize(static_cast<std::size_t>(size < 0 ? 0 : size));
    if (m_position > Size())
        m_position = Size();
}

void TMemoryStream::Clear()
{
    m_bytes.clear();
    m_position = 0;
}

}  // namespace basetool::ziplib
