#include "basetool/zvmf_working_copy.h"

#include <algorithm>

#include "basetool/msg_buffer.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_stream.h"
#include "platform/win/file_system.h"

namespace basetool {
namespace {

namespace pw = platform::win;

pw::OpenMode CopyMode(pw::FileDisposition disposition)
{
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    mode.share = pw::FileShare::None;  // one editor's working copy
    mode.disposition = disposition;
    mode.owner_only = true;
    mode.no_follow = true;
    return mode;
}

// Copies n bytes from the file at the offset to the destination's end.
bool CopyRange(pw::File& from, std::int64_t at, std::int64_t n, pw::File& to)
{
    std::vector<char> chunk(64 * 1024);
    while (n > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, std::ssize(chunk)));
        std::size_t got = 0;
        if (from.ReadAt(static_cast<std::uint64_t>(at), chunk.data(), want, got) != pw::FileError::None ||
            got != want || to.Write(chunk.data(), got) != pw::FileError::None)
            return false;
        at += static_cast<std::int64_t>(got);
        n -= static_cast<std::int64_t>(got);
    }
    return true;
}

}  // namespace

ZvmfWorkingCopy::~ZvmfWorkingCopy()
{
    Release();
}

bool ZvmfWorkingCopy::OpenFile(pw::FileDisposition disposition)
{
    return m_file.Open(m_path, CopyMode(disposition)) == pw::FileError::None;
}

bool ZvmfWorkingCopy::Create()
{
    Release();
    const std::string folder = GetTempDir();
    if (folder.empty())
        return false;
    m_path = folder + kFileName;
    if (!OpenFile(pw::FileDisposition::CreateAlways)) {
        m_path.clear();
        return false;
    }
    return true;
}

void ZvmfWorkingCopy::Release()
{
    m_offsets.clear();
    m_file.Close();
    if (!m_path.empty())
        (void)pw::DeleteFile(m_path);
    m_path.clear();
}

void ZvmfWorkingCopy::Suspend()
{
    m_file.Close();
}

bool ZvmfWorkingCopy::Resume()
{
    return m_file.IsOpen() || (!m_path.empty() && OpenFile(pw::FileDisposition::OpenAlways));
}

std::int64_t ZvmfWorkingCopy::Size() const
{
    return m_file.IsOpen() ? m_file.Size() : 0;
}

ZvmfWorkingCopy::Index ZvmfWorkingCopy::LoadIndex()
{
    Index index;
    m_offsets.clear();
    if (!m_file.IsOpen())
        return index;
    const std::int64_t size = m_file.Size();
    std::int64_t at = 0;
    VmfHeader h{};
    while (at < size) {
        std::size_t got = 0;
        const std::int64_t left = size - at;
        if (left < static_cast<std::int64_t>(kVmfHeaderSize) ||
            m_file.ReadAt(static_cast<std::uint64_t>(at), h.data(), h.size(), got) != pw::FileError::None ||
            got != h.size()) {
            index.whole = false;
            break;
        }
        const std::int64_t length = VmfTextLength(h);
        if (length < 0 || length > left - static_cast<std::int64_t>(kVmfHeaderSize)) {
            index.whole = false;
            break;
        }
        ZvmfRow row;
        row.number = static_cast<int>(m_offsets.size());
        row.status = StatusLetter(static_cast<std::uint32_t>(core::le::GetI32(h, vmf::kStatus)));
        row.from = vmf::GetText(h, vmf::kFrom, vmf::kNameChars);
        row.to = vmf::GetText(h, vmf::kTo, vmf::kNameChars);
        row.subject = vmf::GetText(h, vmf::kSubject, vmf::kSubjectChars);
        index.rows.push_back(std::move(row));
        m_offsets.push_back(at);
        at += static_cast<std::int64_t>(kVmfHeaderSize) + length;
    }
    return index;
}

