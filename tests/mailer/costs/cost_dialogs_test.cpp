// The distance, base cost and analysis dialogs driven without a screen, and the analysis of a cost log written
// by Python's struct module, in UTC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/catalog/catalog_boxes.h"
#include "core/config/config_list.h"
#include "core/costs/cost_lists.h"
#include "core/dialogs/notices.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/costs/cost_analysis.h"
#include "mailer/costs/cost_analysis_dlg.h"
#include "mailer/costs/cost_base_dlg.h"
#include "mailer/costs/cost_dialog_registration.h"
#include "mailer/costs/cost_user_dlg.h"
#include "mailer/setup/mailer_dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing.h"
#include "tests/mailer/costs/cost_test_lists.h"
#include "tests/support/dialog_script.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// Records of 2000 (one of 2 March between those of 1 March), 2021 and 2030; system texts of up to 19 bytes.
const char* kPythonWriter = R"(
import calendar, struct, sys
def rec(y, mo, d, h, cost, system):
    t = calendar.timegm((y, mo, d, h, 0, 0))
    return struct.pack('<ifi28s', t, cost, 1, system.encode('latin-1'))
data = b''.join([
    rec(2000, 3, 1, 10, 1.50, '2:999/2'),
    rec(2000, 3, 1, 12, 0.25, '2:999/2'),
    rec(2000, 3, 1, 13, 2.00, '2:5020/1'),
    rec(2000, 3, 2, 9, 0.75, '2:999/2'),
    rec(2000, 3, 1, 20, 1.00, '2:999/2'),
    rec(2021, 5, 5, 10, 3.00, '2:999/3'),
    rec(2030, 1, 1, 10, 4.00, '2:999/3'),
])
open(sys.argv[1], 'wb').write(data)
)";

class RecordingNotices : public core::NoticeWindows
{
public:
    void ShowNotice(std::string_view text, int milliseconds) override
    {
        shown.emplace_back(text);
        last_ms = milliseconds;
    }
    int AskTimedQuestion(std::string_view, int answer, int, std::string_view, std::string_view) override
    {
        return answer;
    }
    std::vector<std::string> shown;
    int last_ms = 0;
};

class CostDialogs : public ::testing::Test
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
        core::SetNoticeWindows(&m_notices);
    }
    void TearDown() override
    {
        core::SetNoticeWindows(nullptr);
        ui::testing::Reset();
        core::SetCostZoneList({});
        core::SetCostPriceList({});
        fs::current_path(m_old_dir);
    }
    bool Shown(std::string_view key, std::vector<core::CatalogArg> args = {})
    {
        std::string full_key, text;
        if (!core::BuildMessageText(key, args, full_key, text))
            return false;
        for (const auto& box : ui::testing::BoxLog())
            if (box.text == text)
                return true;
        return false;
    }
    void WriteLog()
    {
        ASSERT_TRUE(testsupport::RequirePeer("python3"));
        const auto run = testsupport::RunPeer({"python3", "-c", kPythonWriter, m_dir / "costs.blg"});
        ASSERT_EQ(run.exit_code, 0) << run.output;
    }

    testsupport::TempDir m_dir;
    fs::path m_old_dir;
    testsupport::UtcZone m_utc;
    RecordingNotices m_notices;
};

