#include "platform/win/output_folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/win/file.h"
#include "platform/win/path_names.h"

namespace platform::win {

namespace {

// Cleared for good when the system lacks openat2 (before Linux 5.6, or a sandbox that filters it).
std::atomic<bool> g_one_call{true};

// The names of a relative system name; false for an absolute one or one with "." or ".." (which the walk does
// not take, so that it never leaves the folder).
bool SplitRelative(const std::string& relative, std::vector<std::string>& names)
{
    if (relative.empty() || relative.front() == '/')
        return false;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        if (end > start) {
            std::string name = relative.substr(start, end - start);
            if (name == "." || name == "..")
                return false;
            names.push_back(std::move(name));
        }
        start = end + 1;
    }
    return !names.empty();
}

// One component at a time, each folder opened without following a link, the name last without following one.
int WalkBeneath(int folder_fd, const std::string& relative, int flags, mode_t mode)
{
    std::vector<std::string> names;
    if (!SplitRelative(relative, names)) {
        errno = EXDEV;
        return -1;
    }
    int dir = folder_fd;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const int next = ::openat(dir, names[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        if (dir != folder_fd)
            ::close(dir);
        if (next < 0) {
            errno = error;
            return -1;
        }
        dir = next;
    }
    const int fd = ::openat(dir, names.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    const int error = errno;
    if (dir != folder_fd)
        ::close(dir);
    errno = error;
    return fd;
}

}  // namespace

int OpenBeneath(int folder_fd, const std::string& relative, int flags, unsigned mode)
{
    if (g_one_call.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
        how.mode = (flags & O_CREAT) != 0 ? mode : 0;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long fd = ::syscall(SYS_openat2, folder_fd, relative.c_str(), &how, sizeof how);
        if (fd >= 0 || errno != ENOSYS)
            return static_cast<int>(fd);
        g_one_call.store(false, std::memory_order_relaxed);
    }
    return WalkBeneath(folder_fd, relative, flags, static_cast<mode_t>(mode));
}

void SetOpenBeneathInOneCallForTests(bool enabled)
{
    g_one_call.store(enabled, std::memory_order_relaxed);
}

OutputFolder::~OutputFolder()
{
    Close();
}

void OutputFolder::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_system_path.clear();
}

FileError OutputFolder::Open(std::string_view path)
{
    Close();
    std::string system_path = SystemPath(path);
    while (system_path.size() > 1 && system_path.back() == '/')
        system_path.pop_back();
    const int fd = ::open(system_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FileErrorFromErrno(errno);
    m_fd = fd;
    m_system_path = std::move(system_path);
    return FileError::None;
}

bool OutputFolder::RelativeSystemName(std::string_view relative, std::string& out) const
{
    if (relative.empty() || IsPathSeparator(relative.front()))
        return false;
    const std::string full = SystemPathBelow(m_system_path, relative);
    const std::size_t prefix = m_system_path.size() + (m_system_path.back() == '/' ? 0 : 1);
    if (full.size() <= prefix)
        return false;
    out = full.substr(prefix);
    while (!out.empty() && out.back() == '/')
        out.pop_back();
    std::vector<std::string> names;
    return SplitRelative(out, names);
}

FileError OutputFolder::MakeFolders(std::string_view relative) const
{
    if (m_fd < 0)
        return FileError::Other;
    std::string system_relative;
    std::vector<std::string> names;
    if (!RelativeSystemName(relative, system_relative) || !SplitRelative(system_relative, names))
        return FileError::AccessDenied;
    int dir = m_fd;
    FileError result = FileError::None;
    for (const auto& name : names) {
        int next = ::openat(dir, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && (::mkdirat(dir, name.c_str(), 0777) == 0 || errno == EEXIST))
            next = ::openat(dir, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        if (dir != m_fd)
            ::close(dir);
        if (next < 0) {
            result = FileErrorFromErrno(error);
            dir = m_fd;
            break;
        }
        dir = next;
    }
    if (dir != m_fd)
        ::close(dir);
    return result;
}

FileError OutputFolder::OpenFile(std::string_view relative, const OpenMode& mode, File& file) const
{
    file.Close();
    if (m_fd < 0)
        return FileError::Other;
    std::string system_relative;
    if (!RelativeSystemName(relative, system_relative))
        return FileError::AccessDenied;
    std::string system_path = m_system_path;
    if (system_path.back() != '/')
        system_path += '/';
    system_path += system_relative;
    return file.OpenAt(m_fd, system_relative, std::move(system_path), mode);
}

}  // namespace platform::win
