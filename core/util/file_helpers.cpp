#include "core/util/file_helpers.h"

#include <atomic>
#include <cstdio>

#include "core/catalog/show_message.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"
#include "platform/win/text_file.h"
#include "platform/win/trash.h"

namespace core {

namespace pw = platform::win;

namespace {

std::atomic<bool> g_recycle{false};

// The longest map line read back; longer lines come in pieces, as from a fixed buffer.
// A map line holds a folder path, a long name, a TAB and a short path.
constexpr std::size_t kMaxMapLine = 8192;
// Short names are numbered from 0; a folder never holds this many files to send.
constexpr int kMaxShortNumber = 99999999;

std::string TabField0(const std::string& line)
{
    return line.substr(0, line.find('\t'));
}

// A name of the folder itself: no renaming ever moves a file into another folder.
bool DirectlyIn(const std::string& path, std::string_view folder)
{
    const std::string name = GetFileNamePart(path);
    return name != "" && name != "." && name != ".." && MakePath(GetDirPart(path)) == MakePath(folder);
}

std::string ShortName(std::string_view folder, int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%08d.lst", number);
    return MakePath(folder, name);
}

// Long and short path of a map line: split at the TAB, so names with blanks come back whole; a line without
// one is taken as two blank-separated words.
bool SplitMapLine(const std::string& line, std::string& long_path, std::string& short_path)
{
    const auto tab = line.find('\t');
    if (tab != std::string::npos) {
        long_path = line.substr(0, tab);
        short_path = line.substr(tab + 1);
        return !long_path.empty() && !short_path.empty();
    }
    const auto first_end = line.find_first_of(" \t");
    if (first_end == std::string::npos)
        return false;
    const auto second = line.find_first_not_of(" \t", first_end);
    if (second == std::string::npos)
        return false;
    long_path = line.substr(0, first_end);
    short_path = line.substr(second, line.find_first_of(" \t", second) - second);
    return true;
}

}  // namespace

void SetRecycleOption(bool on)
{
    g_recycle.store(on);
}
bool RecycleOption()
{
    return g_recycle.load();
}

void RemoveFiles(std::string_view path_or_mask, bool files_only)
{
    if (path_or_mask.empty())
        return;
    if (RecycleOption()) {
        (void)pw::MoveToTrash(path_or_mask, files_only);
        return;
    }
    if (!pw::HasWildcards(path_or_mask)) {
        (void)pw::DeleteFile(path_or_mask);
        return;
    }
    pw::FileFinder finder;
    if (finder.First(path_or_mask)) {
        do {
            if (!finder.Current().is_directory)
                (void)pw::DeleteFile(pw::JoinPath(finder.Folder(), finder.Current().name));
        } while (finder.Next());
    }
    if (!files_only) {
        const std::string folder = GetDirPart(path_or_mask);
        if (!folder.empty())
            (void)pw::RemoveDirectory(folder);  // fails while anything is left in it
    }
}

int DeleteConfigFile(std::string_view path)
{
    (void)pw::DeleteFile(path);
    if (pw::PathExists(path)) {
        (void)ShowMessage("E_CANDCF", path);
        return 0;
    }
    return 1;
}

int ShortenFileNames(std::string_view folder, const std::vector<std::string>& names,
                     std::vector<std::string>& map_lines)
{
    const std::string map_path = MakePath(folder, kRenameMapName);
    if (pw::PathExists(map_path)) {
        (void)ShowMessage("E_OLNGRFE", folder);
        return 0;
    }
    map_lines.clear();
    int number = 0;
    for (const auto& line : names) {
        const std::string long_path = MakePath(folder, TabField0(line));
        if (!DirectlyIn(long_path, folder))
            continue;
        // An existing file of the folder that happens to bear a short name is skipped over, never replaced.
        std::string short_path = ShortName(folder, number);
        while (number < kMaxShortNumber && pw::PathExists(short_path))
            short_path = ShortName(folder, ++number);
        ++number;
        (void)pw::RenameFile(long_path, short_path, pw::RenameMode::FailIfExists);
        map_lines.push_back(long_path + "\t" + short_path);
    }
    if (pw::WriteTextLines(map_path, map_lines, pw::LineEnd::Lf) != pw::FileError::None) {
        // Without a map the long names could never come back: give them back now.
        for (const auto& l : map_lines) {
            std::string long_path;
            std::string short_path;
            if (SplitMapLine(l, long_path, short_path))
                (void)pw::RenameFile(short_path, long_path, pw::RenameMode::FailIfExists);
        }
        (void)ShowMessage("E_EWWTFX", map_path);
        return 0;
    }
    return 1;
}

int RestoreLongFileNames(std::string_view folder)
{
    const std::string map_path = MakePath(folder, kRenameMapName);
    if (!pw::PathExists(map_path))
        return 1;
    {
        pw::TextReader reader;
        if (reader.Open(map_path) != pw::FileError::None)
            return 0;
        std::string line;
        while (reader.ReadLine(line, kMaxMapLine)) {
            std::string long_path;
            std::string short_path;
            if (SplitMapLine(line, long_path, short_path) && DirectlyIn(long_path, folder) &&
                DirectlyIn(short_path, folder))
                (void)pw::RenameFile(short_path, long_path, pw::RenameMode::FailIfExists);
        }
    }
    (void)pw::DeleteFile(map_path);
    if (pw::PathExists(map_path)) {
        (void)ShowMessage("E_CANDELFL", map_path);
        return 0;
    }
    return 1;
}

}  // namespace core
