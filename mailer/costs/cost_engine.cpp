#include "mailer/costs/cost_engine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <ctime>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/costs/cost_lists.h"
#include "core/lang/ui_language.h"
#include "core/lines/call_clock.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr std::size_t kDigitsMax = 299;
constexpr std::size_t kZoneMax = 299;
constexpr std::size_t kCurrencyMax = 31;
constexpr std::size_t kRateTextMax = 1023;

struct EngineState
{
    std::string digits;
    std::string zone;
    std::string currency;
    std::int64_t last_charge = 0;
};

EngineState& State()
{
    static EngineState state;
    return state;
}

std::string Cut(std::string text, std::size_t most)
{
    if (text.size() > most)
        text.resize(most);
    return text;
}

std::string UnknownZone()
{
    return core::LangText2("<unknown>", "<неизвестная>");
}

bool IsDefaultPrefix(std::string_view prefix)
{
    static const std::string russian = pw::FromUtf8("по умолчанию", pw::CodePage::Cp1251);
    return pw::EqualsNoCase(prefix, "default", pw::CodePage::Cp1252) ||
           pw::EqualsNoCase(prefix, russian, pw::CodePage::Cp1251);
}

pw::LocalTime Now()
{
    return pw::ToLocalTime(static_cast<std::time_t>(core::CallClockNow()));
}

// A number as the C library reads "%f" with its decimal point, whatever the locale: up to the first character
// that does not belong to it; 0 when none does.
float ReadCost(std::string_view word)
{
    float value = 0;
    std::size_t at = 0;
    bool negative = false;
    if (at < word.size() && (word[at] == '+' || word[at] == '-')) {
        negative = word[at] == '-';
        ++at;
    }
    const char* first = word.data() + at;
    if (std::from_chars(first, word.data() + word.size(), value).ec != std::errc())
        return 0;
    return negative ? -value : value;
}

std::string Clock(int hour, int minute)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

}  // namespace

int StartCallCost(std::string_view number)
{
    EngineState& s = State();
    s.digits.clear();
    for (const char c : number) {
        if (std::isdigit(static_cast<unsigned char>(c)) && s.digits.size() < kDigitsMax)
            s.digits.push_back(c);
    }
    s.currency.clear();
    s.zone = UnknownZone();
    (void)FindTariffZone();
    return SecondsSinceLastCharge();
}

std::string FindTariffZone()
{
    EngineState& s = State();
    const core::CConfigList zones = core::CostZoneList();
    std::string rates;
    std::size_t best = 0;
    for (const std::string& line : zones) {
        std::string prefix, zone;
        (void)core::GetField(line, 0, prefix);
        (void)core::GetField(line, 1, zone);
        if (rates.empty() && IsDefaultPrefix(prefix)) {
            s.zone = Cut(zone, kZoneMax);
            rates = GetZoneRates(s.zone);
        } else if (prefix.size() > best && s.digits.starts_with(prefix)) {
            best = prefix.size();
            s.zone = Cut(zone, kZoneMax);
            rates = GetZoneRates(s.zone);
        }
    }
    return rates;
}

std::string GetZoneRates(std::string_view zone)
{
    const core::CConfigList prices = core::CostPriceList();
    for (const std::string& line : prices) {
        std::string name;
        (void)core::GetField(line, 0, name);
        if (!pw::EqualsNoCaseAnsi(name, zone))
            continue;
        const int weekday = Now().day_of_week;
        const bool weekend = weekday == 0 || weekday == 6;
        std::string cost, windows, currency;
        (void)core::GetField(line, 1, cost);
        (void)core::GetField(line, weekend ? 3 : 2, windows);
        (void)core::GetField(line, 4, currency);
        State().currency = Cut(currency, kCurrencyMax);
        return Cut(cost + " " + windows, kRateTextMax);
    }
    return {};
}

int FindRateUnit(std::string_view rate_text, float& cost)
{
    const pw::LocalTime local = Now();
    const std::string now = Clock(local.hour, local.minute);
    core::CConfigList words;
    if (words.SplitWords(rate_text) < 2)
        return 0;
    cost = ReadCost(words.GetAt(0));
    for (int i = 1; i < words.GetCount(); ++i) {
        int start_hour = 0, start_minute = 0, end_hour = 0, end_minute = 0, unit = 0;
        const std::string word = words.GetAt(i);
        if (std::sscanf(word.c_str(), "%d:%d-%d:%d=%d", &start_hour, &start_minute, &end_hour, &end_minute, &unit) !=
                5 ||
            unit <= 0)
            continue;
        if (Clock(start_hour, start_minute) <= now && now < Clock(end_hour, end_minute))
            return unit;
    }
    return 0;
}

int SecondsSinceLastCharge()
{
    EngineState& s = State();
    const std::int64_t now = core::CallClockNow();
    const std::int64_t elapsed = std::clamp<std::int64_t>(now - s.last_charge, INT32_MIN, INT32_MAX);
    s.last_charge = now;
    return static_cast<int>(elapsed);
}

double ChargeElapsedTime(std::int32_t& counter)
{
    const int elapsed = SecondsSinceLastCharge();
    if (elapsed == 0)
        return 0;
    std::int64_t left = std::int64_t{counter} - elapsed;
    counter = static_cast<std::int32_t>(std::max<std::int64_t>(left, INT32_MIN));
    float cost = 0;
    const int unit = FindRateUnit(FindTariffZone(), cost);
    if (unit <= 0 || left >= 0)
        return 0;
    // One unit for each time the counter falls below 0: as many as bring it back to 0 or above.
    const std::int64_t units = (-left + unit - 1) / unit;
    left += units * unit;
    counter = static_cast<std::int32_t>(left);
    return static_cast<double>(units) * cost;
}

std::string GetCostZoneName()
{
    return State().zone;
}

std::string GetCostCurrency()
{
    return State().currency;
}

}  // namespace mailer
