#pragma once
// Reading TIC files, the text files that travel with the files of a file echo, and the checks their names get
// before the station acts on them. A TIC comes from outside: lines are read cut to kMaxTicLine characters, the
// description is held to kMaxTicDescriptionLines lines, and the names in it are data until IsPlainTicName says
// they can name a file or folder.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mailproc {

constexpr std::size_t kMaxTicLine = 1024;
constexpr std::size_t kMaxTicDescriptionLines = 256;
// A TIC larger than this is no TIC.
constexpr std::uint64_t kMaxTicFileSize = 1024 * 1024;

struct TicFile
{
    std::string area;                        // AREA, as written
    std::string area_desc;                   // AREADESC: the rest of the line in its own case
    std::string file;                        // FILE, as written
    std::string from;                        // FROM
    std::string password;                    // PW
    std::optional<std::uint32_t> crc;        // CRC, hexadecimal
    std::optional<std::time_t> first_check;  // FIRSTTIMECHECK, hexadecimal seconds
    std::vector<std::string> description;    // one DESC line, or the LDESC lines
    bool description_from_ldesc = false;
};

// Takes one line of a TIC into the record. The keyword is the line's first word, compared in upper case; its
// value is the rest of the line in its own case after the keyword and the blanks behind it; trailing TABs, LFs,
// CRs and blanks are removed first. Unknown keywords are passed over.
void ParseTicLine(std::string_view line, TicFile& tic);
// Every line of a TIC text.
TicFile ParseTicText(std::string_view text);
// Reads the TIC file; false when it cannot be opened or read, or is larger than kMaxTicFileSize.
[[nodiscard]] bool ReadTicFile(const std::string& path, TicFile& out);

// A name from a TIC that may name a file or folder inside a root: not empty, no '/', '\' or ':', no "..", no
// control character, and not "." alone.
bool IsPlainTicName(std::string_view name);
// A FILE name: a plain name that is not the file list of a folder ("FILES.BBS", "FILES.BAK").
bool IsTicFileName(std::string_view name);

// The text without its control characters (below 0x20 and 0x7F), for what goes into TAB lists and file lists.
std::string WithoutControlChars(std::string_view text);

}  // namespace mailproc
