#pragma once
// The kernel's change notices of folders (inotify): which names came into or left a watched folder since the
// last look, whoever changed it. One non-blocking instance; the caller serialises the calls.

#include <functional>
#include <string_view>

namespace platform::win {

enum class FolderNotice {
    Added,       // a name was created in the folder or moved into it
    Removed,     // a name was deleted from the folder or moved out of it
    FolderGone,  // the folder itself was deleted or its file system unmounted: the watch has ended
    Overflow,    // notices were lost (watch number -1): nothing said since the last look can be trusted
};

class FolderWatcher
{
public:
    FolderWatcher();
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // The watch number of the folder open as folder_fd, or -1 when it cannot be watched (no instance, the
    // user's limit of watches reached). The same folder gives the same number.
    int Watch(int folder_fd);
    void Unwatch(int watch);
    // Hands every notice that is waiting to the sink, oldest first; returns at once when none waits.
    void Drain(const std::function<void(int watch, FolderNotice notice, std::string_view name)>& sink);

private:
    int m_fd = -1;
};

}  // namespace platform::win
