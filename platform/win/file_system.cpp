#include "platform/win/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <vector>

#include "platform/win/file.h"
#include "platform/win/path_names.h"

namespace platform::win {

namespace {

bool StatSystem(const std::string& system_path, struct stat& st)
{
    return ::stat(system_path.c_str(), &st) == 0;
}

// stat(2) of a path text, resolved; a path that the resolution saw missing fails as stat would, with ENOENT.
bool StatPath(std::string_view path, struct stat& st)
{
    bool missing = false;
    const std::string system_path = SystemPath(path, missing);
    if (missing) {
        errno = ENOENT;
        return false;
    }
    return StatSystem(system_path, st);
}

std::mutex g_rename_hook_mutex;
std::function<int(const std::string&, const std::string&)> g_rename_hook;

// The hook is called outside the lock, so that it may rename files itself.
int CheckRenameHook(const std::string& from, const std::string& to)
{
    std::function<int(const std::string&, const std::string&)> hook;
    {
        std::lock_guard lock(g_rename_hook_mutex);
        hook = g_rename_hook;
    }
    return hook ? hook(from, to) : 0;
}

std::mutex g_delete_hook_mutex;
std::function<int(const std::string&)> g_delete_hook;

int CheckDeleteHook(const std::string& system_path)
{
    std::function<int(const std::string&)> hook;
    {
        std::lock_guard lock(g_delete_hook_mutex);
        hook = g_delete_hook;
    }
    return hook ? hook(system_path) : 0;
}

// A new file in the target's folder with a name no other writer uses, created with the given mode (less the
// umask); the caller renames or removes it.
FileError CreateSibling(const std::string& system_target, mode_t mode, std::string& temp_path, int& fd)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%d-%u-%x.tmp", static_cast<int>(::getpid()), counter.fetch_add(1),
                      static_cast<unsigned>(std::random_device{}()));
        temp_path = system_target + suffix;
        fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return FileError::None;
        if (errno != EEXIST)
            return FileErrorFromErrno(errno);
    }
    return FileError::AlreadyExists;
}

// Copies an open source into a fresh sibling of the target and renames it over; mode and times as given.
FileError CopyInto(File& source, const std::string& system_target, mode_t mode, const struct timespec* times,
                   bool fail_if_exists)
{
    std::string temp;
    int out = -1;
    if (const FileError e = CreateSibling(system_target, 0600, temp, out); e != FileError::None)
        return e;
    FileError result = FileError::None;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        std::size_t got = 0;
        result = source.Read(buffer.data(), buffer.size(), got);
        if (result != FileError::None || got == 0)
            break;
        result = WriteDescriptor(out, temp, buffer.data(), got);
        if (result != FileError::None)
            break;
    }
    if (result == FileError::None && fchmod(out, mode) != 0)
        result = FileErrorFromErrno(errno);
    if (result == FileError::None && times && futimens(out, times) != 0)
        result = FileErrorFromErrno(errno);
    if (::close(out) != 0 && result == FileError::None)
        result = FileErrorFromErrno(errno);
    if (result == FileError::None) {
        if (fail_if_exists) {
            // link() refuses an existing name, which makes the check and the publishing one step.
            if (::link(temp.c_str(), system_target.c_str()) != 0)
                result = FileErrorFromErrno(errno);
        } else if (::rename(temp.c_str(), system_target.c_str()) != 0) {
            result = FileErrorFromErrno(errno);
        }
    }
    ::unlink(temp.c_str());
    return result;
}

}  // namespace

bool PathExists(std::string_view path)
{
    struct stat st;
    return StatPath(path, st);
}

bool IsFile(std::string_view path)
{
    struct stat st;
    return StatPath(path, st) && S_ISREG(st.st_mode);
}

bool IsDirectory(std::string_view path)
{
    struct stat st;
    return StatPath(path, st) && S_ISDIR(st.st_mode);
}

FileError GetFileInfo(std::string_view path, FileInfo& out)
{
    struct stat st;
    if (!StatPath(path, st))
        return FileErrorFromErrno(errno);
    out.is_directory = S_ISDIR(st.st_mode);
    out.size = static_cast<std::uint64_t>(st.st_size);
    out.modified = st.st_mtim.tv_sec;
    out.accessed = st.st_atim.tv_sec;
    out.device = static_cast<std::uint64_t>(st.st_dev);
    out.inode = static_cast<std::uint64_t>(st.st_ino);
    return FileError::None;
}

FileError CopyFile(std::string_view from, std::string_view to, bool fail_if_exists)
{
    File source;
    if (const FileError e = source.Open(from, {.access = FileAccess::Read}); e != FileError::None)
        return e;
    struct stat st;
    if (fstat(source.Descriptor(), &st) != 0)
        return FileErrorFromErrno(errno);
    const std::string target = SystemPath(to);
    struct stat target_st;
    if (StatSystem(target, target_st)) {
        if (fail_if_exists)
            return FileError::AlreadyExists;
        if (S_ISDIR(target_st.st_mode))
            return FileError::IsDirectory;
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return CopyInto(source, target, st.st_mode & 07777, times, fail_if_exists);
}

void SetFileRenameHook(std::function<int(const std::string& from, const std::string& to)> hook)
{
    std::lock_guard lock(g_rename_hook_mutex);
    g_rename_hook = std::move(hook);
}

FileError RenameFile(std::string_view from, std::string_view to, RenameMode mode)
{
    const std::string source = SystemPath(from);
    const std::string target = SystemPath(to);
    if (const int injected = CheckRenameHook(source, target))
        return FileErrorFromErrno(injected);
    struct stat st;
    if (!StatSystem(source, st))
        return FileErrorFromErrno(errno);
    const unsigned flags = mode == RenameMode::FailIfExists ? RENAME_NOREPLACE : 0;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), flags) == 0)
        return FileError::None;
    if (errno != EXDEV || S_ISDIR(st.st_mode))
        return FileErrorFromErrno(errno);
    File in;
    if (const FileError e = in.Open(from, {.access = FileAccess::Read}); e != FileError::None)
        return e;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (const FileError e = CopyInto(in, target, st.st_mode & 07777, times, mode == RenameMode::FailIfExists);
        e != FileError::None)
        return e;
    in.Close();
    return ::unlink(source.c_str()) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

