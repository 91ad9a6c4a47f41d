#include "platform/win/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

namespace platform::win {

namespace {

long GmtOffsetAt(int year, int month)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month;
    t.tm_mday = 1;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    std::tm local{};
    localtime_r(&when, &local);
    return local.tm_gmtoff;
}

struct CountryEntry
{
    std::string_view territory;  // as in ru_RU
    std::string_view language;   // a locale without a territory
    int code;
};
constexpr CountryEntry kCountries[] = {
    {"RU", "ru", 7},   {"DE", "de", 49},  {"US", "en", 1},   {"GB", "", 44},   {"UA", "uk", 380}, {"BY", "be", 375},
    {"KZ", "kk", 7},   {"AT", "", 43},    {"CH", "", 41},    {"FR", "fr", 33}, {"NL", "nl", 31},  {"PL", "pl", 48},
    {"CZ", "cs", 420}, {"FI", "fi", 358}, {"SE", "sv", 46},  {"IT", "it", 39}, {"ES", "es", 34},  {"IL", "he", 972},
    {"LV", "lv", 371}, {"LT", "lt", 370}, {"EE", "et", 372}, {"MD", "", 373},  {"CA", "", 1},     {"AU", "", 61},
};

}  // namespace

std::uint64_t TickCount64()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::uint32_t TickCount()
{
    return static_cast<std::uint32_t>(TickCount64());
}

namespace {

LocalTime FromTm(const std::tm& tm)
{
    LocalTime lt;
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.day_of_week = tm.tm_wday;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    return lt;
}

}  // namespace

LocalTime ToLocalTime(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm);
}

bool TryLocalTime(std::time_t t, LocalTime& out)
{
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr)
        return false;
    out = FromTm(tm);
    return true;
}

std::time_t NowSeconds()
{
    return std::time(nullptr);
}

std::time_t LocalTimeToSeconds(const LocalTime& local)
{
    // The fields are read as UTC and moved back by the zone's offset in force at that moment. The offsets come
    // from localtime_r, which reads the zone once, where mktime looks at the zone file again on every call (the
    // tosser converts the date of every mail).
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    const std::time_t as_utc = timegm(&tm);
    if (as_utc == static_cast<std::time_t>(-1))
        return -1;
    const long first = UtcOffsetAt(as_utc);
    const std::time_t early = as_utc - first;
    const long second = UtcOffsetAt(early);
    if (second == first)
        return early;
    const std::time_t late = as_utc - second;
    if (UtcOffsetAt(late) == second)
        return late;
    // A local time that the clocks skipped (they were put forward): read with the offset before the change.
    return as_utc - UtcOffsetAt(std::min(early, late));
}

long UtcOffsetAt(std::time_t t)
{
    std::tm local{};
    return localtime_r(&t, &local) == nullptr ? 0 : local.tm_gmtoff;
}

void SleepMs(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

LocalTime GetLocalTime()
{
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    LocalTime lt = ToLocalTime(static_cast<std::time_t>(ms / 1000));
    lt.milliseconds = static_cast<int>(ms % 1000);
    return lt;
}

int TimeZoneStandardBias()
{
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    // Daylight saving moves the clock ahead, so the smaller of the winter and summer offsets is the standard one.
    const long january = GmtOffsetAt(year, 0);
    const long july = GmtOffsetAt(year, 6);
    const long standard = january < july ? january : july;
    return static_cast<int>(-standard / 60);
}

int CountryCode()
{
    const char* value = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            value = v;
            break;
        }
    }
    if (!value)
        return 1;
    const std::string_view locale = value;  // language[_TERRITORY][.codeset][@modifier]
    const auto end = locale.find_first_of(".@");
    const std::string_view head = locale.substr(0, end);
    const auto underscore = head.find('_');
    const std::string_view language = head.substr(0, underscore);
    const std::string_view territory =
        underscore == std::string_view::npos ? std::string_view() : head.substr(underscore + 1);
    for (const auto& c : kCountries) {
        if (!territory.empty() && territory == c.territory)
            return c.code;
    }
    for (const auto& c : kCountries) {
        if (territory.empty() && !c.language.empty() && language == c.language)
            return c.code;
    }
    return 1;
}

}  // namespace platform::win
