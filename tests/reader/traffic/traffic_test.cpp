// The area traffic view: the table built from "traffic.log" (columns, days, sums, skipped lines) in a zone east
// of UTC so that local days show, and the dialog without a screen with its message and "Clear Statistics".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/catalog/catalog_boxes.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/traffic/traffic_dlg.h"
#include "reader/traffic/traffic_table.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using D = reader::CTrafficDlg;
using Cells = std::vector<std::string>;

// Three hours east of UTC while it lives (no summer time), as it was afterwards.
class EastZone
{
public:
    EastZone()
    {
        if (const char* tz = std::getenv("TZ"))
            m_old = tz;
        setenv("TZ", "XYZ-3", 1);
        tzset();
    }
    ~EastZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    EastZone(const EastZone&) = delete;
    EastZone& operator=(const EastZone&) = delete;

private:
    std::optional<std::string> m_old;
};

// A line as the tosser and the scanner write it.
std::string Line(const char* direction, long long utc, const std::string& tag, int count)
{
    char head[40];
    std::snprintf(head, sizeof head, "%s %llx ", direction, utc);
    return head + tag + " " + std::to_string(count) + "\n";
}

// 2026-12-07 10:00 UTC, and 20:00 UTC, which is 23:00 local; 21:30 UTC is already the 8th here.
constexpr long long kMorning = 1796637600;
constexpr long long kEvening = kMorning + 10 * 3600;
constexpr long long kLate = kMorning + 11 * 3600 + 1800;
constexpr long long kDay = 86400;

TEST(TrafficTable, SumsPerLocalDayAndAreaInFileOrder)
{
    EastZone zone;
    const std::string log = "; written by hand\n" + Line("I", kMorning, "ECHO.A", 5) +
                            Line("E", kEvening, "ECHO.A", 2) + Line("E", kMorning, "ECHO.B", 3) +
                            Line("I", kMorning, "echo.a", 1) + Line("I", kLate, "ECHO.A", 4) +  // the next local day
                            Line("I", kLate + kDay, "ECHO.B", 7) + Line("I", kMorning, "ECHO.A", 1) +  // the 7th again
                            "I 1ade3f40 BROKEN\n"                                                      // three fields
                            "I zz ECHO.A 9\n"                                                          // no time
                            "I 7fffffffffffffff ECHO.A 9\n"  // a time the system cannot make a day of
                            "; I 1ade3f40 COMMENT 9\n";
    const reader::TrafficTable t = reader::BuildTrafficTable(log);
    // Sorted byte by byte: upper case before lower case, and tags differing in case stay apart.
    EXPECT_EQ(t.tags, (Cells{"ECHO.A", "ECHO.B", "echo.a"}));
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0].date, "07/12/26");
    EXPECT_EQ(t.rows[0].cells, (Cells{"5 ( 2 )", "0 ( 3 )", "1"}));  // outgoing only: 0 and the outgoing count
    EXPECT_EQ(t.rows[1].date, "08/12/26");
    EXPECT_EQ(t.rows[1].cells, (Cells{"4", "0", "0"}));  // no traffic that day: 0
    EXPECT_EQ(t.rows[2].date, "09/12/26");
    EXPECT_EQ(t.rows[2].cells, (Cells{"0", "7", "0"}));
    EXPECT_EQ(t.rows[3].date, "07/12/26");  // a day that comes again later gets a row of its own
    EXPECT_EQ(t.rows[3].cells, (Cells{"1", "0", "0"}));
}

TEST(TrafficTable, LinesAreReadAsTheWriterWritesThem)
{
    const struct
    {
        const char* line;
        bool parsed;
        bool incoming;
        long long time;
        const char* tag;
        long long count;
    } cases[] = {
        {"I 6a3b1c20 RU.FIDO 12", true, true, 0x6a3b1c20, "RU.FIDO", 12},
        {"E 6a3b1c20 RU.FIDO 12\r", true, false, 0x6a3b1c20, "RU.FIDO", 12},  // CR LF line ends
        {"X 6A3B1C20   RU.FIDO\t3", true, false, 0x6a3b1c20, "RU.FIDO", 3},   // any other direction goes out
        {"I 0x10 A 1 trailing", true, true, 16, "A", 1},
        {"I 10 A 7x", true, true, 16, "A", 7},  // the number as a scanner takes it
        {"I 10 A", false, false, 0, "", 0},
        {"I 10 A x", false, false, 0, "", 0},
        {"I 10 A 99999999999", false, false, 0, "", 0},  // beyond an int
        {"I 10000000000000000 A 1", false, false, 0, "", 0},
        {";I 10 A 1", false, false, 0, "", 0},
        {"", false, false, 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        reader::TrafficLine l;
        ASSERT_EQ(reader::ParseTrafficLine(c.line, l), c.parsed);
        if (!c.parsed)
            continue;
        EXPECT_EQ(l.incoming, c.incoming);
        EXPECT_EQ(l.time, c.time);
        EXPECT_EQ(l.tag, c.tag);
        EXPECT_EQ(l.count, c.count);
    }
    // Tags past 99 characters are cut (and then count as the cut tag).
    reader::TrafficLine l;
    ASSERT_TRUE(reader::ParseTrafficLine("I 10 " + std::string(150, 'T') + " 1", l));
    EXPECT_EQ(l.tag, std::string(99, 'T'));
}

TEST(TrafficTable, MoreTagsThanTheOldColumnLimitGetColumnsOfTheirOwn)
{
    EastZone zone;
    std::string log;
    for (int i = 0; i < 6000; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "AREA.%05d", i);
        log += Line(i % 2 ? "E" : "I", kMorning, tag, i);
    }
    const reader::TrafficTable t = reader::BuildTrafficTable(log);
    ASSERT_EQ(t.tags.size(), 6000u);
    ASSERT_EQ(t.rows.size(), 1u);
    ASSERT_EQ(t.rows[0].cells.size(), 6000u);
    EXPECT_EQ(t.rows[0].cells[5998], "5998");
    EXPECT_EQ(t.rows[0].cells[5999], "0 ( 5999 )");
}

class TrafficDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nBasePath=" + m_dir.Str() + "\r\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        m_old_dir = fs::current_path();
        fs::current_path(m_dir.Path());
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        reader::RegisterTrafficDialog();
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui::testing::Failures().empty()) << ui::testing::Failures().front();
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
        reader::PreferenceDialogs().Register(reader::kAreaTraffic, nullptr);
        ui::testing::Reset();
        fs::current_path(m_old_dir);
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }
    static std::string Text(const char* key)
    {
        std::string full_key, text;
        EXPECT_TRUE(core::BuildMessageText(key, {}, full_key, text));
        return text;
    }

    testsupport::TempDir m_dir;
    fs::path m_old_dir;
    EastZone m_zone;
};

TEST_F(TrafficDialog, ShowsTheTableAndClearsTheLogOnlyWhenAskedYes)
{
    testsupport::WriteFileText(m_dir / "traffic.log",
                               Line("I", kMorning, "ECHO.A", 5) + Line("E", kMorning, "ECHO.A", 2));
    for (const int answer : {ui::kIdNo, ui::kIdYes}) {
        SCOPED_TRACE(answer);
        ui::testing::ExpectDialog(D::kDialogKey, [&](ui::Dialog& d) {
            ui::ListView list(d, D::kList);
            ASSERT_EQ(list.ColumnCount(), 2);
            EXPECT_EQ(list.ColumnTitle(0), "Datum");
            EXPECT_EQ(list.ColumnWidth(0), D::kDateWidth);
            EXPECT_EQ(list.ColumnTitle(1), "ECHO.A");
            EXPECT_EQ(list.ColumnWidth(1), D::kTagWidth);
            ASSERT_EQ(list.Count(), 1);
            EXPECT_EQ(list.ItemText(0, 0), "07/12/26");
            EXPECT_EQ(list.ItemText(0, 1), "5 ( 2 )");
            ui::testing::QueueBoxAnswer(answer);
            d.Click(D::kClear);
            if (answer == ui::kIdNo)
                d.Click(D::kOk);
        });
        EXPECT_EQ(reader::PreferenceDialogs().Run(reader::kAreaTraffic),
                  answer == ui::kIdNo ? ui::kIdOk : ui::kIdCancel);
        EXPECT_EQ(Boxes(), Cells{Text("DN_REALCSTD")});
        ui::testing::ClearBoxLog();
        EXPECT_EQ(fs::exists(m_dir / "traffic.log"), answer == ui::kIdNo);
    }
    // OK kept the window's place under its key.
    EXPECT_NE(testsupport::ReadFileText(m_dir / "vesk.ini").find("IDD_TRAFFIC="), std::string::npos);
}

TEST_F(TrafficDialog, NoLogOrAOneByteLogSaysSoAndShowsNothing)
{
    for (const char* content : {static_cast<const char*>(nullptr), "\n"}) {
        SCOPED_TRACE(content ? "one byte" : "no file");
        if (content)
            testsupport::WriteFileText(m_dir / "traffic.log", content);
        ui::testing::ExpectDialog(D::kDialogKey, [](ui::Dialog& d) {
            EXPECT_EQ(ui::ListView(d, D::kList).ColumnCount(), 0);
            EXPECT_EQ(ui::ListView(d, D::kList).Count(), 0);
            d.Click(D::kOk);
        });
        EXPECT_EQ(reader::PreferenceDialogs().Run(reader::kAreaTraffic), ui::kIdOk);
        EXPECT_EQ(Boxes(), Cells{Text("W_NOTRAFDATA")});
        ui::testing::ClearBoxLog();
    }
}

}  // namespace
