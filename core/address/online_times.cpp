#include "core/address/online_times.h"

#include "platform/win/clock.h"

#include <cstdio>

namespace core {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

}  // namespace

std::string NodelistTimeLetter(char letter, int bias_minutes)
{
    int half = 0;
    if (letter >= 'a' && letter <= 'x') {
        half = 30;
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter < 'A' || letter > 'X')
        return {};
    // Reduced within the day, so zones west of UTC do not print negative hours.
    int minutes = ((letter - 'A') * 60 + half - bias_minutes) % kMinutesPerDay;
    if (minutes < 0)
        minutes += kMinutesPerDay;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

void GetOnlineTimes(std::string_view flags, std::string& from, std::string& to, int bias_minutes)
{
    from.clear();
    to.clear();
    if (flags.find("CM") != std::string_view::npos) {
        from = "00:00";
        to = "23:59";
        return;
    }
    const std::size_t t = flags.find(",T");
    if (t != std::string_view::npos && t + 3 < flags.size()) {
        from = NodelistTimeLetter(flags[t + 2], bias_minutes);
        to = NodelistTimeLetter(flags[t + 3], bias_minutes);
    }
    if (from.empty() || to.empty()) {
        from.clear();
        to.clear();
    }
}

std::string NodelistTimeLetter(char letter)
{
    return NodelistTimeLetter(letter, platform::win::TimeZoneStandardBias());
}

void GetOnlineTimes(std::string_view flags, std::string& from, std::string& to)
{
    GetOnlineTimes(flags, from, to, platform::win::TimeZoneStandardBias());
}

}  // namespace core
