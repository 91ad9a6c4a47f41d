#pragma once
// The station's settings in its one profile file, "vesk.ini" in the data directory. Callers name a section by
// number (ProfileSection); every read carries the caller's default and reads the file's current state (the
// platform keeps a parsed copy and reads the file again only when it changed). Write failures are not reported.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The fixed section numbers; any other number, negative ones included, is section "General".
struct ProfileSection
{
    enum : int {
        Common = 0,
        Editor = 1,
        TextImport = 2,
        Colors = 3,
        Purger = 4,
        Multimedia = 5,
        Print = 6,
        Picture = 7,
        ExtSearch = 8,
        Timeouts = 9,
        Scripts = 10,
        Tosser = 11,
        Dialogs = 12,
        Bosses = 13,
        Search = 14,
        Packers = 15,
        Prefixes = 16,
        Logs = 17,
        Sounds = 18,
        Incoming = 19,
        Fonts = 20,
    };
};

// Sentinels of the only-if-missing writes; never written as values.
constexpr std::string_view kMissingText = "nokey";
constexpr int kMissingInt = -999999;

// The profile file all operations use; set once at start-up, before any read. The file holds the boss
// passwords, so it is kept to its owner (mode 0600) whenever it is created or rewritten.
void SetProfileFileName(std::string path);
std::string ProfileFileName();

std::string ProfileSectionName(int section);
std::string ProfileGetString(int section, std::string_view key, std::string_view default_text);
// The value of the key in Common, cut to its first max_length characters.
std::string ProfileGetCommonString(std::string_view key, std::string_view default_text, std::size_t max_length);
int ProfileGetInt(int section, std::string_view key, int default_value);
void ProfileWriteString(int section, std::string_view key, std::string_view value, bool only_if_missing);
void ProfileWriteInt(int section, std::string_view key, int value, bool only_if_missing);
void ProfileClearSection(int section);
void ProfileDeleteKey(int section, std::string_view key);

// Whole sections as blocks of "key=value" entries, each ended by a NUL, and one more NUL at the end: the read
// is cut to buffer_size bytes as a fixed buffer would hold it; an empty block removes the section.
std::string ProfileGetSectionText(int section, std::size_t buffer_size);
void ProfileWriteSectionText(int section, std::string_view block);
// The block of a section from list lines: key = TAB field 0 in upper case, value = the line with each TAB as ';'.
std::string BuildProfileSectionText(const std::vector<std::string>& lines);

}  // namespace core