TEST_F(CostDialogs, AnalysisOfPeriods)
{
    WriteLog();
    std::vector<core::CallCostRecord> records;
    ASSERT_TRUE(mailer::ReadCostLog(records));
    ASSERT_EQ(records.size(), 7u);
    const std::string closing2 = "\n|  \t=====\t=====\t";
    struct Case
    {
        const char* name;
        const char* begin;
        const char* end;
        bool suppress;
        std::vector<std::string> table;
    };
    const Case cases[] = {
        {"one day: the record of 2 March between those of 1 March leaves one run",
         "01.03.2000",
         "01.03.2000",
         false,
         {"Date\t2:999/2\t2:5020/1\t", "01/03/00\t 2.75\t 2.00\t", "", "  \t=====\t=====\t", "Sum:\t 2.75\t 2.00\t", "",
          "  \t   \t   \t", "Total:\t 4.75\t"}},
        {"the end day is not counted",
         "01.03.2000",
         "02.03.2000",
         false,
         {"Date\t2:999/2\t2:5020/1\t", "01/03/00\t 2.75\t 2.00\t", "", "  \t=====\t=====\t", "Sum:\t 2.75\t 2.00\t", "",
          "  \t   \t   \t", "Total:\t 4.75\t"}},
        {"31 February is 2 March",
         "31.02.2000",
         "31.02.2000",
         false,
         {"Date\t2:999/2\t", "02/03/00\t 0.75\t", "", "  \t=====\t", "Sum:\t 0.75\t", "", "  \t   \t",
          "Total:\t 0.75\t"}},
        {"no record in the period",
         "01.01.2010",
         "01.01.2010",
         false,
         {"Date\t", "", "  \t", "Sum:\t", "", "  \t", "Total:\t 0.00\t"}},
        {"every record, a day split in two runs, empty sums suppressed",
         "",
         "",
         true,
         {"Date\t2:999/2\t2:5020/1\t2:999/3\t", "01/03/00\t 1.75\t 2.00\t\t", "02/03/00\t 0.75\t\t\t",
          "01/03/00\t 1.00\t\t\t", "05/05/21\t\t\t 3.00\t", "01/01/30\t\t\t 4.00\t", "", "  \t=====\t=====\t=====\t",
          "Sum:\t 3.50\t 2.00\t 7.00\t", "", "  \t   \t   \t   \t", "Total:\t12.50\t"}},
        {"from 2021 on, sums of 0 shown",
         "01.01.2021",
         "31.12.2037",
         false,
         {"Date\t2:999/3\t", "05/05/21\t 3.00\t", "01/01/30\t 4.00\t", "", "  \t=====\t", "Sum:\t 7.00\t", "",
          "  \t   \t", "Total:\t 7.00\t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto period = mailer::MakeCostPeriod(c.begin, c.end);
        ASSERT_TRUE(period);
        EXPECT_EQ(mailer::AnalyseCosts(records, *period, c.suppress).table_text, c.table);
    }
    for (const char* wrong : {"32.01.2000", "01.13.2000", "01.01.1969", "01.01.2038", "1.1", "today"}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(mailer::MakeCostPeriod(wrong, ""));
        EXPECT_FALSE(mailer::MakeCostPeriod("", wrong));
    }
    EXPECT_FALSE(mailer::MakeCostPeriod("02.03.2000", "01.03.2000"));  // the begin after the end
    EXPECT_EQ(mailer::ParseCostDate("0.3.2000"), mailer::ParseCostDate("29.2.2000"));
}

TEST_F(CostDialogs, ExportIsOemCellsOfFifteenWithCrLf)
{
    const std::vector<std::string> table = {"Date\t2:999/2\t", "01/03/00\t 2.75\t", "", "A system of twenty c\t x \t"};
    EXPECT_EQ(mailer::CostExportText(table), "Date           2:999/2        \r\n"
                                             "01/03/00       2.75           \r\n"
                                             "\r\n"
                                             "A system of twenty cx              \r\n");
}

TEST_F(CostDialogs, AnalysisWindowShowsWritesSavesAndClears)
{
    using D = mailer::CCostAnalysisDlg;
    {
        D dialog;
        EXPECT_EQ(testsupport::RunScripted(dialog,
                                           [&](ui::Dialog& d) {
                                               d.Click(D::kShowAll);
                                               EXPECT_TRUE(Shown("W_NOCLAV"));
                                               d.Click(D::kExit);
                                           }),
                  D::kExit);
    }
    WriteLog();
    const std::string export_path = m_dir / "costs.txt";
    D dialog;
    std::vector<std::string> table;
    EXPECT_EQ(testsupport::RunScripted(dialog,
                                       [&](ui::Dialog& d) {
                                           d.SetText(D::kBegin, "02.03.2000");
                                           d.SetText(D::kEnd, "01.03.2000");
                                           d.Click(D::kShowInterval);
                                           EXPECT_TRUE(Shown("E_WRDAAGBE"));
                                           // A begin alone is that one day.
                                           d.SetText(D::kEnd, "");
                                           d.Click(D::kShowInterval);
                                           EXPECT_EQ(d.Text(D::kEnd), "02.03.2000");
                                           ui::ListView view(d, D::kTable);
                                           ASSERT_EQ(view.ColumnCount(), 2);
                                           EXPECT_EQ(view.ColumnTitle(1), "2:999/2");
                                           EXPECT_EQ(view.ColumnWidth(0), 60);
                                           EXPECT_EQ(view.ColumnWidth(1), 80);
                                           ASSERT_EQ(view.Count(), 5);
                                           EXPECT_EQ(view.ItemText(0, 0), "02/03/00");
                                           EXPECT_EQ(view.ItemText(0, 1), " 0.75");
                                           EXPECT_EQ(view.ItemText(4, 0), "Total:");
                                           // Display All has no upper bound: 2021 and 2030 are there.
                                           d.Click(D::kShowAll);
                                           EXPECT_EQ(view.ColumnCount(), 4);
                                           EXPECT_EQ(view.ItemText(4, 0), "01/01/30");
                                           EXPECT_EQ(view.ItemText(4, 3), " 4.00");
                                           table = dialog.TableText();
                                           ui::testing::QueueFileAnswer(export_path);
                                           d.Click(D::kWriteFile);
                                           d.SetText(D::kBegin, "01.03.2000");
                                           d.SetText(D::kEnd, "01.03.2000");
                                           d.Click(D::kSaveDefault);
                                           ui::testing::QueueBoxAnswer(ui::kIdNo);
                                           d.Click(D::kClearLog);
                                           EXPECT_TRUE(fs::exists(m_dir / "costs.blg"));
                                           ui::testing::QueueBoxAnswer(ui::kIdYes);
                                           d.Click(D::kClearLog);
                                           EXPECT_FALSE(fs::exists(m_dir / "costs.blg"));
                                           d.Click(D::kExit);
                                       }),
              D::kExit);
    EXPECT_TRUE(Shown("DN_RCCIFO"));
    ASSERT_EQ(table.size(), 12u);
    EXPECT_EQ(testsupport::ReadFileText(export_path), mailer::CostExportText(table));
    EXPECT_EQ(m_notices.shown, (std::vector<std::string>{"Saved", "Cleared"}));
    EXPECT_EQ(m_notices.last_ms, 400);
    core::CConfigList dates;
    ASSERT_EQ(dates.LoadList(mailer::kCostDateDefaultsFile, 0), 1);
    EXPECT_EQ(dates.Items(), (std::vector<std::string>{"01.03.2000", "01.03.2000"}));

    // Opened again, the saved dates are there; nothing is analysed until asked.
    D again;
    EXPECT_EQ(testsupport::RunScripted(again,
                                       [&](ui::Dialog& d) {
                                           EXPECT_EQ(d.Text(D::kBegin), "01.03.2000");
                                           EXPECT_EQ(d.Text(D::kEnd), "01.03.2000");
                                           EXPECT_EQ(ui::ListView(d, D::kTable).Count(), 0);
                                           d.Click(D::kExit);
                                       }),
              D::kExit);
}

TEST_F(CostDialogs, DistancesSortEditRefuseAZoneWithoutPriceAndSave)
{
    using D = mailer::CCostUserDlg;
    core::SetCostPriceList(testsupport::CostList({"City\t0.10\t0:00-24:00=90\t0:00-24:00=240\tEUR\t\t\t\t\t",
                                                  "Abroad\t1.20\t0:00-24:00=30\t0:00-24:00=60\tEUR\t\t\t\t\t"}));
    core::SetCostZoneList(testsupport::CostList({"030\tCity", "0049\tabroad", "Default\tCity"}, 0, 10));
    D dialog;
    EXPECT_EQ(testsupport::RunScripted(
                  dialog,
                  [&](ui::Dialog& d) {
                      EXPECT_EQ(testsupport::ListItems(d, D::kList),
                                (std::vector<std::string>{"0049\tabroad", "030\tCity", "Default\tCity"}));
                      EXPECT_EQ(d.Text(D::kNumber), "0049");
                      ui::ComboBox zones(d, D::kZone);
                      ASSERT_EQ(zones.Count(), 2);
                      EXPECT_EQ(zones.Text(zones.CurSel()), "Abroad");
                      EXPECT_EQ(d.Text(D::kOffset), "10");
                      EXPECT_EQ(d.GetCheck(D::kEnable), 0);
                      d.Click(D::kDelete);
                      EXPECT_TRUE(Shown("W_DNDEZ"));
                      // Saving refuses the zone written in other case than its price.
                      d.Click(D::kSave);
                      EXPECT_TRUE(Shown("E_CANFDEF", {std::string("abroad")}));
                      d.Click(D::kSet);  // the combo's "Abroad" replaces it
                      testsupport::SelectItem(d, D::kList, 1);
                      EXPECT_EQ(zones.Text(zones.CurSel()), "City");
                      d.SetText(D::kNumber, "0221");
                      zones.SetCurSel(-1);
                      d.Click(D::kAdd);  // no zone: an empty line
                      ui::testing::ClearBoxLog();
                      d.Click(D::kSave);
                      EXPECT_TRUE(Shown("E_CANFDEF", {std::string()}));
                      d.Click(D::kDelete);
                      d.Click(D::kEnable);  // at once in memory
                      EXPECT_EQ(core::CostZoneList().INT1, 1);
                      d.SetText(D::kOffset, "45");
                      d.Click(D::kSave);
                  }),
              D::kSave);
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList(core::kCostZoneFile, 0), 1);
    EXPECT_EQ(saved.Items(), (std::vector<std::string>{"0049\tAbroad", "030\tCity", "Default\tCity"}));
    EXPECT_EQ(saved.INT1, 1);
    EXPECT_EQ(saved.INT3, 45);
    EXPECT_EQ(core::CostZoneList().Items(), saved.Items());

    // Cancel takes back what the dialog changed, the switch included.
    D again;
    EXPECT_EQ(testsupport::RunScripted(again,
                                       [&](ui::Dialog& d) {
                                           d.Click(D::kEnable);
                                           d.Click(D::kDelete);
                                           testsupport::SelectItem(d, D::kList, 2);
                                           d.Click(D::kDelete);
                                           EXPECT_EQ(core::CostZoneList().GetCount(), 2);
                                           d.Click(D::kCancel);
                                       }),
              D::kCancel);
    EXPECT_EQ(core::CostZoneList().Items(), saved.Items());
    EXPECT_EQ(core::CostZoneList().INT1, 1);
}

TEST_F(CostDialogs, BaseCostsFromTheDistancesGainExactlyFiveEmptyFields)
{
    using U = mailer::CCostUserDlg;
    using B = mailer::CCostBaseDlg;
    core::SetCostPriceList(testsupport::CostList({"City\t0.10\t0:00-24:00=90\t0:00-24:00=240\tEUR"}));
    core::SetCostZoneList(testsupport::CostList({"Default\tCity"}));
    const auto add_night = [](ui::Dialog& d) {
        EXPECT_EQ(d.Text(B::kName), "City");
        EXPECT_EQ(d.Text(B::kNormal), "0:00-24:00=90");
        d.SetText(B::kName, "  Night ");
        d.SetText(B::kCost, " 0.05");
        d.SetText(B::kNormal, "0:00-8:00=600 ");
        d.SetText(B::kWeekend, "0:00-24:00=600");
        d.SetText(B::kCurrency, "EUR");
        d.Click(B::kAdd);
        d.Click(B::kSave);
    };
    U dialog;
    EXPECT_EQ(testsupport::RunScripted(dialog,
                                       [&](ui::Dialog& d) {
                                           ui::testing::ExpectDialog(B::kDialogKey, add_night);
                                           d.Click(U::kBaseCosts);
                                           ui::ComboBox zones(d, U::kZone);
                                           ASSERT_EQ(zones.Count(), 2);
                                           EXPECT_EQ(zones.Text(1), "Night");
                                           EXPECT_EQ(zones.Text(zones.CurSel()), "City");
                                           d.Click(U::kCancel);
                                       }),
              U::kCancel);
    const std::vector<std::string> want = {"City\t0.10\t0:00-24:00=90\t0:00-24:00=240\tEUR\t\t\t\t\t",
                                           "Night\t0.05\t0:00-8:00=600\t0:00-24:00=600\tEUR\t\t\t\t\t"};
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList(core::kCostPriceFile, 0), 1);
    EXPECT_EQ(saved.Items(), want);
    // Saved again, still five.
    B base;
    EXPECT_EQ(testsupport::RunScripted(base, [](ui::Dialog& d) { d.Click(B::kSave); }), B::kSave);
    ASSERT_EQ(saved.LoadList(core::kCostPriceFile, 0), 1);
    EXPECT_EQ(saved.Items(), want);
    EXPECT_EQ(core::CostPriceList().Items(), want);

    // Delete and Cancel: the file's lines come back.
    B cancelled;
    EXPECT_EQ(testsupport::RunScripted(cancelled,
                                       [](ui::Dialog& d) {
                                           d.Click(B::kDelete);
                                           d.Click(B::kCancel);
                                       }),
              B::kCancel);
    EXPECT_EQ(core::CostPriceList().Items(), want);
}

TEST_F(CostDialogs, TheMenusOpenBothDialogs)
{
    mailer::RegisterCostDialogs();
    ui::testing::ExpectDialog(mailer::CCostUserDlg::kDialogKey, [](ui::Dialog& d) { d.Click(2); });
    EXPECT_EQ(mailer::MailerDialogs().Run(mailer::kCostUsers, {}), 2);
    ui::testing::ExpectDialog(mailer::CCostAnalysisDlg::kDialogKey, [](ui::Dialog& d) { d.Click(2); });
    EXPECT_EQ(mailer::MailerDialogs().Run(mailer::kCostAnalysis, {}), 2);
    EXPECT_TRUE(mailer::MailerDialogs().Offers(mailer::kCostUsers));
}

}  // namespace
