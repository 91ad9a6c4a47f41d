#include "archive/core/arc_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

#include "archive/core/arc_error.h"
#include "archive/core/crc_tables.h"
#include "archive/core/dos_time.h"
#include "archive/core/path_names.h"

namespace archive {

namespace {

std::string Native(const std::string& name)
{
    return BackslashToSlash(name);
}

ArcHandle OpenArchiveFile(ErrorSink* sink, const std::string& name, int flags)
{
    if (name.empty()) {
        if (sink)
            sink->ReportError(name, "", "0", Code(ArcMsg::ErrorOpening));
        return kNoHandle;
    }
    const int fd = ::open(Native(name).c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0 && sink)
        sink->ReportError(name, "", "0", Code(ArcMsg::ErrorOpening));
    return fd < 0 ? kNoHandle : fd;
}

}  // namespace

ArcHandle OpenInputFile(ErrorSink* sink, const std::string& name)
{
    const ArcHandle h = OpenArchiveFile(sink, name, O_RDONLY);
    if (h == kNoHandle)
        return h;
    struct stat st{};
    if (fstat(h, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(h);
        if (sink)
            sink->ReportError(name, "", "0", Code(ArcMsg::ErrorOpening));
        return kNoHandle;
    }
    return h;
}

ArcHandle CreateOutputFile(ErrorSink* sink, const std::string& name, bool replace)
{
    return OpenArchiveFile(sink, name, O_WRONLY | O_CREAT | O_NOFOLLOW | (replace ? O_TRUNC : O_EXCL));
}

bool CloseFile(ArcHandle handle)
{
    return handle >= 0 && ::close(handle) == 0;
}

std::size_t ReadFile(ArcHandle handle, void* buffer, std::size_t count)
{
    auto* p = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(handle, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t WriteFile(ArcHandle handle, const void* buffer, std::size_t count)
{
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(handle, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::int64_t GetFilePos(ArcHandle handle)
{
    return ::lseek(handle, 0, SEEK_CUR);
}

bool SeekFile(ArcHandle handle, std::int64_t distance, SeekFrom from)
{
    const int whence = from == SeekFrom::Begin ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    return handle >= 0 && ::lseek(handle, distance, whence) >= 0;
}

std::uint32_t GetFileSizeOf(ArcHandle handle)
{
    struct stat st{};
    if (handle < 0 || fstat(handle, &st) != 0)
        return 0;
    return static_cast<std::uint32_t>(st.st_size);
}

bool GetFileDosTime(ArcHandle handle, int which, std::uint32_t& dos_time)
{
    struct stat st{};
    if (handle < 0 || fstat(handle, &st) != 0)
        return false;
    const std::time_t t = which == 0 ? st.st_ctime : which == 1 ? st.st_mtime : st.st_atime;
    dos_time = UnixToLocalDos(t);
    return true;
}

bool SetFileDosTime(ArcHandle handle, std::uint32_t dos_time)
{
    const std::time_t t = LocalDosToUnix(dos_time);
    if (t < 0)
        return false;
    struct timespec ts[2];
    ts[0].tv_sec = t;
    ts[0].tv_nsec = 0;
    ts[1] = ts[0];
    return ::futimens(handle, ts) == 0;
}

bool ReadAt(ArcHandle handle, std::int64_t offset, void* buffer, std::size_t count)
{
    return SeekFile(handle, offset, SeekFrom::Begin) && ReadFile(handle, buffer, count) == count;
}

bool FileExists(const std::string& name)
{
    struct stat st{};
    return !name.empty() && ::stat(Native(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsDirectory(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExistingDir(const std::string& path)
{
    return IsDirectory(path);
}

std::int64_t GetFileAttributes(const std::string& path)
{
    struct stat st{};
    if (path.empty() || ::lstat(Native(path).c_str(), &st) != 0)
        return -1;
    std::uint32_t a = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
    if ((st.st_mode & S_IWUSR) == 0)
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
    struct stat st{};
    const std::string n = Native(path);
    if (::lstat(n.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const mode_t m = read_only ? (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                               : (st.st_mode | S_IWUSR);
    return ::chmod(n.c_str(), m & 07777) == 0;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    return ::rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

bool DeleteFile(const std::string& name)
{
    return ::unlink(Native(name).c_str()) == 0;
}

std::string GetTempDirectory()
{
    const char* t = std::getenv("TMPDIR");
    std::string dir = t && *t ? t : "/tmp";
    if (dir.size() > 259)
        return {};
    return ArcAddBackslash(SlashToBackslash(dir));
}

std::string GetCurrentDir()
{
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf) == nullptr)
        return {};
    return SlashToBackslash(buf);
}

std::string RealFolder(const std::string& path)
{
    char buf[PATH_MAX];
    if (path.empty() || ::realpath(Native(path).c_str(), buf) == nullptr)
        return {};
    return SlashToBackslash(buf);
}

bool ForceDirs(const std::string& path)
{
    if (path.empty())
        throw E_RAISE(ArcMsg::UnableToCreateDir);
    const std::string p = RemoveBackslash(path);
    if (p.size() < 3 || IsDirectory(p))
        return true;
    const std::string parent = ExtractFilePath(p);
    if (parent == p || parent.empty())
        return true;
    if (!ForceDirs(parent))
        return false;
    if (::mkdir(Native(p).c_str(), 0755) == 0)
        return true;
    return errno == EEXIST && IsDirectory(p);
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

void* LoadArchiveDll(const std::string& name)
{
    (void)name;
    return nullptr;
}

bool GetVolumeInformation(const std::string& root, VolumeInfo& info)
{
    struct statvfs vfs{};
    const std::string n = Native(root.empty() ? std::string(".") : root);
    if (::statvfs(n.c_str(), &vfs) != 0)
        return false;
    info = VolumeInfo{};
    info.serial = static_cast<std::uint32_t>(vfs.f_fsid);
    info.max_name_length = static_cast<std::uint32_t>(vfs.f_namemax);
    info.file_system = "";
    return true;
}

std::uint8_t GetDriveTypeOf(const std::string& root)
{
    struct stat st{};
    if (root.empty() || ::stat(Native(root).c_str(), &st) != 0)
        return 1;
    return 3;
}

bool GetDiskFreeSpace(const std::string& root, std::uint64_t& free_bytes, std::uint64_t& total_bytes,
                      std::uint32_t& bytes_per_block)
{
    struct statvfs vfs{};
    if (::statvfs(Native(root).c_str(), &vfs) != 0)
        return false;
    bytes_per_block = static_cast<std::uint32_t>(vfs.f_frsize);
    free_bytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    total_bytes = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    return true;
}

}  // namespace archive
