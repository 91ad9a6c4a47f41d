#pragma once
// The file lists of the BBS file areas ("FILES.BBS", OEM text) and the texts the lists show: the kinds of
// lines, the entries the BBS appends, file sizes and dates, wrapped descriptions, the mark characters, and
// the names a caller may ask for.
//
//   entry line         the file name (first word), blanks, the description
//   continuation line  leading blanks or TABs, then '+', then more description
//   comment line       any other line beginning with a blank; shown as it is
// Appended entries: "%-12s %s" (upper-cased name, first description line) and " +%s" for each further line,
// each ended with CR LF; automatic ones "%-13s Autoadded file".

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr const char* kFilesBbs = "FILES.BBS";
inline constexpr const char* kFilesBak = "FILES.BAK";

enum class FilesBbsLine { Empty, Entry, Continuation, Comment };

FilesBbsLine ClassifyFilesBbsLine(std::string_view line);
// An entry line's name (its first word) and description (after the name and its blanks).
void SplitFilesBbsEntry(std::string_view line, std::string& name, std::string& description);
// A continuation line's text after its '+'.
std::string FilesBbsContinuation(std::string_view line);

// The lines of an entry as the BBS appends it (a description of at least one line).
std::string FormatFilesBbsEntry(std::string_view name, const std::vector<std::string>& description);
std::string FormatAutoAddedEntry(std::string_view name);

// "FILES.BBS" and "FILES.BAK" are the lists themselves, never files to offer or to receive.
bool IsFileListName(std::string_view name);
// A name a caller asks to download: a plain name or mask; one with '/', '\', ':' or ".." matches nothing.
bool IsPlainRequestName(std::string_view name);

// The size text: "%4.1f^[F3M" of MB from 999 KB on, "%4d^[F3k" of whole KB from 999 bytes on, else
// "%4.0f^[F3b", padded to 8 characters.
std::string BbsSizeText(std::uint64_t size);
// The date text "%d.%b %y" of a time (local time, English month).
std::string BbsFileDateText(std::time_t time);
// The texts of a file that does not exist.
inline constexpr const char* kBbsOfflineDate = "^[F4>^[FCOFFLINE^[F4<";

// The pieces of a description as the list wraps it: while 50 or more characters are left, a break at the last
// blank among the first 49 (the blank is dropped), else after 49 characters.
std::vector<std::string> WrapBbsDescription(std::string_view text);
constexpr std::size_t kBbsWrapIndent = 30;

// The 50 mark characters of a file list page. The section sign of the list goes out as '@': its byte in the
// OEM pages, 0x15, is a control character on the line.
inline constexpr std::string_view kBbsMarkCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567890!\"@$%&/()=+*#";
constexpr std::size_t kBbsMarkSlots = 50;
using BbsNameTable = std::array<std::string, kBbsMarkSlots>;
// The slot of the first mark character equal to c; -1 for none.
int BbsMarkSlot(char c);

}  // namespace mailer
