#pragma once
// The packer table: up to 20 external archivers with their pack and unpack command lines and the first bytes
// by which their archives are recognised. It lives in profile section `Packers`, one key per packer (the name
// upper-cased) whose value is the row line with ';' for TAB; ten built-in rows stand in when it is empty.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

constexpr int kPackerRows = 20;
constexpr int kBuiltinPackers = 10;
constexpr std::size_t kSignatureBytes = 10;
constexpr std::size_t kMaxPackerName = 19;
constexpr std::size_t kMaxPackerCommand = 259;
// A signature byte of this value matches any byte of the archive.
constexpr std::uint8_t kAnySignatureByte = 255;

// One row. The table ends at the first row with an empty name: the rows behind it are not used. In the commands
// "%f" stands for the archive and "%p" for the files to pack or the folder to unpack into.
struct PackerEntry
{
    std::string name;
    std::string packCommand;
    std::string unpackCommand;
    std::array<std::uint8_t, kSignatureBytes> signature{};
};

using PackerRows = std::array<PackerEntry, kPackerRows>;

// The built-in rows as row lines (TAB-separated), in table order.
const std::array<const char*, kBuiltinPackers>& DefaultPackerLines();

// Fills one row from a row line: name, pack command, unpack command, then up to 10 fields of hexadecimal
// signature bytes (a missing or empty field gives 255). Texts are cut to their widths.
void SetPackerEntry(PackerEntry& entry, std::string_view line);
// The row line of a row: bytes as "%02X", 255 as an empty field.
std::string PackerLine(const PackerEntry& entry);

// Clears the rows, then fills them from the values of section `Packers` in file order (';' standing for TAB,
// at most 20), or with the built-in rows when there are none or defaults are asked for.
void LoadPackerTable(PackerRows& rows, const std::vector<std::string>& section_values, bool defaults);

// The first row whose signature matches the first bytes of an archive, or -1. A byte the archive does
// not have matches only an "any byte" position.
int MatchPackerSignature(const PackerRows& rows, std::span<const std::uint8_t> head);

// The first row whose name equals the name without regard to case, or -1.
int FindPackerRow(const PackerRows& rows, std::string_view name);
// The row of the packer (boss line field 6) of the boss whose address (field 1) is the given address: the
// same four numbers, so 2:5020/1 is not 2:5020/10. -1 when no boss or no such packer.
int BossPackerRow(const PackerRows& rows, std::string_view address);

// The process-wide table, which the tosser, the scanner and the nodelist updater read on their threads.
// LoadPackerTable (defaults flag) reloads it from the profile; SetPackerEntry (row, line) changes one row.
void LoadPackerTable(bool defaults);
void SetPackerEntry(int row, std::string_view line);
PackerRows PackerTable();

}  // namespace core
