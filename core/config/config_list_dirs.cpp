// The config list as a directory lister: sub-directories, files of a mask, removing empty folders, file dates
// and sizes appended to listed names; and the registry listings, which find no registry here.

#include "core/config/config_list.h"
#include "core/lang/fido_date.h"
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

// "DD Mon YY" of a FidoNet date text.
constexpr std::size_t kFidoDayLength = 9;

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
            item += FormatFidoDate(info.modified).substr(0, kFidoDayLength);
        item += ",";
        platform::win::File file;
        if (file.Open(path, {.access = platform::win::FileAccess::Read}) == platform::win::FileError::None)
            item += '\t' + std::to_string(file.Size() / 1000) + 'K';
    }
    return 1;
}

int CConfigList::ListRegistrySubkeys(RegistryRoot, std::string_view)
{
    return 0;
}

int CConfigList::ListRegistryValues(RegistryRoot, std::string_view)
{
    return 0;
}

}  // namespace core
