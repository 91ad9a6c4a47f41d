#pragma once
// MigrateSettings: when "update.ini" stands in the data folder, the settings of an older installation's files
// are carried into the profile as it lists them, the defaults of newer keys are filled in, and the file is
// renamed "update.bak". Nothing the profile already holds is changed.
//
// "update.ini" is a text list (';' lines and empty lines skipped, ',' read as TAB) of two kinds of lines:
//   a source  "<file> <type>"          (no TAB): the file whose values the mappings after it take;
//   a mapping "<section>,<key>,<index>"          : the key written from the value at that index.
// A mapping after a source that cannot be read, or before any source, is skipped. Source files are found in
// BasePath; a path of another system (with a drive letter) reads as missing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

inline constexpr const char* kUpdateIniName = "update.ini";
inline constexpr const char* kUpdateBakName = "update.bak";

// A source read: its type, its items (a list file), its first line (a text file) or its values (a binary file).
struct MigrationSource
{
    int type = 0;
    std::vector<std::string> items;  // type 1, 2 and others: the list's items
    std::string text;                // types 1, 2 (the first item) and 3 (the first line)
    std::vector<int> values;         // type 4: the int32 values of the first 80 bytes
};

// Reads a source line's file; nullopt when it is missing or cannot be read.
std::optional<MigrationSource> ReadMigrationSource(std::string_view file, int type);

// The value a mapping takes from the source; nullopt when the source has none at that index. The key may be
// changed too (a list item names its own key in sections other than Bosses and Packers).
std::optional<std::string> MigratedValue(const MigrationSource& source, std::string_view section, std::string& key,
                                         int index);

// Runs the migration when "update.ini" is present; false when there was nothing to do.
bool MigrateSettings();

}  // namespace reader
