// The tariff engine on an injected clock in UTC: zones, windows, day types and the charge of a call, and the
// call's end as the cost log "costs.blg" holds it, read back by Python's struct module.
#include "mailer/costs/cost_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/costs/cost_lists.h"
#include "core/costs/cost_log.h"
#include "core/lang/ui_language.h"
#include "core/lines/call_clock.h"
#include "core/logs/job_log.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/costs/call_cost_service.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/call_charge.h"
#include "platform/win/code_page.h"
#include "tests/mailer/costs/cost_test_lists.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

std::int64_t g_now = 0;
std::int64_t TestNow()
{
    return g_now;
}

// Seconds since 1970 of a UTC date and time (days from the civil calendar).
std::int64_t Utc(int y, int mo, int d, int h, int mi, int s)
{
    y -= mo <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return (era * 146097 + doe - 719468) * 86400 + h * 3600 + mi * 60 + s;
}

// 2021-06-04 is a Friday, 2021-06-05 a Saturday.
const std::int64_t kFriday = Utc(2021, 6, 4, 0, 0, 0);
const std::int64_t kSaturday = Utc(2021, 6, 5, 0, 0, 0);

class CostEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::SetCallClock(&TestNow);
        g_now = kFriday + 12 * 3600;
    }
    void TearDown() override
    {
        core::SetCallClock(nullptr);
        core::SetCostZoneList({});
        core::SetCostPriceList({});
        core::SetUiLanguage(core::kLangEnglish);
    }

    testsupport::UtcZone m_utc;
};

TEST_F(CostEngine, ZoneOfTheDialledNumber)
{
    const std::string russian_default = platform::win::FromUtf8("ПО УМОЛЧАНИЮ", platform::win::CodePage::Cp1251);
    const std::vector<std::string> prices = {"City\t0.10\t0:00-24:00=90\t0:00-24:00=240\tEUR",
                                             "abroad\t1.20\t0:00-24:00=30\t0:00-24:00=60\tUSD",
                                             "Land\t0.40\t0:00-24:00=60\t0:00-24:00=120\tEUR"};
    struct Case
    {
        const char* name;
        std::vector<std::string> zones;
        const char* number;
        const char* zone;
        const char* rates;
        const char* currency;
    };
    const Case cases[] = {
        {"longest prefix", {"0\tLand", "0049\tAbroad"}, "0049301234", "Abroad", "1.20 0:00-24:00=30", "USD"},
        {"same prefix twice: the first", {"030\tCity", "030\tLand"}, "030123", "City", "0.10 0:00-24:00=90", "EUR"},
        {"default before the prefix", {"Default\tLand", "030\tCity"}, "030123", "City", "0.10 0:00-24:00=90", "EUR"},
        {"default after the prefix", {"030\tCity", "default\tLand"}, "030123", "City", "0.10 0:00-24:00=90", "EUR"},
        {"default for other numbers", {"030\tCity", "DEFAULT\tLand"}, "0221", "Land", "0.40 0:00-24:00=60", "EUR"},
        {"Russian default", {"030\tCity", russian_default + "\tLand"}, "0221", "Land", "0.40 0:00-24:00=60", "EUR"},
        {"no prefix, no default", {"030\tCity"}, "0221", "<unknown>", "", ""},
        {"empty prefix never matches", {"\tCity"}, "0221", "<unknown>", "", ""},
        {"zone without price, default below",
         {"030\tMoon", "Default\tLand"},
         "030",
         "Land",
         "0.40 0:00-24:00=60",
         "EUR"},
        {"zone without price alone", {"030\tMoon"}, "0301", "Moon", "", ""},
        {"ISDN mark and punctuation", {"0049\tAbroad"}, "$+00 49-30/1234", "Abroad", "1.20 0:00-24:00=30", "USD"},
    };
    core::SetCostPriceList(testsupport::CostList(prices));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::SetCostZoneList(testsupport::CostList(c.zones));
        (void)mailer::StartCallCost(c.number);
        EXPECT_EQ(mailer::GetCostZoneName(), c.zone);
        EXPECT_EQ(mailer::GetCostCurrency(), c.currency);
        EXPECT_EQ(mailer::FindTariffZone(), c.rates);
    }
    core::SetUiLanguage(core::kLangRussian);
    core::SetCostZoneList(testsupport::CostList({"030\tCity"}));
    (void)mailer::StartCallCost("0221");
    EXPECT_EQ(mailer::GetCostZoneName(), core::AnsiText("<неизвестная>"));
}