FileError LinkFile(std::string_view existing, std::string_view new_name)
{
    const std::string source = SystemPath(existing);
    const std::string target = SystemPath(new_name);
    if (const int injected = CheckRenameHook(source, target))
        return FileErrorFromErrno(injected);
    return ::link(source.c_str(), target.c_str()) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

FileError DeleteFile(std::string_view path)
{
    const std::string system_path = SystemPath(path);
    struct stat st;
    if (lstat(system_path.c_str(), &st) != 0)
        return FileErrorFromErrno(errno);
    if (S_ISDIR(st.st_mode))
        return FileError::IsDirectory;
    if (const int injected = CheckDeleteHook(system_path))
        return FileErrorFromErrno(injected);
    return ::unlink(system_path.c_str()) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

void SetFileDeleteHook(std::function<int(const std::string& system_path)> hook)
{
    std::lock_guard lock(g_delete_hook_mutex);
    g_delete_hook = std::move(hook);
}

FileError CreateDirectory(std::string_view path)
{
    return ::mkdir(SystemPath(path).c_str(), 0777) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

FileError CreateDirectoryPath(std::string_view path)
{
    const std::string system_path = SystemPath(path);
    if (system_path.empty())
        return FileError::PathNotFound;
    for (std::size_t pos = 1; pos <= system_path.size(); ++pos) {
        if (pos != system_path.size() && system_path[pos] != '/')
            continue;
        const std::string level = system_path.substr(0, pos);
        if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
            return FileErrorFromErrno(errno);
    }
    struct stat st;
    if (!StatSystem(system_path, st))
        return FileErrorFromErrno(errno);
    return S_ISDIR(st.st_mode) ? FileError::None : FileError::NotDirectory;
}

FileError RemoveDirectory(std::string_view path)
{
    return ::rmdir(SystemPath(path).c_str()) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

FileError SetFileTimes(std::string_view path, std::time_t accessed, std::time_t modified)
{
    struct timespec times[2] = {};
    times[0].tv_sec = accessed;
    times[1].tv_sec = modified;
    return ::utimensat(AT_FDCWD, SystemPath(path).c_str(), times, 0) == 0 ? FileError::None : FileErrorFromErrno(errno);
}

FileError WriteFileAtomically(std::string_view path, std::string_view bytes, bool owner_only)
{
    std::string target = SystemPath(path);
    // A link is followed, so the file it names is replaced and the link stays.
    if (char* real = ::realpath(target.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    // An existing target keeps its permissions (less group and other for owner_only); a new one is created
    // 0600 or with the umask's mode.
    struct stat st;
    const bool exists = StatSystem(target, st);
    mode_t mode = exists ? (st.st_mode & 07777) : (owner_only ? 0600 : 0666);
    if (owner_only)
        mode &= 0700;
    std::string temp;
    int fd = -1;
    if (const FileError e = CreateSibling(target, owner_only ? 0600 : 0666, temp, fd); e != FileError::None)
        return e;
    FileError result = WriteDescriptor(fd, temp, bytes.data(), bytes.size());
    if (result == FileError::None && exists && fchmod(fd, mode) != 0)
        result = FileErrorFromErrno(errno);
    if (result == FileError::None)
        result = SyncDescriptor(fd, temp);
    if (::close(fd) != 0 && result == FileError::None)
        result = FileErrorFromErrno(errno);
    if (result == FileError::None && ::rename(temp.c_str(), target.c_str()) != 0)
        result = FileErrorFromErrno(errno);
    if (result != FileError::None)
        ::unlink(temp.c_str());
    return result;
}

FileError ReadWholeFile(std::string_view path, std::string& out, std::size_t max_bytes)
{
    out.clear();
    File in;
    if (const FileError e = in.Open(path, {.access = FileAccess::Read}); e != FileError::None)
        return e;
    char buffer[1 << 14];
    while (out.size() < max_bytes) {
        std::size_t got = 0;
        const std::size_t want = std::min(sizeof buffer, max_bytes - out.size());
        if (const FileError e = in.Read(buffer, want, got); e != FileError::None)
            return e;
        if (got == 0)
            break;
        out.append(buffer, got);
    }
    return FileError::None;
}

std::string CurrentSystemDirectory()
{
    std::vector<char> buffer(PATH_MAX);
    if (!::getcwd(buffer.data(), buffer.size()))
        return {};
    return buffer.data();
}

std::string GetCurrentDirectory()
{
    return FromSystemName(CurrentSystemDirectory());
}

bool SetCurrentDirectory(std::string_view path)
{
    return ::chdir(SystemPath(path).c_str()) == 0;
}

namespace {

std::string ProgramSystemPath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), PATH_MAX);
    if (n <= 0)
        return {};
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace

std::string ProgramPath()
{
    return FromSystemName(ProgramSystemPath());
}

std::string ProgramDirectory()
{
    return std::string(PathFolder(ProgramPath()));
}

std::string ProgramSystemDirectory()
{
    const std::string path = ProgramSystemPath();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace platform::win
