#include "archive/core/arc_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "archive/core/arc_error.h"
#include "archive/core/dos_time.h"
#include "archive/core/path_names.h"
#include "archive/engines/crc/crc_tables.h"
#include "platform/win/file.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/library.h"
#include "platform/win/path_names.h"

namespace archive {

namespace pw = platform::win;

namespace {

// Bytes of a file opened for reading, read ahead of its position: the archive walks read records of a few
// bytes each, and many entries are small. end is the file's own position, behind the held bytes.
struct InputBuffer
{
    static constexpr std::size_t kSize = 8192;  // reads of at least this much go straight to the caller
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kSize);
    std::size_t at = 0;
    std::size_t held = 0;
    std::int64_t end = -1;  // not known yet
};

// The components pass plain integer handles, as the file calls they were made for did; each stands for an open
// file of the file layer.
class HandleTable
{
public:
    ArcHandle Add(std::unique_ptr<pw::File> file, bool buffered)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        Slot slot{std::move(file), buffered ? std::make_unique<InputBuffer>() : nullptr};
        for (std::size_t i = 0; i < m_files.size(); ++i) {
            if (!m_files[i].file) {
                m_files[i] = std::move(slot);
                return static_cast<ArcHandle>(i);
            }
        }
        m_files.push_back(std::move(slot));
        return static_cast<ArcHandle>(m_files.size() - 1);
    }
    pw::File* Get(ArcHandle h)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (h < 0 || static_cast<std::size_t>(h) >= m_files.size())
            return nullptr;
        return m_files[static_cast<std::size_t>(h)].file.get();
    }
    // The read-ahead of a file opened for reading; null for every other handle.
    InputBuffer* Input(ArcHandle h)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (h < 0 || static_cast<std::size_t>(h) >= m_files.size())
            return nullptr;
        return m_files[static_cast<std::size_t>(h)].input.get();
    }
    std::unique_ptr<pw::File> Take(ArcHandle h)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (h < 0 || static_cast<std::size_t>(h) >= m_files.size())
            return nullptr;
        Slot& slot = m_files[static_cast<std::size_t>(h)];
        slot.input.reset();
        return std::move(slot.file);
    }

private:
    struct Slot
    {
        std::unique_ptr<pw::File> file;
        std::unique_ptr<InputBuffer> input;
    };
    std::mutex m_lock;
    std::vector<Slot> m_files;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

ArcHandle OpenWith(ErrorSink* sink, const std::string& name, const pw::OpenMode& mode)
{
    auto file = std::make_unique<pw::File>();
    if (name.empty() || file->Open(name, mode) != pw::FileError::None) {
        if (sink)
            sink->ReportError(name, "", "0", Code(ArcMsg::ErrorOpening));
        return kNoHandle;
    }
    return Handles().Add(std::move(file), mode.access == pw::FileAccess::Read);
}

// Reads through the read-ahead: held bytes first, then a large rest straight into the caller's memory, a small
// one through a refill. 0 when the file layer fails, as without the read-ahead.
std::size_t BufferedRead(pw::File& f, InputBuffer& in, std::uint8_t* buffer, std::size_t count)
{
    std::size_t done = std::min(count, in.held - in.at);
    if (done > 0)
        std::memcpy(buffer, in.bytes.data() + in.at, done);
    in.at += done;
    while (done < count) {
        const std::size_t want = count - done;
        std::size_t got = 0;
        if (want >= InputBuffer::kSize) {
            if (f.Read(buffer + done, want, got) != pw::FileError::None)
                return 0;
            if (in.end >= 0)
                in.end += static_cast<std::int64_t>(got);
            done += got;
            break;  // short only at the end of the file
        }
        if (f.Read(in.bytes.data(), InputBuffer::kSize, got) != pw::FileError::None)
            return 0;
        if (in.end >= 0)
            in.end += static_cast<std::int64_t>(got);
        in.held = got;
        in.at = std::min(want, got);
        std::memcpy(buffer + done, in.bytes.data(), in.at);
        done += in.at;
        if (got < InputBuffer::kSize)
            break;
    }
    return done;
}

std::int64_t BufferedPosition(pw::File& f, InputBuffer& in)
{
    if (in.end < 0)
        in.end = f.Position();
    return in.end < 0 ? -1 : in.end - static_cast<std::int64_t>(in.held - in.at);
}

}  // namespace

