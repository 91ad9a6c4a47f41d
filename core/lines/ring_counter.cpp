#include "core/lines/ring_counter.h"

#include <climits>

namespace core {

namespace {

// One scanf "%d": blanks, an optional sign, digits; saturates at the int range.
bool ReadNumber(std::string_view text, std::size_t& pos, int& out)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
        return false;
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        if (value < INT_MAX)
            value = value * 10 + (text[pos] - '0');
    }
    value = negative ? -value : value;
    out = static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
    return true;
}

}  // namespace

RingSetting ParseRingSetting(std::string_view value)
{
    RingSetting setting;
    std::size_t pos = 0;
    if (!ReadNumber(value, pos, setting.rings) || pos >= value.size() || value[pos++] != ',' ||
        !ReadNumber(value, pos, setting.seconds))
        setting = {};
    return setting;
}

bool RingCounter::Ring(int line, const RingSetting& setting, std::int64_t now)
{
    if (line < 0 || line >= kRingLines)
        return false;
    LineState& state = m_lines[static_cast<std::size_t>(line)];
    if (state.count > 0 && now - state.last_ring <= setting.seconds)
        ++state.count;
    else
        state.count = 1;
    state.last_ring = now;
    if (state.count < setting.rings)
        return false;
    state = {};
    return true;
}

}  // namespace core
