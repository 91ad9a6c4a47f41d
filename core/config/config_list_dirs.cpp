// The config list as a directory lister: sub-directories, files of a mask, removing empty folders, and file
// dates and sizes appended to listed names.

#include <cstdio>
#include <ctime>

#include "core/config/config_list.h"
#include "core/util/path_helpers.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace core {

namespace {

bool HoldsFile(const std::string& folder)
{
    for (const auto& entry : platform::win::FindFiles(MakePath(folder, "*.*"))) {
        if (!entry.is_directory)
            return true;
    }
    return false;
}

// Day, English month and two-digit year of the local time, as the FidoNet date begins: "27 Dec 26".
std::string FidoDay(std::time_t time)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d %s %02d", local.tm_mday, kMonths[local.tm_mon % 12],
                  local.tm_year % 100);
    return text;
}

}  // namespace

int CConfigList::ListSubdirectories(std::string_view directory)
{
    m_items.clear();
    for (const auto& entry : platform::win::FindFiles(MakePath(directory, "*.*"))) {
        if (entry.is_directory)
            m_items.push_back(entry.name);
    }
    return GetCount();
}

int CConfigList::ListFiles(std::string_view mask)
{
    m_items.clear();
    for (const auto& entry : platform::win::FindFiles(mask)) {
        if (!entry.is_directory)
            m_items.push_back(entry.name);
    }
    return GetCount();
}

void CConfigList::RemoveEmptyDirectories(std::string_view root) const
{
    for (const std::string& item : m_items) {
        const std::string folder = MakePath(root, item);
        for (const auto& entry : platform::win::FindFiles(MakePath(folder, "*.*"))) {
            if (!entry.is_directory)
                continue;
            const std::string sub = MakePath(folder, entry.name);
            if (!HoldsFile(sub))
                (void)platform::win::RemoveDirectory(sub);  // fails while it still holds folders
        }
        if (!HoldsFile(folder))
            (void)platform::win::RemoveDirectory(folder);
    }
}

int CConfigList::AppendFileInfo(std::string_view directory)
{
    for (std::string& item : m_items) {
        const std::string path = MakePath(directory, item);
        platform::win::FileInfo info;
        const bool known = platform::win::GetFileInfo(path, info) == platform::win::FileError::None;
        item += "\t,";
        if (known)
            item += FidoDay(info.modified);
        item += ",";
        platform::win::File file;
        if (file.Open(path, {.access = platform::win::FileAccess::Read}) == platform::win::FileError::None)
            item += "\t" + std::to_string(file.Size() / 1000) + "K";
    }
    return 1;
}

}  // namespace core