TEST_F(CostEngine, WindowsOfTheDay)
{
    struct Case
    {
        const char* rates;
        int hour;
        int minute;
        int unit;
        float cost;
    };
    const Case cases[] = {
        {"0.12 0:00-8:00=240 8:00-18:00=90 18:00-24:00=240", 7, 59, 240, 0.12f},
        {"0.12 0:00-8:00=240 8:00-18:00=90 18:00-24:00=240", 8, 0, 90, 0.12f},
        {"0.12 0:00-8:00=240 8:00-18:00=90 18:00-24:00=240", 18, 0, 240, 0.12f},
        {"0.12 0:00-8:00=240 8:00-18:00=90 18:00-24:00=240", 23, 59, 240, 0.12f},
        {"0.12 22:00-06:00=300", 23, 0, 0, 0.12f},  // a window cannot span midnight
        {"0.12 22:00-06:00=300", 3, 0, 0, 0.12f},
        {"0.12 22:00-24:00=300 0:00-6:00=360", 23, 30, 300, 0.12f},
        {"0.12 22:00-24:00=300 0:00-6:00=360", 3, 0, 360, 0.12f},
        {"0.12 8:00-18:00=90", 7, 0, 0, 0.12f},
        {"0.12", 12, 0, 0, 0},                                  // no window at all
        {"", 12, 0, 0, 0},                                      // zone without a price line
        {"0.12 0:00-24:00=0 0:00-24:00=60", 12, 0, 60, 0.12f},  // unit 0: no window
        {"0.12 0:00-24:00=-30 0:00-24:00=45", 12, 0, 45, 0.12f},
        {"0.12 0:00-24:00=-30", 12, 0, 0, 0.12f},
        {"0.12 8:00-18:00 0:00-24:00=75", 12, 0, 75, 0.12f},  // four numbers: no window
        {"0.12 abc 0:00-24:00=75", 12, 0, 75, 0.12f},
        {"0,12 0:00-24:00=60", 12, 0, 60, 0.0f},  // read up to the comma
        {"1.5e1 0:00-24:00=60", 12, 0, 60, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rates) + " at " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        g_now = kFriday + c.hour * 3600 + c.minute * 60 + 30;
        float cost = 0;
        EXPECT_EQ(mailer::FindRateUnit(c.rates, cost), c.unit);
        EXPECT_FLOAT_EQ(cost, c.cost);
    }
}

TEST_F(CostEngine, DayTypeFollowsTheDate)
{
    core::SetCostPriceList(testsupport::CostList({"City\t0.10\t0:00-24:00=90\t0:00-24:00=240\tEUR"}));
    core::SetCostZoneList(testsupport::CostList({"Default\tCity"}));
    const struct
    {
        std::int64_t at;
        const char* rates;
    } cases[] = {
        {kFriday + 10 * 3600, "0.10 0:00-24:00=90"},
        {kSaturday + 10 * 3600, "0.10 0:00-24:00=240"},
        {kSaturday + 86400 + 10 * 3600, "0.10 0:00-24:00=240"},     // Sunday
        {kSaturday + 2 * 86400 + 10 * 3600, "0.10 0:00-24:00=90"},  // Monday
    };
    for (const auto& c : cases) {
        g_now = c.at;
        (void)mailer::StartCallCost("0");
        EXPECT_EQ(mailer::FindTariffZone(), c.rates);
    }
}

