#include "archive/compress/stored_names.h"

#include "archive/core/path_names.h"
#include "archive/core/wildcard.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return !prefix.empty() && text.size() >= prefix.size() &&
           platform::win::UpperAnsi(text.substr(0, prefix.size())) == platform::win::UpperAnsi(prefix);
}

// A name that still starts with a drive ("C:") is made to start at a root instead.
std::string RootIfDrive(std::string name)
{
    if (name.size() >= 2 && name[1] == ':')
        name.insert(name.begin(), '\\');
    return name;
}

}  // namespace

std::string TrimControls(const std::string& text)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    return text.substr(b, e - b);
}

std::string MakeStoredName(const std::string& path, const std::string& base_folder, const std::string& default_dir,
                           TStoredDirNames mode)
{
    switch (mode) {
    case TStoredDirNames::sdNone: return ExtractFileName(path);
    case TStoredDirNames::sdAbsolute: return path;
    case TStoredDirNames::sdAbsoluteNoDrv: {
        const auto colon = path.find(':');
        if (colon != std::string::npos)
            return path.substr(colon + 1);
        if (IsUncPath(path)) {
            // "\\server\share\rest" keeps "\rest".
            const auto server_end = path.find('\\', 2);
            if (server_end == std::string::npos)
                return path;
            const auto share_end = path.find('\\', server_end + 1);
            return share_end == std::string::npos ? std::string() : path.substr(share_end);
        }
        return path;
    }
    case TStoredDirNames::sdRelative:
        return StartsWithNoCase(path, base_folder) ? path.substr(base_folder.size()) : path;
    case TStoredDirNames::sdRelativeStoreStart: {
        // Keep the base folder's last folder name at the start: "\a\b\" + "\a\b\c.txt" gives "b\c.txt".
        if (!StartsWithNoCase(path, base_folder))
            return RootIfDrive(path);
        const std::string base = RemoveBackslash(base_folder);
        const std::string parent = ExtractFilePath(base);
        return RootIfDrive(path.substr(parent.size()));
    }
    case TStoredDirNames::sdExplorer: {
        const std::string dd = ArcAddBackslash(default_dir);
        if (platform::win::UpperAnsi(ArcAddBackslash(base_folder)) == platform::win::UpperAnsi(dd))
            return RootIfDrive(StartsWithNoCase(path, base_folder) ? path.substr(base_folder.size()) : path);
        return RootIfDrive(path.size() > dd.size() ? path.substr(dd.size()) : std::string());
    }
    }
    return path;
}

bool IsExcludedName(const std::string& stored_name, const std::vector<std::string>& exclude_spec,
                    const std::string& base_folder, const std::string& default_dir, TStoredDirNames mode)
{
    for (const auto& mask : exclude_spec) {
        if (MatchFileMask(stored_name, MakeStoredName(mask, base_folder, default_dir, mode)))
            return true;
    }
    return false;
}

}  // namespace archive