std::int64_t ZvmfWorkingCopy::GetRecordOffset(int row) const
{
    return row >= 0 && row < Count() ? m_offsets[static_cast<std::size_t>(row)] : -1;
}

bool ZvmfWorkingCopy::ReadRecord(int row, ZvmfRecord& out)
{
    const std::int64_t at = GetRecordOffset(row);
    if (at < 0)
        return false;
    std::size_t got = 0;
    if (m_file.ReadAt(static_cast<std::uint64_t>(at), out.header.data(), out.header.size(), got) !=
            pw::FileError::None ||
        got != out.header.size())
        return false;
    // The index took the record only when its text fits the file.
    const std::int32_t length = VmfTextLength(out.header);
    if (length < 0 || at + static_cast<std::int64_t>(kVmfHeaderSize) + length > m_file.Size())
        return false;
    out.text.assign(static_cast<std::size_t>(length), '\0');
    return length == 0 || (m_file.ReadAt(static_cast<std::uint64_t>(at) + kVmfHeaderSize, out.text.data(),
                                         out.text.size(), got) == pw::FileError::None &&
                           got == out.text.size());
}

bool ZvmfWorkingCopy::AppendFile(const std::string& path)
{
    if (!m_file.IsOpen())
        return false;
    pw::File source;
    pw::OpenMode mode;
    if (source.Open(path, mode) != pw::FileError::None)
        return false;
    return m_file.Seek(0, pw::SeekFrom::End) == pw::FileError::None && CopyRange(source, 0, source.Size(), m_file);
}

bool ZvmfWorkingCopy::AppendBuffer(TMSGBuffer& buffer)
{
    if (!m_file.IsOpen() || m_file.Seek(0, pw::SeekFrom::End) != pw::FileError::None)
        return false;
    FileStream to(m_file);
    return buffer.CopyAll(to);
}

bool ZvmfWorkingCopy::CopyToBuffer(TMSGBuffer& buffer, int first, int last)
{
    if (!buffer.Clear())
        return false;
    for (int row = std::max(first, 0); row <= last && row < Count(); ++row) {
        ZvmfRecord record;
        if (!ReadRecord(row, record))
            return false;
        MemoryStream text(std::vector<std::uint8_t>(record.text.begin(), record.text.end()));
        if (!buffer.AddVmf(record.header, text))
            return false;
    }
    return true;
}

bool ZvmfWorkingCopy::DeleteRows(int first, int last)
{
    if (!m_file.IsOpen())
        return false;
    const std::string kept_path = GetTempDir() + kDeleteFileName;
    pw::File kept;
    if (kept.Open(kept_path, CopyMode(pw::FileDisposition::CreateAlways)) != pw::FileError::None)
        return false;
    // Each kept row's header and text; bytes behind the last record that the index could not take go too.
    bool ok = true;
    for (int row = 0; ok && row < Count(); ++row) {
        if (row >= first && row <= last)
            continue;
        const std::int64_t at = m_offsets[static_cast<std::size_t>(row)];
        VmfHeader h{};
        std::size_t got = 0;
        ok = m_file.ReadAt(static_cast<std::uint64_t>(at), h.data(), h.size(), got) == pw::FileError::None &&
             got == h.size() &&
             CopyRange(m_file, at, static_cast<std::int64_t>(kVmfHeaderSize) + VmfTextLength(h), kept);
    }
    // The rename puts the kept records in place of the working copy in one step; a failure leaves it as it was.
    if (!ok || kept.Sync() != pw::FileError::None) {
        kept.Close();
        (void)pw::DeleteFile(kept_path);
        return false;
    }
    kept.Close();
    m_file.Close();
    if (pw::RenameFile(kept_path, m_path, pw::RenameMode::ReplaceExisting) != pw::FileError::None) {
        (void)pw::DeleteFile(kept_path);
        (void)OpenFile(pw::FileDisposition::OpenExisting);
        return false;
    }
    return OpenFile(pw::FileDisposition::OpenExisting);
}

}  // namespace basetool
