#pragma once
// Find-first/next over a folder with DOS masks. A pattern is a folder and a mask ("inbound\*.pkt",
// "msgbase/00000001.*"); the folder is resolved without regard to case and the mask matches names without regard
// to case by the DOS rules: '*' any run of characters, '?' one character (or none at a '.' or the end),
// "*.*" every name, a trailing ".*" also names without an extension, and a trailing '.' (as in "*.") only names
// without one. "." and ".." are never reported. Names are ANSI texts.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {

bool MatchesDosMask(std::string_view name, std::string_view mask);
bool HasWildcards(std::string_view text);  // holds '*' or '?'

struct FoundFile
{
    std::string name;  // the name alone, as it is on the disk
    bool is_directory = false;
    bool is_file = false;  // a regular file (not a folder, pipe, device or socket)
    std::uint64_t size = 0;
    std::time_t modified = 0;
    // The file's identity on the system: two names with the same pair name one file.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

class FileFinder
{
public:
    // false when nothing matches (or the folder cannot be read); then Current() is not valid.
    [[nodiscard]] bool First(std::string_view pattern);
    [[nodiscard]] bool Next();
    const FoundFile& Current() const { return m_entries[m_index]; }
    // The folder part of the pattern as given, for joining with the found names.
    const std::string& Folder() const { return m_folder; }

private:
    // Adds the entry of that system name; false when it cannot be looked at.
    bool Add(const std::string& system_folder, std::string_view system_name);

    std::vector<FoundFile> m_entries;
    std::size_t m_index = 0;
    std::string m_folder;
};

// Every match of the pattern, in the folder's order.
std::vector<FoundFile> FindFiles(std::string_view pattern);
// Whether a find-first of the pattern succeeds: a file or folder matches it.
bool AnyFileMatches(std::string_view pattern);

}  // namespace platform::win