// One call through the installed service: the flag, the counter with its connect offset and the charge of
// each update as the transfers ask for it.
class CallCharge : public CostEngine
{
protected:
    void SetUp() override
    {
        CostEngine::SetUp();
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nBasePath=" + m_dir.Str() + "\r\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        mailer::InstallCallCostService();
    }
    void TearDown() override
    {
        mailer::CallCharge().ClearCallCost();
        mailer::SetCallChargeService(nullptr);
        CostEngine::TearDown();
    }
    // Connects at the time, then updates at each of the seconds after it; the running charge after each.
    std::vector<double> Call(std::int64_t connect, std::vector<int> seconds, const char* number = "030123")
    {
        g_now = connect;
        mailer::CallCharge().ClearCallCost();
        m_zone = mailer::CallCharge().StartCallCost(number);
        std::vector<double> totals;
        for (const int s : seconds) {
            g_now = connect + s;
            mailer::UpdateCostDisplay();
            totals.push_back(mailer::RunningCharge());
        }
        return totals;
    }
    std::string MailerLog()
    {
        return testsupport::ReadFileText(m_dir / core::GetLogKindInfo(core::kMailerLog)->file_name);
    }

    testsupport::TempDir m_dir;
    std::string m_zone;
};

void ExpectTotals(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5) << "update " << i;
}

TEST_F(CallCharge, UnitsArePaidAtTheirBeginning)
{
    core::SetCostPriceList(testsupport::CostList({"City\t0.12\t0:00-24:00=60\t0:00-24:00=60\tEUR"}));
    core::SetCostZoneList(testsupport::CostList({"Default\tCity"}, 1, 0));
    ExpectTotals(Call(kFriday + 3600, {1, 60, 61, 120, 121}), {0.12, 0.12, 0.24, 0.24, 0.36});
    EXPECT_EQ(m_zone, "City");
    EXPECT_EQ(mailer::MailerProgress().cost.Get(), "(0.36EUR)");
    EXPECT_EQ(mailer::CallCharge().ConnectOffset(), 0);

    // Offset 30: the first update pays the unit begun before the connect, the second unit falls due after 31 s.
    core::SetCostZoneList(testsupport::CostList({"Default\tCity"}, 1, 30));
    ExpectTotals(Call(kFriday + 3600, {1, 30, 31}), {0.12, 0.12, 0.24});
    EXPECT_EQ(mailer::CallCharge().ConnectOffset(), 30);

    // Updates within the same second charge nothing more; a long gap pays every unit begun in it at once.
    ExpectTotals(Call(kFriday + 3600, {0, 5, 5, 400}), {0, 0.12, 0.12, 0.96});
}

TEST_F(CallCharge, OwedSecondsArePaidByTheNextWindow)
{
    core::SetCostPriceList(testsupport::CostList({"City\t0.10\t8:00-18:00=60\t\tEUR"}));
    core::SetCostZoneList(testsupport::CostList({"Default\tCity"}, 1, 0));
    // From 7:59:00 no window: nothing; at 8:00:10 the 70 seconds owed are two units.
    ExpectTotals(Call(kFriday + 7 * 3600 + 59 * 60, {30, 70}), {0, 0.20});
}

TEST_F(CallCharge, FridayMidnightSwitchesToTheWeekendTariff)
{
    core::SetCostPriceList(testsupport::CostList({"City\t0.10\t0:00-24:00=60\t0:00-24:00=10\tEUR"}));
    core::SetCostZoneList(testsupport::CostList({"Default\tCity"}, 1, 0));
    // Connected at Friday 23:59:00: one weekday unit; Saturday 0:00:00 is still paid; from 0:00:01 units of 10 s.
    ExpectTotals(Call(kSaturday - 60, {1, 60, 61, 70, 71}), {0.10, 0.10, 0.20, 0.20, 0.30});
}

