// FidoNet date texts under several time zones; expected times are computed here from the calendar.
#include "core/lang/fido_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian), independent of the C library.
std::int64_t DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

std::int64_t Utc(int y, int mo, int d, int h, int mi, int s)
{
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

class ZoneTest : public ::testing::Test
{
protected:
    void SetZone(const char* tz)
    {
        setenv("TZ", tz, 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        core::SetUiLanguage(core::kLangEnglish);
        platform::win::SetCodePages(platform::win::DefaultCodePages());
    }
    void SetUp() override
    {
        if (const char* tz = std::getenv("TZ"))
            m_old = tz;
    }
    std::optional<std::string> m_old;
};

}  // namespace

TEST_F(ZoneTest, ParseAndFormatInEachZone)
{
    // Offsets east of UTC in December and in July, daylight saving included.
    struct Zone
    {
        const char* tz;
        int december_s;
        int july_s;
    };
    const Zone zones[] = {{"UTC0", 0, 0},
                          {"MSK-3", 3 * 3600, 3 * 3600},
                          {"EST5EDT,M3.2.0,M11.1.0", -5 * 3600, -4 * 3600},
                          {"CET-1CEST,M3.5.0,M10.5.0/3", 3600, 2 * 3600},
                          {"NZST-12NZDT,M9.5.0,M4.1.0/3", 13 * 3600, 12 * 3600}};
    for (const auto& z : zones) {
        SCOPED_TRACE(z.tz);
        SetZone(z.tz);
        const std::int64_t december = core::ParseFtnDate("07 Dec 26  12:30:00", false);
        EXPECT_EQ(december, Utc(2026, 12, 7, 12, 30, 0) - z.december_s);
        const std::int64_t july = core::ParseFtnDate("15 Jul 26  08:00:05", false);
        EXPECT_EQ(july, Utc(2026, 7, 15, 8, 0, 5) - z.july_s);
        EXPECT_EQ(core::ParseFtnDate("07 Dec 1999  12:30:00", false), Utc(1999, 12, 7, 12, 30, 0) - z.december_s);
        EXPECT_EQ(core::ParseFtnDate("01 Dec 80  00:00:00", false), Utc(1980, 12, 1, 0, 0, 0) - z.december_s);
        EXPECT_EQ(core::ParseFtnDate("01 Dec 79  00:00:00", false), Utc(2079, 12, 1, 0, 0, 0) - z.december_s);
        // Written back, both seasons give their texts again.
        EXPECT_EQ(core::FormatFidoDate(static_cast<std::time_t>(december)), "07 Dec 26  12:30:00");
        EXPECT_EQ(core::FormatFidoDate(static_cast<std::time_t>(july)), "15 Jul 26  08:00:05");
        EXPECT_EQ(core::FormatFtnDate(static_cast<std::time_t>(december), false, true), "07 dec 26  12:30");
        EXPECT_EQ(core::FormatFtnDate(static_cast<std::time_t>(july), true, false), "15 july 26");
    }
}

TEST_F(ZoneTest, MonthNamesUnknownAndPartial)
{
    SetZone("UTC0");
    struct Case
    {
        const char* text;
        std::int64_t want;
    };
    const Case cases[] = {
        {"07 Dec 26  12:30:00", Utc(2026, 12, 7, 12, 30, 0)},
        {"07 DECEMBER 26  12:30:00", Utc(2026, 12, 7, 12, 30, 0)},   // any case, full name
        {"07 Xyz 26  12:30:00", Utc(2026, 1, 7, 12, 30, 0)},         // unknown month: January
        {"07 dEC 26  12:30:00 +0300", Utc(2026, 12, 7, 12, 30, 0)},  // what follows the seconds is not read
        {"07 Dec 26  12:30:017", Utc(2026, 12, 7, 12, 30, 17)},      // a longer number is read whole
        {"07 Dec 26 12:30:00", Utc(2026, 12, 7, 12, 30, 0)},         // one blank
        {"31 Feb 26  25:61:99", Utc(2026, 3, 4, 2, 2, 39)},          // fields out of range carry over
        {"07 Decembers 26  12:30:00", Utc(2026, 1, 7, 12, 30, 0)},   // longer than any name
        {"07 Ma 26  00:00:00", Utc(2026, 3, 7, 0, 0, 0)},            // first name that begins so: March
        {"07 Dec 26", Utc(2026, 12, 7, 0, 0, 0)},                    // no time
        {"07 Dec 26  12:30", Utc(2026, 12, 7, 12, 30, 0)},
        {"Sun 27 Dec 26 10:00", Utc(2026, 12, 27, 10, 0, 0)},  // the SEAdog form: weekday first, no seconds
        {"Mon  7 Dec 26 09:05", Utc(2026, 12, 7, 9, 5, 0)},
        {"SAT 27 Dec 26 10:00", Utc(2026, 12, 27, 10, 0, 0)},
        {"Xyz 27 Dec 26 10:00", Utc(1999, 12, 31, 0, 0, 0)},  // no weekday: nothing reads, day 0 of 2000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(core::ParseFtnDate(c.text, false), c.want);
    }
    // A long word from outside input is cut, never overflowing anything.
    EXPECT_EQ(core::ParseFtnDate("07 " + std::string(5000, 'd') + " 26  12:30:00", false), Utc(2026, 1, 7, 12, 30, 0));
}

TEST_F(ZoneTest, RussianMonthsAndLocalising)
{
    SetZone("MSK-3");
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const std::time_t t = static_cast<std::time_t>(Utc(2026, 12, 7, 9, 30, 0));  // 12:30 in Moscow
    core::SetUiLanguage(core::kLangRussian);
    EXPECT_EQ(core::FormatFtnDate(t, false, false), "07 " + core::AnsiText("дек") + " 26");
    EXPECT_EQ(core::FormatFtnDate(t, true, true), "07 " + core::AnsiText("декабpя") + " 26  12:30");
    EXPECT_EQ(core::LocalizeFtnDate("07 Dec 26  12:30:00"), "07 " + core::AnsiText("декабpя") + " 26  12:30");
    EXPECT_EQ(core::ParseFtnDate("07 " + core::AnsiText("ДЕКАБPЯ") + " 26  12:30:00", true),
              Utc(2026, 12, 7, 9, 30, 0));
    EXPECT_EQ(core::ParseFtnDate("07 " + core::AnsiText("дек") + " 26  12:30:00", false), Utc(2026, 1, 7, 9, 30, 0));
    core::SetUiLanguage(core::kLangEnglish);
    EXPECT_EQ(core::LocalizeFtnDate("07 Dec 26  12:30:00"), "07 Dec 26  12:30");
    EXPECT_EQ(core::ParseFtnDate("07 " + core::AnsiText("дек") + " 26  12:30:00", true), Utc(2026, 1, 7, 9, 30, 0));
}

TEST_F(ZoneTest, DeliveryTime)
{
    SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case
    {
        int language;
        const char* written;
        const char* received;
        std::string want;
    };
    const Case cases[] = {
        {core::kLangEnglish, "07 Dec 26  12:30:00", "08 Dec 26  14:45:10", "Delivery time: 1 d. 2 h. 15 m."},
        {core::kLangGerman, "07 Dec 26  12:30:00", "08 Dec 26  14:45:10", "Laufzeit: 1 t. 2 s. 15 m."},
        {core::kLangEnglish, "07 Dec 26  12:30:00", "07 Dec 26  12:30:59", "Delivery time = 0"},
        {core::kLangGerman, "07 Dec 26  12:30:00", "07 Dec 26  12:30:00", "Laufzeit = 0"},
        {core::kLangEnglish, "08 Dec 26  12:30:00", "07 Dec 26  12:30:00", "Invalid delivery time"},
        {core::kLangGerman, "08 Dec 26  12:30:00", "07 Dec 26  12:30:00", "Invalid delivery time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        core::SetUiLanguage(c.language);
        EXPECT_EQ(core::FormatDeliveryTime(c.written, c.received), c.want);
    }
}
