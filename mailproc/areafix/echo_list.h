#pragma once
// A boss's echo list: the file named by boss field 7 in the utility folder, one area a line in the OEM code page,
// and the entries the echo list dialog shows for it: tag, mark and description. The mark says how the area stands
// in the message base: "O" linked to this boss, "X" linked to another one, blank otherwise. The marks as read
// stay beside the current ones, so the changes the user made can be sent.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mailproc {

struct EchoListLine
{
    std::string tag;
    std::string description;  // ANSI
};

// The lines of an echo list file's bytes: at most 298 bytes of each line count, lines of 2 characters or fewer
// and tags that hold blanks or control characters are skipped, descriptions go from OEM to ANSI.
std::vector<EchoListLine> ParseEchoList(std::string_view bytes);
// The file read whole (bounded) and parsed; nothing when it is missing.
std::vector<EchoListLine> ReadEchoListFile(const std::string& path);

inline constexpr char kMarkOrdered = 'O';
inline constexpr char kMarkOther = 'X';
inline constexpr char kMarkNone = ' ';

// The mark of a tag toward the boss, decided by the first area with the tag (the base's tag index): no area or
// an uplink of 1 character or less blank, this boss "O", else "X".
char MarkOfTag(std::string_view tag, std::string_view boss);

struct EchoEntry
{
    std::string tag;
    std::string description;
    char mark = kMarkNone;
    char read_mark = kMarkNone;  // as the list was read
};

enum class ToggleResult { Flipped, OtherBoss, NoEntry };

class EchoList
{
public:
    void Load(const std::vector<EchoListLine>& lines, std::string_view boss);
    const std::vector<EchoEntry>& Entries() const { return m_entries; }
    // The list's row: tag, TAB, mark, TAB, description.
    std::string Row(std::size_t n) const;
    // "X" stays; "O" and blank change places.
    ToggleResult Toggle(std::size_t n);
    // The entries whose mark differs from the mark as read.
    std::vector<EchoEntry> Changes() const;
    // A complete order: every "O" entry, and the entries the user turned from "O" to blank (areas never linked
    // are not unsubscribed).
    std::vector<EchoEntry> Complete() const;

private:
    std::vector<EchoEntry> m_entries;
};

// What a send of entries asks of the boss's areafix: the request lines ("TAG" or "+TAG" for "O", "-TAG" for
// blank, "X" left out) and the tags to unlink here.
struct AreafixOrder
{
    std::vector<std::string> lines;
    std::vector<std::string> unlink;
};
AreafixOrder OrderOfEntries(const std::vector<EchoEntry>& entries, bool plus_prefix);
// Lines the user made by hand go as they are; a "-" line also unlinks the tag behind it.
AreafixOrder OrderOfManualLines(const std::vector<std::string>& lines);

}  // namespace mailproc