ArcHandle OpenInputFile(ErrorSink* sink, const std::string& name)
{
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    mode.share = pw::FileShare::Read;
    mode.disposition = pw::FileDisposition::OpenExisting;
    return OpenWith(sink, name, mode);
}

ArcHandle CreateOutputFile(ErrorSink* sink, const std::string& name, bool replace)
{
    // A link at the name would carry the data elsewhere.
    if (pw::IsSymbolicLink(name)) {
        if (sink)
            sink->ReportError(name, "", "0", Code(ArcMsg::ErrorOpening));
        return kNoHandle;
    }
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.share = pw::FileShare::None;
    mode.disposition = replace ? pw::FileDisposition::CreateAlways : pw::FileDisposition::CreateNew;
    return OpenWith(sink, name, mode);
}

ArcHandle CreateReadWriteFile(ErrorSink* sink, const std::string& name)
{
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    mode.share = pw::FileShare::None;
    mode.disposition = pw::FileDisposition::CreateNew;
    return OpenWith(sink, name, mode);
}

ArcHandle OpenReadWriteFile(ErrorSink* sink, const std::string& name)
{
    if (pw::IsSymbolicLink(name)) {
        if (sink)
            sink->ReportError(name, "", "0", Code(ArcMsg::ErrorOpening));
        return kNoHandle;
    }
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    mode.share = pw::FileShare::None;
    mode.disposition = pw::FileDisposition::OpenExisting;
    return OpenWith(sink, name, mode);
}

bool CloseFile(ArcHandle handle)
{
    auto file = Handles().Take(handle);
    if (!file)
        return false;
    file->Close();
    return true;
}

std::size_t ReadFile(ArcHandle handle, void* buffer, std::size_t count)
{
    pw::File* f = Handles().Get(handle);
    if (InputBuffer* in = Handles().Input(handle); f != nullptr && in != nullptr)
        return BufferedRead(*f, *in, static_cast<std::uint8_t*>(buffer), count);
    std::size_t done = 0;
    if (f == nullptr || f->Read(buffer, count, done) != pw::FileError::None)
        return 0;
    return done;
}

std::size_t WriteFile(ArcHandle handle, const void* buffer, std::size_t count)
{
    pw::File* f = Handles().Get(handle);
    if (f == nullptr || f->Write(buffer, count) != pw::FileError::None)
        return 0;
    return count;
}

std::int64_t GetFilePos(ArcHandle handle)
{
    pw::File* f = Handles().Get(handle);
    if (InputBuffer* in = Handles().Input(handle); f != nullptr && in != nullptr)
        return BufferedPosition(*f, *in);
    return f ? f->Position() : -1;
}

bool SeekFile(ArcHandle handle, std::int64_t distance, SeekFrom from)
{
    pw::File* f = Handles().Get(handle);
    if (InputBuffer* in = Handles().Input(handle); f != nullptr && in != nullptr && from != SeekFrom::End) {
        // A place among the held bytes needs no seek of the file.
        const std::int64_t target = from == SeekFrom::Begin ? distance : BufferedPosition(*f, *in) + distance;
        if (target < 0)
            return false;
        const std::int64_t first = in->end - static_cast<std::int64_t>(in->held);
        if (in->end >= 0 && target >= first && target <= in->end) {
            in->at = static_cast<std::size_t>(target - first);
            return true;
        }
        in->at = in->held = 0;
        in->end = -1;
        if (f->Seek(target, pw::SeekFrom::Begin) != pw::FileError::None)
            return false;
        in->end = target;
        return true;
    }
    if (InputBuffer* in = Handles().Input(handle)) {
        in->at = in->held = 0;
        in->end = -1;
    }
    const pw::SeekFrom w = from == SeekFrom::Begin     ? pw::SeekFrom::Begin
                           : from == SeekFrom::Current ? pw::SeekFrom::Current
                                                       : pw::SeekFrom::End;
    return f != nullptr && f->Seek(distance, w) == pw::FileError::None;
}

std::uint32_t GetFileSizeOf(ArcHandle handle)
{
    pw::File* f = Handles().Get(handle);
    const std::int64_t s = f ? f->Size() : -1;
    return s < 0 ? 0 : static_cast<std::uint32_t>(s);
}

std::int64_t GetFileSize64(ArcHandle handle)
{
    pw::File* f = Handles().Get(handle);
    return f ? f->Size() : -1;
}

