#include "mailproc/nodelist/nodelist_files.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "core/util/path_helpers.h"
#include "mailproc/nodelist/nodelist_log.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

std::mutex g_queue_lock;
std::vector<std::string> g_queue;

// The editions of base.* with all-digit extensions, in name order (the folder's own order is arbitrary), each
// with its path beside base.
struct Edition
{
    std::string path;
    std::time_t modified = 0;
};

std::vector<Edition> Editions(const std::string& base_path)
{
    std::vector<pw::FoundFile> found = pw::FindFiles(base_path + ".*");
    std::sort(found.begin(), found.end(),
              [](const pw::FoundFile& a, const pw::FoundFile& b) { return pw::CompareNoCaseAnsi(a.name, b.name) < 0; });
    const std::string folder = core::GetDirPart(base_path);
    std::vector<Edition> editions;
    for (const pw::FoundFile& f : found) {
        if (f.is_directory || !IsAllDigits(FileExtensionText(f.name)))
            continue;
        editions.push_back({folder.empty() ? f.name : core::MakePath(folder, f.name), f.modified});
    }
    return editions;
}

}  // namespace

std::string FileExtensionText(std::string_view path)
{
    const std::string name = core::GetFileNamePart(path);
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool IsAllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int FindNewestNodelist(const std::string& base_path, std::string& out_path)
{
    const std::vector<Edition> editions = Editions(base_path);
    if (editions.empty())
        return 0;
    const Edition* newest = &editions.front();
    for (const Edition& e : editions)
        if (e.modified > newest->modified)
            newest = &e;
    out_path = newest->path;
    return 1;
}

int GetExtensionNumber(std::string_view path)
{
    if (path.size() < 2)
        return -1;
    const std::size_t dot = path.rfind('.');
    const std::string_view digits = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    long long value = 0;
    for (std::size_t i = 0; i < digits.size() && digits[i] >= '0' && digits[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (digits[i] - '0');
    return static_cast<int>(value);
}

void QueueFileForDeletion(const std::string& path)
{
    const std::lock_guard lock(g_queue_lock);
    g_queue.push_back(path);
}

std::vector<std::string> TakeDeletionQueue()
{
    const std::lock_guard lock(g_queue_lock);
    return std::exchange(g_queue, {});
}

void ClearDeletionQueue()
{
    const std::lock_guard lock(g_queue_lock);
    g_queue.clear();
}

bool NamedInDirectory(const NodelistDirectory& table, std::string_view path)
{
    for (std::size_t i = 1; i < table.size(); ++i)
        if (pw::EqualsNoCaseAnsi(table[i].path, path))
            return true;
    return false;
}

void DeleteOldNodelistFiles(const std::string& base_path, const NodelistDirectory& keep)
{
    const std::vector<Edition> editions = Editions(base_path);
    if (editions.empty())
        return;
    std::size_t newest = 0;
    for (std::size_t i = 1; i < editions.size(); ++i)
        if (editions[i].modified > editions[newest].modified)
            newest = i;
    for (std::size_t i = 0; i < editions.size(); ++i) {
        if (i == newest || NamedInDirectory(keep, editions[i].path))
            continue;
        if (pw::DeleteFile(editions[i].path) == pw::FileError::None)
            NodelistLog("Deleting old Nodelist %s", "Удаление старого листа %s", editions[i].path);
    }
}

}  // namespace mailproc
