#include "platform/win/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace platform::win {

namespace {

constexpr std::size_t kLongestNotice = sizeof(inotify_event) + NAME_MAX + 1;
constexpr std::uint32_t kWatchMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

}  // namespace

FolderWatcher::FolderWatcher() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatcher::~FolderWatcher()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int FolderWatcher::Watch(int folder_fd)
{
    if (m_fd < 0 || folder_fd < 0)
        return -1;
    // By the open descriptor, so the watch is on the very folder that is read, whatever its path names now.
    const std::string self = "/proc/self/fd/" + std::to_string(folder_fd);
    return ::inotify_add_watch(m_fd, self.c_str(), kWatchMask);
}

void FolderWatcher::Unwatch(int watch)
{
    if (m_fd >= 0 && watch >= 0)
        (void)::inotify_rm_watch(m_fd, watch);
}

void FolderWatcher::Drain(const std::function<void(int, FolderNotice, std::string_view)>& sink)
{
    if (m_fd < 0)
        return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // EAGAIN: nothing waits
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            const std::string_view name_view(name, event.len ? ::strnlen(name, event.len) : 0);
            at += static_cast<ssize_t>(sizeof event + event.len);
            if (event.mask & IN_Q_OVERFLOW)
                sink(-1, FolderNotice::Overflow, {});
            else if (event.mask & (IN_DELETE_SELF | IN_UNMOUNT | IN_IGNORED))
                sink(event.wd, FolderNotice::FolderGone, {});
            else if (event.mask & (IN_CREATE | IN_MOVED_TO))
                sink(event.wd, FolderNotice::Added, name_view);
            else if (event.mask & (IN_DELETE | IN_MOVED_FROM))
                sink(event.wd, FolderNotice::Removed, name_view);
        }
        // A read hands over every waiting notice that fits: room left for the longest one means none waited
        // beyond it (one that comes now is taken at the next look).
        if (static_cast<std::size_t>(n) + kLongestNotice <= sizeof buffer)
            return;
    }
}

}  // namespace platform::win
