#include "platform/serial/uucp_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "platform/serial/library_owner.h"

namespace platform::serial {

namespace {

std::mutex g_lock_dir_mutex;
std::string g_lock_dir = "/var/lock";

// The pid a lock file names; 0 when it names none.
pid_t ReadLockPid(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return end != text && pid > 0 && pid < 0x7FFFFFFF ? static_cast<pid_t>(pid) : 0;
}

bool ProcessAlive(pid_t pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

void SetLockDirectory(std::string directory)
{
    std::lock_guard guard(g_lock_dir_mutex);
    g_lock_dir = std::move(directory);
}

std::string LockDirectory()
{
    std::lock_guard guard(g_lock_dir_mutex);
    return g_lock_dir;
}

std::string DeviceLockName(std::string_view device_path)
{
    std::string_view rest = device_path;
    if (rest.starts_with("/dev/"))
        rest.remove_prefix(5);
    else if (const auto slash = rest.rfind('/'); slash != std::string_view::npos)
        rest.remove_prefix(slash + 1);
    std::string name = "LCK..";
    for (char c : rest)
        name += c == '/' ? '_' : c;
    return name;
}

UucpLock::~UucpLock()
{
    Release();
}

UucpLock::UucpLock(UucpLock&& other) noexcept : m_path(std::move(other.m_path)), m_holder(other.m_holder)
{
    other.m_path.clear();
}

UucpLock& UucpLock::operator=(UucpLock&& other) noexcept
{
    if (this != &other) {
        Release();
        m_path = std::move(other.m_path);
        m_holder = other.m_holder;
        other.m_path.clear();
    }
    return *this;
}

UucpLock::Result UucpLock::Acquire(const std::string& path)
{
    Release();
    m_holder = 0;
    // A second round only after a stale lock was removed.
    for (int round = 0; round < 2; ++round) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            char text[16];
            const int n = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
            const bool written = ::write(fd, text, static_cast<std::size_t>(n)) == n;
            ::close(fd);
            if (!written) {
                ::unlink(path.c_str());
                return Result::NotAvailable;
            }
            m_path = path;
            m_holder = ::getpid();
            return Result::Taken;
        }
        if (errno != EEXIST)
            return Result::NotAvailable;
        const pid_t pid = ReadLockPid(path);
        if (ProcessAlive(pid)) {
            m_holder = pid;
            return Result::HeldByOther;
        }
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return Result::NotAvailable;
        LibraryLog("Removed stale lock file " + path);
    }
    return Result::NotAvailable;
}

void UucpLock::Release()
{
    if (m_path.empty())
        return;
    // Only a lock file that still names us is removed: a taken-over one belongs to its new owner.
    if (ReadLockPid(m_path) == ::getpid())
        ::unlink(m_path.c_str());
    m_path.clear();
}

}  // namespace platform::serial