bool TruncateFile(ArcHandle handle, std::int64_t size)
{
    pw::File* f = Handles().Get(handle);
    return f != nullptr && size >= 0 && f->Truncate(static_cast<std::uint64_t>(size)) == pw::FileError::None &&
           f->Seek(size, pw::SeekFrom::Begin) == pw::FileError::None;
}

bool FlushFile(ArcHandle handle)
{
    pw::File* f = Handles().Get(handle);
    return f != nullptr && f->Sync() == pw::FileError::None;
}

bool CopyFileMode(ArcHandle source, ArcHandle target)
{
    pw::File* from = Handles().Get(source);
    pw::File* to = Handles().Get(target);
    return from != nullptr && to != nullptr && pw::CopyPermissions(*from, *to) == pw::FileError::None;
}

bool GetFileDosTime(ArcHandle handle, int which, std::uint32_t& dos_time)
{
    pw::File* f = Handles().Get(handle);
    pw::FileInfo info;
    if (f == nullptr || pw::GetFileInfo(f->SystemName(), info) != pw::FileError::None)
        return false;
    // No creation time is kept: the last write stands in for it.
    dos_time = UnixToLocalDos(which == 2 ? info.accessed : info.modified);
    return true;
}

bool SetFileDosTime(ArcHandle handle, std::uint32_t dos_time)
{
    pw::File* f = Handles().Get(handle);
    const std::time_t t = LocalDosToUnix(dos_time);
    if (f == nullptr || t < 0)
        return false;
    return pw::SetFileTimes(f->SystemName(), t, t) == pw::FileError::None;
}

bool ReadAt(ArcHandle handle, std::int64_t offset, void* buffer, std::size_t count)
{
    return SeekFile(handle, offset, SeekFrom::Begin) && ReadFile(handle, buffer, count) == count;
}

bool FileExists(const std::string& name)
{
    return !name.empty() && pw::IsFile(name);
}

bool IsDirectory(const std::string& path)
{
    return !path.empty() && pw::IsDirectory(path);
}

bool IsExistingDir(const std::string& path)
{
    return IsDirectory(path);
}

std::int64_t GetFileAttributes(const std::string& path)
{
    if (path.empty() || !pw::PathExists(path))
        return -1;
    if (pw::IsDirectory(path))
        return kAttrDirectory;
    std::uint32_t a = kAttrArchive;
    if (!pw::IsWritable(path))
        a |= kAttrReadOnly;
    return a;
}

bool IsWriteableFile(const std::string& path)
{
    const auto a = GetFileAttributes(path);
    return a >= 0 && (a & (kAttrDirectory | kAttrReadOnly | kAttrSystem | kAttrHidden | kAttrVolumeId)) == 0;
}

bool SetReadOnly(const std::string& path, bool read_only)
{
    return pw::SetWritable(path, !read_only) == pw::FileError::None;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    return pw::RenameFile(from, to, pw::RenameMode::FailIfExists) == pw::FileError::None;
}

bool ReplaceFile(const std::string& from, const std::string& to)
{
    return pw::RenameFile(from, to, pw::RenameMode::ReplaceExisting) == pw::FileError::None;
}

bool DeleteFile(const std::string& name)
{
    return pw::DeleteFile(name) == pw::FileError::None;
}

std::string GetTempDirectory()
{
    const std::string dir = pw::TempDirectory();
    if (dir.size() > pw::kMaxPathLength)
        return {};
    return ArcAddBackslash(SlashToBackslash(dir));
}

std::string GetCurrentDir()
{
    return SlashToBackslash(pw::GetCurrentDirectory());
}

std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || pw::IsPathSeparator(path[0]))
        return path;
    return ArcAddBackslash(GetCurrentDir()) + path;
}

std::string RealFolder(const std::string& path)
{
    return SlashToBackslash(pw::RealSystemPath(path));
}

bool ForceDirs(const std::string& path)
{
    if (path.empty())
        throw E_RAISE(ArcMsg::UnableToCreateDir);
    const std::string p = RemoveBackslash(path);
    // The root and a drive ("C:") are there; any other name, however short, is a folder to make.
    if (p.empty() || (p.size() == 2 && p[1] == ':') || IsDirectory(p))
        return true;
    const std::string parent = ExtractFilePath(p);
    if (parent == p)
        return true;
    // A relative folder of one part lies in the current folder, which exists.
    if (!parent.empty() && !ForceDirs(parent))
        return false;
    const pw::FileError e = pw::CreateDirectory(p);
    return e == pw::FileError::None || (e == pw::FileError::AlreadyExists && IsDirectory(p));
}

