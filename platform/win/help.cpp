#include "platform/win/help.h"

#include <sys/stat.h>

#include <atomic>
#include <mutex>

#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/process.h"
#include "platform/win/program_folders.h"

namespace platform::win {

namespace {

constexpr const char* kViewer = "xdg-open";

std::mutex g_hook_lock;
std::function<void(const std::string&)> g_note_hook;
std::atomic<bool> g_no_page_told{false};
std::atomic<bool> g_no_viewer_told{false};
std::function<void(const std::string&)> g_viewer_hook;

void NoteOnce(std::atomic<bool>& told, const std::string& text)
{
    if (told.exchange(true))
        return;
    std::lock_guard guard(g_hook_lock);
    if (g_note_hook)
        g_note_hook(text);
}

}  // namespace

std::string FindHelpPage(int topic, const std::vector<std::string>& folders)
{
    const std::string page = "help/" + std::to_string(topic) + ".html";
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        std::string path = folder;
        if (path.back() != '/' && path.back() != '\\')
            path += '/';
        path += page;
        if (IsFile(path))
            return path;
    }
    return {};
}

std::string InstalledHelpPage(int topic, std::string_view data_folder)
{
    return FindHelpPage(topic, {ProgramDataDirectory(), std::string(data_folder)});
}

bool OpenHelpTopic(int topic, std::string_view data_folder)
{
    const std::string page = InstalledHelpPage(topic, data_folder);
    if (page.empty()) {
        NoteOnce(g_no_page_told, "No help page is installed (help/" + std::to_string(topic) +
                                     ".html beside the program or in the data folder)");
        return false;
    }
    if (!StartDetachedSystemProcess({kViewer, SystemPath(page)}, {})) {
        NoteOnce(g_no_viewer_told, std::string("Help cannot be shown: ") + kViewer + " is not on PATH");
        return false;
    }
    return true;
}

bool OpenDesktopDocument(std::string_view folder, std::string_view utf8_name)
{
    std::string path = SystemPath(folder);
    if (!path.empty() && path.back() != '/')
        path += '/';
    path += utf8_name;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard guard(g_hook_lock);
        hook = g_viewer_hook;
    }
    if (hook) {
        hook(path);
        return true;
    }
    return StartDetachedSystemProcess({kViewer, path}, {});
}

void SetDesktopViewerHook(std::function<void(const std::string& system_path)> hook)
{
    std::lock_guard guard(g_hook_lock);
    g_viewer_hook = std::move(hook);
}

void SetHelpNoteHook(std::function<void(const std::string& note)> hook)
{
    std::lock_guard guard(g_hook_lock);
    g_note_hook = std::move(hook);
}

}  // namespace platform::win
