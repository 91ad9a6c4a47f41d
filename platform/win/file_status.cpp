#include "platform/win/file_status.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/win/file.h"
#include "platform/win/path_names.h"

namespace platform::win {

bool IsSymbolicLink(std::string_view path)
{
    struct stat st
    {
    };
    return ::lstat(SystemPath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string RealSystemPath(std::string_view path)
{
    if (path.empty())
        return {};
    char* real = ::realpath(SystemPath(path).c_str(), nullptr);
    if (real == nullptr)
        return {};
    std::string out = real;
    std::free(real);
    return out;
}

bool IsWritable(std::string_view path)
{
    return ::access(SystemPath(path).c_str(), W_OK) == 0;
}

FileError SetWritable(std::string_view path, bool writable)
{
    const std::string name = SystemPath(path);
    struct stat st
    {
    };
    if (::lstat(name.c_str(), &st) != 0)
        return FileErrorFromErrno(errno);
    if (S_ISDIR(st.st_mode))
        return FileError::IsDirectory;
    if (!S_ISREG(st.st_mode))
        return FileError::AccessDenied;
    const mode_t mode =
        writable ? (st.st_mode | S_IWUSR) : (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH));
    return ::chmod(name.c_str(), mode & 07777) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

FileError CopyPermissions(const File& from, const File& to)
{
    struct stat st
    {
    };
    if (::fstat(from.Descriptor(), &st) != 0)
        return FileErrorFromErrno(errno);
    return ::fchmod(to.Descriptor(), st.st_mode & 07777) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

bool GetVolumeSpace(std::string_view path, VolumeSpace& out)
{
    struct statvfs vfs
    {
    };
    if (::statvfs(SystemPath(path.empty() ? std::string_view(".") : path).c_str(), &vfs) != 0)
        return false;
    out = VolumeSpace{};
    out.serial = static_cast<std::uint32_t>(vfs.f_fsid);
    out.max_name_length = static_cast<std::uint32_t>(vfs.f_namemax);
    out.block_size = static_cast<std::uint32_t>(vfs.f_frsize);
    out.free_bytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
    out.total_bytes = static_cast<std::uint64_t>(vfs.f_blocks) * vfs.f_frsize;
    return true;
}

std::string TempDirectory()
{
    const char* t = std::getenv("TMPDIR");
    std::string dir = t && *t ? FromSystemName(t) : std::string("/tmp");
    while (dir.size() > 1 && IsPathSeparator(dir.back()))
        dir.pop_back();
    return dir;
}

std::string MakePrivateDirectory(std::string_view parent, std::string_view prefix)
{
    std::string pattern = SystemPath(JoinPath(parent, std::string(prefix) + "XXXXXX"));
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return JoinPath(parent, FromSystemName(PathLeaf(pattern)));
}

bool SystemRandomBytes(void* buffer, std::size_t count)
{
    auto* at = static_cast<unsigned char*>(buffer);
    while (count > 0) {
        const ssize_t got = ::getrandom(at, count, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        at += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace platform::win