bool ForceDirsInside(const std::string& root, const std::string& path)
{
    const std::string base = ArcAddBackslash(SlashToBackslash(root));
    const std::string dir = ArcAddBackslash(SlashToBackslash(path));
    const std::string real_base = RealFolder(base);
    if (real_base.empty() || dir.compare(0, base.size(), base) != 0)
        return false;
    const std::string inside = ArcAddBackslash(real_base);
    std::string current = base;
    std::size_t from = base.size();
    while (from < dir.size()) {
        const std::size_t cut = dir.find('\\', from);
        current += dir.substr(from, cut - from + 1);
        from = cut + 1;
        if (pw::IsSymbolicLink(current))
            return false;
        if (!pw::IsDirectory(current)) {
            const pw::FileError e = pw::CreateDirectory(current);
            if (e != pw::FileError::None && !(e == pw::FileError::AlreadyExists && pw::IsDirectory(current)))
                return false;
        }
        const std::string real = RealFolder(current);
        if (real.empty() || ArcAddBackslash(real).compare(0, inside.size(), inside) != 0)
            return false;
    }
    return true;
}

std::string ReadZStringAt(ArcHandle handle, std::int64_t& position)
{
    char buf[257] = {};
    if (!SeekFile(handle, position, SeekFrom::Begin))
        return {};
    (void)ReadFile(handle, buf, 256);
    std::string s(buf);
    position += static_cast<std::int64_t>(s.size()) + 1;
    return s;
}

std::string ReadFixedStringAt(ArcHandle handle, std::int64_t& position, std::size_t n)
{
    if (n > 255)
        n = 255;
    std::string s(n, ' ');
    const std::int64_t at = position;
    position += static_cast<std::int64_t>(n);
    if (!ReadAt(handle, at, s.data(), n))
        return {};
    for (char& c : s) {
        if (c == '\0')
            c = ' ';
    }
    return s;
}

std::function<bool(std::int64_t offset, std::uint8_t* buffer, std::size_t count)> ReaderAt(ArcHandle handle)
{
    return [handle](std::int64_t offset, std::uint8_t* buffer, std::size_t count) {
        return ReadAt(handle, offset, buffer, count);
    };
}

std::uint32_t FileCrc32(ArcHandle handle)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    const std::uint32_t size = GetFileSizeOf(handle);
    std::vector<std::uint8_t> buf(100000);
    if (!SeekFile(handle, 0, SeekFrom::Begin))
        return crc;
    std::uint32_t left = size;
    while (left > 0) {
        const std::size_t want = left < buf.size() ? left : buf.size();
        if (ReadFile(handle, buf.data(), want) != want) {
            crc = 0xFFFFFFFFu;
            break;
        }
        Crc32Update(buf.data(), want, crc);
        left -= static_cast<std::uint32_t>(want);
    }
    (void)SeekFile(handle, 0, SeekFrom::Begin);
    return crc;
}

std::unique_ptr<platform::win::SharedLibrary> LoadArchiveDll(const std::string& name)
{
    auto library = std::make_unique<pw::SharedLibrary>();
    const std::string own = pw::ModuleDirectory(reinterpret_cast<const void*>(&LoadArchiveDll));
    if (!own.empty() && library->Load(own + "/" + name))
        return library;
    // Then where the system looks (the program's folder is not this library's).
    return library->Load(name, false) ? std::move(library) : nullptr;
}

std::string SystemFileName(const std::string& name)
{
    return pw::SystemPath(name);
}

bool GetVolumeInformation(const std::string& root, VolumeInfo& info)
{
    pw::VolumeSpace space;
    if (!pw::GetVolumeSpace(root, space))
        return false;
    info = VolumeInfo{};
    info.serial = space.serial;
    info.max_name_length = space.max_name_length;
    return true;
}

std::uint8_t GetDriveTypeOf(const std::string& root)
{
    return !root.empty() && pw::PathExists(root) ? 3 : 1;
}

bool GetDiskFreeSpace(const std::string& root, std::uint64_t& free_bytes, std::uint64_t& total_bytes,
                      std::uint32_t& bytes_per_block)
{
    pw::VolumeSpace space;
    if (root.empty() || !pw::GetVolumeSpace(root, space))
        return false;
    bytes_per_block = space.block_size;
    free_bytes = space.free_bytes;
    total_bytes = space.total_bytes;
    return true;
}

}  // namespace archive
