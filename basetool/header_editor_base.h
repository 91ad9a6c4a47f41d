#pragma once
// The header editor's work on an area's two files, without a window: the list of its headers, one mail with the
// checks and corrections of its offset and length, the save of an edited header into both files, the mail whose
// record holds a position of the text file, and the search through the area. Each call opens the files and
// closes them before it returns; nothing of the base is held between calls. Every write asks the base guard.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "basetool/vmf_record.h"
#include "platform/win/file.h"

namespace basetool {

class BaseGuard;

struct AreaFilePaths
{
    std::string hdr;
    std::string mes;
};

// Both files of an action, open for reading and writing with all sharing allowed; the box of the failure has
// been shown when Open is false.
class AreaFiles
{
public:
    [[nodiscard]] bool Open(const AreaFilePaths& paths);
    platform::win::File hdr;
    platform::win::File mes;
    void Close();
};

// Exactly size bytes of the file at the offset; false for a negative offset, a short file or a failed read.
[[nodiscard]] bool ReadAtExactly(platform::win::File& file, std::int64_t at, void* buffer, std::size_t size);

// The rows of the list: one per whole header record.
struct HeaderRow
{
    std::int32_t number = 0;
    char status = ' ';
    std::string from;
    std::string to;
    std::string subject;
};
struct HeaderList
{
    enum class Result { Listed, CannotOpen, Empty, TooShort };
    Result result = Result::CannotOpen;
    bool damaged = false;  // the size is not a multiple of 238
    std::int64_t count = 0;
    std::vector<HeaderRow> rows;
};
HeaderList ListHeaders(const std::string& hdr_path);

// The shown mail: its header record and the text prefix at the header's offset, corrected, and the warnings of
// the corrections (each ending in a carriage return), empty for a sound mail.
struct ShownMail
{
    enum class Result { Shown, NotOpened, NoHeader, Failed };
    Result result = Result::Failed;
    HdrRecord header{};
    MesPrefix prefix{};
    std::string warnings;
};
// The offset is moved into the text file so that a whole prefix fits behind it, and the length so that the text
// ends inside the file; the same for the prefix's copy.
ShownMail LoadMail(const AreaFilePaths& paths, int row);
void CorrectMail(std::int64_t text_size, HdrRecord& header, MesPrefix& prefix, std::string& warnings);

// The stored text of a record at the offset, length bytes behind its prefix, as far as the file holds them;
// nullopt when the files do not open.
std::optional<std::string> ReadMailText(const AreaFilePaths& paths, std::int32_t offset, std::int32_t length);

// The hexadecimal dump of a record: the prefix and then the text, each under its title line.
std::string HexDump(std::uint32_t offset, const MesPrefix& prefix, const std::string& text);

// Writes the header record at its row and its prefix (built from it, the area tag put in) at the text offset.
enum class SaveResult { Saved, NotOpened, Refused, Failed };
SaveResult SaveHeader(BaseGuard& guard, const AreaFilePaths& paths, int row, const HdrRecord& header, MesPrefix prefix,
                      const std::string& area_tag);

// The row of the mail whose text record holds the position; a position in no record selects the record before
// it. nullopt with beyond set when the position is at or past the end of the text file.
struct OffsetTarget
{
    std::optional<int> row;
    bool opened = false;
    bool beyond = false;
    std::int64_t text_size = 0;
};
OffsetTarget FindRowAtOffset(const AreaFilePaths& paths, std::int64_t position);
// The input of the position question: decimal, or hexadecimal behind "0x"; nullopt for no number or 0.
std::optional<std::int64_t> ParseOffsetInput(const std::string& text);

// The search from a row on. The text is in the ANSI page; the result names the row of the hit and where it was.
struct FindHit
{
    int row = -1;
    std::string where;  // the status line text of the last hit in the headers
    bool in_text = false;
};
std::optional<FindHit> FindInArea(const AreaFilePaths& paths, int from_row, const std::string& ansi_text,
                                  bool match_case);

}  // namespace basetool
