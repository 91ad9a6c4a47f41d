#include "core/lang/fido_date.h"

#include <cctype>
#include <cstdio>

#include "core/lang/ui_language.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

constexpr const char* kShortMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kLongMonths[12] = {"january", "february", "march",     "april",   "may",      "june",
                                              "july",    "august",   "september", "october", "november", "december"};
// Genitive names, written with the Latin 'p' in place of the Cyrillic er as the stored texts have them.
constexpr const char* kRussianMonths[12] = {"янваpя", "февpаля", "маpта",    "апpеля",  "мая",    "июня",
                                            "июля",   "августа", "сентябpя", "октябpя", "ноябpя", "декабpя"};

// The longest month word read from a date text; a longer word is cut (it matches no month then).
constexpr std::size_t kMaxMonthWord = 31;

std::string MonthName(int month, bool full)
{
    std::string name = UiLanguage() == kLangRussian ? RussianMonthName(month) : std::string(kLongMonths[month]);
    if (!full && name.size() > 3)
        name.resize(3);
    return name;
}

// Reads a decimal number after optional blanks, as a scanner's "%d" does.
bool ReadInt(std::string_view text, std::size_t& pos, int& out)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    std::size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+'))
        negative = text[p++] == '-';
    if (p >= text.size() || !std::isdigit(static_cast<unsigned char>(text[p])))
        return false;
    long long value = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p]))) {
        if (value < 100000000)
            value = value * 10 + (text[p] - '0');
        ++p;
    }
    out = static_cast<int>(negative ? -value : value);
    pos = p;
    return true;
}

bool ReadWord(std::string_view text, std::size_t& pos, std::string_view& out)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    out = text.substr(start, std::min(pos - start, kMaxMonthWord));
    return pos > start;
}

bool Expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// The first month whose name begins with the word over the word's length, without regard to case (the tosser
// reads the date of every mail: the English names are compared in place).
int MonthOf(std::string_view word, bool russian, platform::win::CodePage ansi)
{
    for (int m = 0; m < 12; ++m) {
        const std::string russian_name = russian ? RussianMonthName(m) : std::string();
        const std::string_view name = russian ? std::string_view(russian_name) : kLongMonths[m];
        if (word.size() <= name.size() && platform::win::EqualsNoCase(name.substr(0, word.size()), word, ansi))
            return m;
    }
    return 0;
}

// The SEAdog form leads with the weekday ("Sun 27 Dec 26 10:00"); behind it the text reads as the common form.
// The position after a leading English weekday and its blanks, else 0.
std::size_t AfterWeekday(std::string_view text, platform::win::CodePage ansi)
{
    static constexpr std::string_view kWeekdays[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    std::size_t pos = 0;
    std::string_view word;
    if (!ReadWord(text, pos, word) || word.size() != 3)
        return 0;
    for (const std::string_view day : kWeekdays) {
        if (platform::win::EqualsNoCase(word, day, ansi))
            return pos;
    }
    return 0;
}

// The stored form "07 Dec 26  12:30:00" read at its fixed places, giving what the general reading gives it:
// false for any other text, and for the Russian names. The tosser reads the date of every mail it stores.
bool ReadStoredForm(std::string_view t, int& day, int& month, int& year, int& hour, int& minute, int& second)
{
    const auto digit = [&](std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    const auto letter = [&](std::size_t i) { return (t[i] | 0x20) >= 'a' && (t[i] | 0x20) <= 'z'; };
    const auto two = [&](std::size_t i) { return (t[i] - '0') * 10 + (t[i + 1] - '0'); };
    if (t.size() < 19 || digit(19) || !digit(0) || !digit(1) || t[2] != ' ' || !letter(3) || !letter(4) || !letter(5) ||
        t[6] != ' ' || !digit(7) || !digit(8) || t[9] != ' ' || t[10] != ' ' || !digit(11) || !digit(12) ||
        t[13] != ':' || !digit(14) || !digit(15) || t[16] != ':' || !digit(17) || !digit(18))
        return false;
    month = 0;  // an unknown name reads as January
    for (int m = 0; m < 12; ++m) {
        const std::string_view name = kLongMonths[m];
        if ((t[3] | 0x20) == name[0] && (t[4] | 0x20) == name[1] && (t[5] | 0x20) == name[2]) {
            month = m;
            break;
        }
    }
    day = two(0);
    year = two(7);
    hour = two(11);
    minute = two(14);
    second = two(17);
    return true;
}

}  // namespace

std::string_view EnglishMonthName(int month)
{
    return month >= 0 && month < 12 ? kLongMonths[month] : "";
}

std::string RussianMonthName(int month)
{
    return month >= 0 && month < 12 ? AnsiText(kRussianMonths[month]) : "";
}

std::string FormatFidoDate(std::time_t time)
{
    const platform::win::LocalTime t = platform::win::ToLocalTime(time);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d %s %02d  %02d:%02d:%02d", t.day, kShortMonths[t.month - 1], t.year % 100,
                  t.hour, t.minute, t.second);
    return buf;
}

