#include "basetool/msg_buffer.h"

#include <vector>

#include "basetool/tool_boxes.h"
#include "basetool/tool_routines.h"
#include "platform/win/file_system.h"
#include "platform/win/temp_files.h"

namespace basetool {
namespace {

namespace pw = platform::win;

pw::OpenMode BufferMode(pw::FileDisposition disposition)
{
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    mode.share = pw::FileShare::None;  // one tool's buffer
    mode.disposition = disposition;
    mode.owner_only = true;
    mode.no_follow = true;
    return mode;
}

}  // namespace

bool TMSGBuffer::OpenFile(pw::FileDisposition disposition)
{
    return m_file.Open(m_name, BufferMode(disposition)) == pw::FileError::None;
}

bool TMSGBuffer::Create()
{
    m_count = m_current = 0;
    m_position = 0;
    const std::string folder = GetTempDir();
    m_name = folder + kFileName;
    pw::FileError opened =
        folder.empty() ? pw::FileError::PathNotFound : m_file.Open(m_name, BufferMode(pw::FileDisposition::OpenAlways));
    if (opened == pw::FileError::SharingViolation) {
        // The fixed name is held by another tool running now: this one takes a file of its own.
        std::string own;
        opened = pw::CreateUniqueFile(folder, std::string(kFileName) + ".", "", own);
        if (opened == pw::FileError::None) {
            m_name = own;
            opened = m_file.Open(m_name, BufferMode(pw::FileDisposition::OpenExisting));
        }
    }
    if (opened != pw::FileError::None) {
        (void)ShowToolBox("CannotCreateFile", {m_name});
        return false;
    }
    CountRecords();
    if (m_count > 0)
        (void)ShowToolBox("BufferLeftOver");
    return true;
}

void TMSGBuffer::CountRecords()
{
    std::int64_t at = 0;
    VmfHeader header;
    std::int64_t length = 0;
    while (RecordAt(at, header, length)) {
        at += static_cast<std::int64_t>(kVmfHeaderSize) + length;
        ++m_count;
    }
    // What follows the last whole record is the part of one that a crash cut off.
    if (at < m_file.Size())
        (void)m_file.Truncate(static_cast<std::uint64_t>(at));
}

bool TMSGBuffer::RecordAt(std::int64_t offset, VmfHeader& header, std::int64_t& text_length)
{
    const std::int64_t size = m_file.Size();
    if (offset < 0 || size - offset < static_cast<std::int64_t>(kVmfHeaderSize))
        return false;
    std::size_t done = 0;
    if (m_file.ReadAt(static_cast<std::uint64_t>(offset), header.data(), header.size(), done) != pw::FileError::None ||
        done != header.size())
        return false;
    text_length = VmfTextLength(header);
    return text_length >= 0 && text_length <= size - offset - static_cast<std::int64_t>(kVmfHeaderSize);
}

void TMSGBuffer::Destroy()
{
    const bool open = m_file.IsOpen();
    m_file.Close();
    if (open)
        (void)pw::DeleteFile(m_name);
    m_count = m_current = 0;
    m_position = 0;
}

void TMSGBuffer::Keep()
{
    if (m_count == 0) {
        Destroy();
        return;
    }
    m_file.Close();
}

void TMSGBuffer::Select(int index)
{
    if (index < 0 || index >= m_count)
        return;
    std::int64_t at = 0;
    VmfHeader header;
    std::int64_t length = 0;
    for (int i = 0; i < index; ++i) {
        if (!RecordAt(at, header, length))
            return;
        at += static_cast<std::int64_t>(kVmfHeaderSize) + length;
    }
    m_position = at;
    m_current = index;
}

bool TMSGBuffer::ReadHeader(MesPrefix& prefix)
{
    std::int64_t length = 0;
    if (m_count == 0 || !RecordAt(m_position, m_header, length)) {
        (void)ShowToolBox("StreamReadError");
        return false;
    }
    VmfToMesHeader(m_header, prefix);
    return true;
}

bool TMSGBuffer::CopyText(ToolStream& destination)
{
    std::int64_t length = 0;
    if (m_count == 0 || !RecordAt(m_position, m_header, length) ||
        m_file.Seek(m_position + static_cast<std::int64_t>(kVmfHeaderSize), pw::SeekFrom::Begin) !=
            pw::FileError::None) {
        (void)ShowToolBox("StreamReadError");
        return false;
    }
    FileStream source(m_file);
    if (!CopyBytes(source, destination, length)) {
        (void)ShowToolBox("StreamReadError");
        return false;
    }
    return true;
}

bool TMSGBuffer::Clear()
{
    Destroy();
    if (!OpenFile(pw::FileDisposition::CreateNew)) {
        (void)ShowToolBox("CannotCreateFile", {m_name});
        return false;
    }
    return true;
}

bool TMSGBuffer::AddMes(const MesPrefix& prefix, ToolStream& source)
{
    VmfHeader header;
    MesHeaderToVmf(prefix, header);
    return AddVmf(header, source);
}

bool TMSGBuffer::AddVmf(const VmfHeader& header, ToolStream& source)
{
    const std::int64_t end = m_file.Size();
    const std::int32_t length = VmfTextLength(header);
    if (end < 0 || length < 0) {
        (void)ShowToolBox("StreamReadError");
        return false;
    }
    bool written = m_file.Seek(end, pw::SeekFrom::Begin) == pw::FileError::None &&
                   m_file.Write(header.data(), header.size()) == pw::FileError::None;
    if (written) {
        FileStream into(m_file);
        written = CopyBytes(source, into, length);
    }
    if (!written) {
        // Nothing of an incomplete record stays, so that the records behind it are found.
        (void)m_file.Truncate(static_cast<std::uint64_t>(end));
        (void)ShowToolBox("StreamReadError");
        return false;
    }
    ++m_count;
    return true;
}

bool TMSGBuffer::CopyAll(ToolStream& destination)
{
    if (!m_file.IsOpen() || m_file.Seek(0, pw::SeekFrom::Begin) != pw::FileError::None) {
        (void)ShowToolBox("StreamReadError");
        return false;
    }
    FileStream source(m_file);
    if (!CopyBytes(source, destination, m_file.Size())) {
        (void)ShowToolBox("StreamReadError");
        return false;
    }
    return true;
}

}  // namespace basetool
