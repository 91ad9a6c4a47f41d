#include "reader/traffic/traffic_table.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/util/hex_number.h"
#include "platform/win/clock.h"

namespace reader {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The next blank-separated word of the line, as a scanner's "%s" takes it.
std::string_view NextWord(std::string_view line, std::size_t& at)
{
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at]))
        ++at;
    return line.substr(start, at - start);
}

// A hexadecimal number at the start of the word ("0x" allowed); false without a digit or past 64 bits.
bool ParseHex(std::string_view word, std::time_t& out)
{
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X') && core::HexDigitValue(word[2]) >= 0)
        word.remove_prefix(2);
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (; digits < word.size() && core::HexDigitValue(word[digits]) >= 0; ++digits) {
        if (value > (std::numeric_limits<std::uint64_t>::max() >> 4))
            return false;
        value = (value << 4) | static_cast<std::uint64_t>(core::HexDigitValue(word[digits]));
    }
    if (digits == 0 || value > static_cast<std::uint64_t>(std::numeric_limits<std::time_t>::max()))
        return false;
    out = static_cast<std::time_t>(value);
    return true;
}

// A decimal number with an optional sign at the start of the word; false without a digit or out of an int.
bool ParseCount(std::string_view word, long long& out)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < word.size() && (word[at] == '-' || word[at] == '+'))
        negative = word[at++] == '-';
    long long value = 0;
    const std::size_t first = at;
    for (; at < word.size() && word[at] >= '0' && word[at] <= '9'; ++at) {
        value = value * 10 + (word[at] - '0');
        if (value > std::numeric_limits<int>::max())
            return false;
    }
    if (at == first)
        return false;
    out = negative ? -value : value;
    return true;
}

std::string Cell(long long in, long long out)
{
    char text[64];
    if (out > 0)
        std::snprintf(text, sizeof text, "%lld ( %lld )", in, out);
    else
        std::snprintf(text, sizeof text, "%lld", in);
    return text;
}

// The lines of the log, each without its line end and cut to the length that is read.
template <class F> void ForEachLine(std::string_view log, F&& f)
{
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string_view::npos)
            end = log.size();
        std::string_view line = log.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        f(line.substr(0, kTrafficLineLength));
    }
}

struct Day
{
    int day = 0, month = 0, year = 0;
    bool operator==(const Day&) const = default;
};

}  // namespace

bool ParseTrafficLine(std::string_view line, TrafficLine& out)
{
    if (!line.empty() && line[0] == ';')
        return false;
    std::size_t at = 0;
    const std::string_view direction = NextWord(line, at);
    const std::string_view time = NextWord(line, at);
    const std::string_view tag = NextWord(line, at);
    const std::string_view count = NextWord(line, at);
    if (direction.empty() || tag.empty() || !ParseHex(time, out.time) || !ParseCount(count, out.count))
        return false;
    out.incoming = direction == "I";
    out.tag.assign(tag.substr(0, kTrafficTagLength));
    return true;
}

TrafficTable BuildTrafficTable(std::string_view log)
{
    TrafficTable table;
    TrafficLine line;
    ForEachLine(log, [&](std::string_view text) {
        if (ParseTrafficLine(text, line))
            table.tags.push_back(line.tag);
    });
    std::sort(table.tags.begin(), table.tags.end());
    table.tags.erase(std::unique(table.tags.begin(), table.tags.end()), table.tags.end());

    const std::size_t columns = table.tags.size();
    std::vector<long long> in(columns, 0), out(columns, 0);
    Day current;
    bool open = false;
    const auto close_day = [&] {
        TrafficRow row;
        char date[48];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", current.day, current.month, current.year % 100);
        row.date = date;
        row.cells.reserve(columns);
        for (std::size_t c = 0; c < columns; ++c)
            row.cells.push_back(Cell(in[c], out[c]));
        table.rows.push_back(std::move(row));
        std::fill(in.begin(), in.end(), 0);
        std::fill(out.begin(), out.end(), 0);
    };
    ForEachLine(log, [&](std::string_view text) {
        platform::win::LocalTime local;
        if (!ParseTrafficLine(text, line) || !platform::win::TryLocalTime(line.time, local))
            return;
        const Day day{local.day, local.month, local.year};
        if (open && !(day == current))
            close_day();
        current = day;
        open = true;
        const std::size_t column = static_cast<std::size_t>(
            std::lower_bound(table.tags.begin(), table.tags.end(), line.tag) - table.tags.begin());
        (line.incoming ? in : out)[column] += line.count;
    });
    if (open)
        close_day();
    return table;
}

}  // namespace reader