std::string FormatFtnDate(std::time_t time, bool full_month_name, bool with_time)
{
    const platform::win::LocalTime t = platform::win::ToLocalTime(time);
    const std::string month = MonthName(t.month - 1, full_month_name);
    char buf[80];
    if (with_time)
        std::snprintf(buf, sizeof buf, "%02d %s %02d  %02d:%02d", t.day, month.c_str(), t.year % 100, t.hour, t.minute);
    else
        std::snprintf(buf, sizeof buf, "%02d %s %02d", t.day, month.c_str(), t.year % 100);
    return buf;
}

std::int64_t ParseFtnDate(std::string_view text, bool allow_russian)
{
    const bool russian = allow_russian && UiLanguage() == kLangRussian;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (russian || !ReadStoredForm(text, day, month, year, hour, minute, second)) {
        // "%d %s %d %d:%d:%d" into a zeroed record: fields after the first one missing stay 0.
        const platform::win::CodePage ansi = platform::win::CurrentCodePages().ansi;
        std::string_view month_word;
        std::size_t pos = AfterWeekday(text, ansi);
        if (ReadInt(text, pos, day) && ReadWord(text, pos, month_word) && ReadInt(text, pos, year) &&
            ReadInt(text, pos, hour) && Expect(text, pos, ':') && ReadInt(text, pos, minute) && Expect(text, pos, ':'))
            ReadInt(text, pos, second);
        month = MonthOf(month_word, russian, ansi);
    }
    if (year < 80)
        year += 100;
    else if (year > 1899)
        year -= 1900;
    // The text is a local time: the conversion decides whether daylight saving applies on that date, so a
    // summer date does not come out an hour off.
    platform::win::LocalTime local;
    local.year = 1900 + year;
    local.month = 1 + month;
    local.day = day;
    local.hour = hour;
    local.minute = minute;
    local.second = second;
    return static_cast<std::int64_t>(platform::win::LocalTimeToSeconds(local));
}

std::string LocalizeFtnDate(std::string_view fido_date)
{
    std::string out(fido_date.substr(0, 16));
    if (UiLanguage() != kLangRussian || out.size() < 7 || out[2] != ' ' || out[6] != ' ')
        return out;
    const std::string english = out.substr(3, 3);
    for (int m = 0; m < 12; ++m) {
        if (platform::win::EqualsNoCaseAnsi(std::string_view(kLongMonths[m]).substr(0, 3), english))
            return out.substr(0, 3) + RussianMonthName(m) + out.substr(6);
    }
    return out;
}

std::string FormatDeliveryTime(std::string_view written, std::string_view received)
{
    const std::int64_t from = ParseFtnDate(written, true);
    const std::int64_t to = ParseFtnDate(received, true);
    if (from <= 0 || to <= 0 || to < from)
        return LangText3("Invalid delivery time", "Invalid delivery time", "Неверное время доставки");
    const std::int64_t seconds = to - from;
    const int d = static_cast<int>(seconds / 86400);
    const int h = static_cast<int>(seconds % 86400 / 3600);
    const int m = static_cast<int>(seconds % 3600 / 60);
    if (d == 0 && h == 0 && m == 0)
        return LangText3("Laufzeit = 0", "Delivery time = 0", "Время доставки = 0");
    char buf[120];
    const std::string format = LangText3("Laufzeit: %d t. %d s. %d m.", "Delivery time: %d d. %d h. %d m.",
                                         "Время доставки: %d д. %d ч. %d м.");
    std::snprintf(buf, sizeof buf, format.c_str(), d, h, m);
    return buf;
}

}  // namespace core
