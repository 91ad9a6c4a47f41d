#include "core/msgbase/msgbase_env.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace core::env {

std::string MsgBaseFolder()
{
    const char* p = std::getenv("VESK_MSGBASE");
    return p ? p : "MsgBase";
}

int ProfileInt(int, const char*, int default_value)
{
    return default_value;
}

std::string ProfileString(int, const char*, const char* default_value)
{
    return default_value;
}

std::int64_t ParseFidoDate(std::string_view date_text)
{
    static const char* months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                   "jul", "aug", "sep", "oct", "nov", "dec"};
    std::string t(date_text);
    int day = 0, year = 0, h = 0, m = 0, s = 0;
    char mon[16] = {};
    std::tm tm{};
    if (std::sscanf(t.c_str(), "%d %15s %d %d:%d:%d", &day, mon, &year, &h, &m, &s) < 1)
        return -1;
    if (year < 80)
        year += 100;
    else if (year > 1899)
        year -= 1900;
    for (int i = 0; i < 12; ++i)
        if (strncasecmp(mon, months[i], 3) == 0)
            tm.tm_mon = i;
    tm.tm_mday = day;
    tm.tm_year = year;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    return std::mktime(&tm);
}

int UiLanguage()
{
    return 0;
}


}  // namespace core::env

namespace core::env {
std::string UtilFolder()
{
    const char* p = std::getenv("VESK_UTIL");
    return p ? p : "Util";
}
}  // namespace core::env

namespace core::env {
std::string FormatFidoDate(std::int64_t time)
{
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    char out[32];
    std::snprintf(out, sizeof out, "%02d %s %02d  %02d:%02d:%02d", tm.tm_mday, months[tm.tm_mon], tm.tm_year % 100,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return out;
}
std::string VersionText()
{
    return "Vesk/Morvane <build 01.12>";
}
}  // namespace core::env
namespace core::env {
void SaveList(const CConfigList&, const char*) {}
}  // namespace core::env
namespace core::env {
std::string BaseFolder()
{
    const char* p = std::getenv("VESK_BASE");
    return p ? p : ".";
}
void ProfileWriteInt(int, const char*, int) {}
}  // namespace core::env
namespace core::env {
void TosserLine(const std::string&) {}
}  // namespace core::env
