#pragma once
// The private-profile API over INI files. Reads: section and key names without regard to case, values trimmed
// and freed of one pair of enclosing quotes, the first section and key of a name win, a missing file or key gives
// the caller's default. Writes replace the file in one step (written beside it, then renamed over it), so a
// reader in this or another process sees the old or the new file whole. One process-wide lock serialises every
// call; each file's parsed copy is kept and read again only when the file changed on the disk.
//
// A whole section travels as a block: "key=value" entries, each ended by a NUL, and one more NUL at the end
// (an empty section is a single NUL).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace platform::win {

constexpr std::size_t kProfileStringBuffer = 4096;  // the buffer a string read fills, NUL included

// The value, cut to buffer_size - 1 characters; the default when the section or key is missing.
std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view default_value, std::size_t buffer_size = kProfileStringBuffer);
// The leading decimal number of the value (sign allowed; 0 when it starts with no digit); the default when the
// key is missing or its value is empty.
int GetProfileInt(std::string_view file, std::string_view section, std::string_view key, int default_value);
// The section as a block of at most buffer_size bytes: when the entries do not fit, the block is cut and still
// ends in two NULs.
std::string GetProfileSection(std::string_view file, std::string_view section, std::size_t buffer_size);

// false when the file could not be written, or when it exists but could not be read (held without sharing, an
// I/O error): the file then stays as it was. Only a missing file is started anew.
[[nodiscard]] bool WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                                      std::string_view value);
// Several entries written as WriteProfileString writes each, in one replacement of the file.
struct ProfileEntry
{
    std::string section;
    std::string key;
    std::string value;
};
[[nodiscard]] bool WriteProfileEntries(std::string_view file, std::span<const ProfileEntry> entries);
[[nodiscard]] bool DeleteProfileKey(std::string_view file, std::string_view section, std::string_view key);
[[nodiscard]] bool DeleteProfileSection(std::string_view file, std::string_view section);
// Replaces the section's entries by those of the block; an empty block removes the section.
[[nodiscard]] bool WriteProfileSection(std::string_view file, std::string_view section, std::string_view block);

// Files that hold passwords: created with mode 0600, and kept to the owner whenever they are rewritten.
void SetProfileOwnerOnly(std::string_view file);

}  // namespace platform::win