TEST_F(CallCharge, BadUnitsChargeNothingAndEnd)
{
    // Units of 0 or below and windows that do not read are no windows: the call is not charged and the update
    // ends at once.
    for (const char* windows : {"0:00-24:00=0", "0:00-24:00=-60", "0:00-24:00", "0:00-24:00=x"}) {
        SCOPED_TRACE(windows);
        core::SetCostPriceList(
            testsupport::CostList({std::string("City\t0.10\t") + windows + "\t" + windows + "\tEUR"}));
        core::SetCostZoneList(testsupport::CostList({"Default\tCity"}, 1, 0));
        ExpectTotals(Call(kFriday + 3600, {1, 100}), {0, 0});
    }
}

// The record of Python's struct module: time, cost, count, system text.
const char* kPythonReader = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert len(data) % 40 == 0, len(data)
for i in range(0, len(data), 40):
    t, cost, one, system = struct.unpack('<ifi28s', data[i:i + 40])
    assert system[19:] == bytes(9), system
    print('%d %.2f %d %s' % (t, cost, one, system.rstrip(b'\0').decode('latin-1')))
)";

TEST_F(CallCharge, TheCallsEndBooksOneRecord)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    core::SetCostPriceList(testsupport::CostList({"City\t0.12\t0:00-24:00=60\t0:00-24:00=60\tEUR"}));
    core::SetCostZoneList(testsupport::CostList({"030\tCity"}, 1, 0));
    const std::int64_t connect = kFriday + 3600;
    (void)Call(connect, {1, 61});
    g_now = connect + 90;
    mailer::LogSessionCost("2:999/2 Boss station of the net");
    // The flag is cleared with the call: a later answered session adds nothing and books nothing.
    mailer::UpdateCostDisplay();
    mailer::LogSessionCost("late");
    // No zone for the number: nothing charged, yet a record of 0.00.
    (void)Call(connect + 100, {1, 61}, "0221");
    EXPECT_EQ(m_zone, "<unknown>");
    g_now = connect + 200;
    mailer::LogSessionCost("2:999/3");

    const auto run = testsupport::RunPeer({"python3", "-c", kPythonReader, m_dir / "costs.blg"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output, std::to_string(connect + 90) + " 0.24 1 2:999/2 Boss statio\n" +
                              std::to_string(connect + 200) + " 0.00 1 2:999/3\n");
    const std::string log = MailerLog();
    EXPECT_NE(log.find("Charged money: 0.24 EUR"), std::string::npos) << log;
    EXPECT_NE(log.find("Charged money: 0.00"), std::string::npos) << log;
    EXPECT_EQ(mailer::MailerProgress().cost.Get(), "");
}

TEST_F(CallCharge, AccountingOffChargesAndBooksNothing)
{
    core::SetCostPriceList(testsupport::CostList({"City\t0.12\t0:00-24:00=60\t0:00-24:00=60\tEUR"}));
    core::SetCostZoneList(testsupport::CostList({"Default\tCity"}, 0, 30));
    mailer::MailerProgress().cost.Set("");
    ExpectTotals(Call(kFriday + 3600, {1, 61}), {0, 0});
    EXPECT_EQ(mailer::MailerProgress().cost.Get(), "");
    EXPECT_EQ(m_zone, "");
    EXPECT_FALSE(mailer::CallCostActive());
    mailer::LogSessionCost("2:999/2");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "costs.blg"));
    EXPECT_EQ(MailerLog().find("Charged money"), std::string::npos);
}

TEST(CostLists, StartUpAddsTheDefaultLineToAnEmptyZoneTable)
{
    testsupport::TempDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    core::LoadCostLists();
    const core::CConfigList zones = core::CostZoneList();
    std::filesystem::current_path(old);
    ASSERT_EQ(zones.GetCount(), 1);
    EXPECT_EQ(zones.GetAt(0), "Default\tBitte \xE4ndern! Change me! " +
                                  platform::win::FromUtf8("Измените!", platform::win::CodePage::Cp1251));
    EXPECT_EQ(zones.INT1, 0);
    core::SetCostZoneList({});
}

}  // namespace
