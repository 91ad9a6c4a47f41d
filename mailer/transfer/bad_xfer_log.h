#pragma once
// "BAD-XFER.LOG" in `BasePath`: one line per broken receive whose partial file waits in InboundPath\TEMP,
// "%s %s %ld %lo %ld": the offered name (upper case), the partial file's name in TEMP, the file size (decimal),
// the file time (seconds since 1970, octal) and a status (0 when written; 1 and 2 are read as "already have"
// and "skip"). Lines are rewritten through the scratch file "BAD-XFER.$$$". One lock serialises every change
// by the sessions and the list dialog.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr const char* kBadXferLogName = "BAD-XFER.LOG";
inline constexpr const char* kBadXferScratchName = "BAD-XFER.$$$";

struct BadXferEntry
{
    std::string name;     // offered name
    std::string partial;  // the partial file's name in TEMP
    std::int64_t size = 0;
    std::int64_t time = 0;
    std::int64_t status = 0;
};

// One line read: five blank-separated fields, the names plain (no separators), the numbers in range.
bool ParseBadXferLine(std::string_view line, BadXferEntry& out);
// The line without its end.
std::string FormatBadXferLine(const BadXferEntry& entry);

std::string BadXferLogPath();

// The lines that read as entries, in order.
std::vector<BadXferEntry> ReadBadXferLog();
bool AppendBadXferEntry(const BadXferEntry& entry);
// Replaces the log by the entries (written to the scratch file, renamed over the log); no entry left deletes
// both.
bool RewriteBadXferLog(const std::vector<BadXferEntry>& entries);
// Removes the lines of the partial file, other lines kept as they stand.
bool RemoveBadXferLine(std::string_view partial);
// `RemoveBadXferEntry`: deletes the partial file in TEMP and removes its lines.
bool RemoveBadXferEntry(std::string_view partial);

}  // namespace mailer
