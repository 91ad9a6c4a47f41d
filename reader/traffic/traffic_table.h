#pragma once
// The area traffic view of "traffic.log": one line "%s %x %s %d" per area and run (direction "I" for mails
// tossed in, any other for mails scanned out; the time in hexadecimal seconds since 1970; the area tag; the
// count). Lines starting with ';' are comments; a line that does not give the four fields, or whose time the
// system cannot turn into a local day, is skipped.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

inline constexpr const char* kTrafficLogFile = "traffic.log";
// What of a line is read, and of a tag kept.
inline constexpr std::size_t kTrafficLineLength = 2999;
inline constexpr std::size_t kTrafficTagLength = 99;

struct TrafficLine
{
    bool incoming = false;
    std::time_t time = 0;
    std::string tag;
    long long count = 0;
};

// One line without its line end; false for a comment or a line that does not give the four fields.
bool ParseTrafficLine(std::string_view line, TrafficLine& out);

struct TrafficRow
{
    std::string date;                // "%02d/%02d/%02d": day, month, two-digit year (local)
    std::vector<std::string> cells;  // per tag: "%d", or "%d ( %d )" with outgoing mails
};

struct TrafficTable
{
    std::vector<std::string> tags;  // sorted byte by byte (case counts), one column each
    std::vector<TrafficRow> rows;   // one per run of lines of the same day, in file order
};

// The whole file's text: the tag columns, then a row each time the day changes and at the end.
TrafficTable BuildTrafficTable(std::string_view log);

}  // namespace reader
