// The distance, base cost and analysis dialogs drawn by the Qt backend off screen, in English, German and
// Russian: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/config_list.h"
#include "core/costs/cost_lists.h"
#include "core/costs/cost_log.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/costs/cost_analysis_dlg.h"
#include "mailer/costs/cost_base_dlg.h"
#include "mailer/costs/cost_user_dlg.h"
#include "platform/ui/dialog.h"
#include "tests/mailer/costs/cost_test_lists.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class CostDialogScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::WriteFileText(m_dir / "vesk.ini", "[Common]\r\nBasePath=" + m_dir.Str() + "\r\n");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        std::vector<std::uint8_t> log;
        const struct
        {
            std::int32_t time;
            float cost;
            const char* system;
        } records[] = {
            {951904800, 1.50f, "2:999/2"}, {951912000, 0.25f, "2:999/2"},  {951915600, 2.00f, "2:5020/1"},
            {951987600, 0.75f, "2:999/2"}, {1620208800, 3.00f, "2:999/3"},
        };
        for (const auto& r : records) {
            const auto bytes = core::CallCostRecord::Make(r.time, r.cost, r.system).Encode();
            log.insert(log.end(), bytes.begin(), bytes.end());
        }
        testsupport::WriteFileBytes(m_dir / core::kCostLogName, log);
    }
    void TearDown() override
    {
        core::SetCostZoneList({});
        core::SetCostPriceList({});
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }

    // Cancel reads the lists back from their files, which this test has not written: each dialog gets them anew.
    static void SetLists()
    {
        core::SetCostPriceList(testsupport::CostList(
            {"City\t0.10\t0:00-8:00=240 8:00-18:00=90 18:00-24:00=240\t0:00-24:00=240\tEUR\t\t\t\t\t",
             "Abroad\t1.20\t0:00-24:00=30\t0:00-24:00=60\tEUR\t\t\t\t\t",
             "Land\t0.40\t0:00-8:00=120 8:00-18:00=60 18:00-24:00=120\t0:00-24:00=120\tEUR\t\t\t\t\t"},
            0, 0));
        core::SetCostZoneList(testsupport::CostList({"0049\tAbroad", "030\tCity", "Default\tLand"}, 1, 10));
    }

    testsupport::UtcZone m_utc;
    testsupport::TempDir m_dir;
};

TEST_F(CostDialogScreens, ThreeDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        SetLists();
        mailer::CCostUserDlg distances;
        testsupport::ShootDialog(distances, m_dir.Str(), std::string("cost_distances_") + l.name + ".png",
                                 mailer::CCostUserDlg::kCancel,
                                 [](ui::Dialog& d) { testsupport::SelectItem(d, mailer::CCostUserDlg::kList, 1); });
        SetLists();
        mailer::CCostBaseDlg prices;
        testsupport::ShootDialog(prices, m_dir.Str(), std::string("cost_base_") + l.name + ".png",
                                 mailer::CCostBaseDlg::kCancel,
                                 [](ui::Dialog& d) { testsupport::SelectItem(d, mailer::CCostBaseDlg::kList, 0); });
        mailer::CCostAnalysisDlg analysis;
        testsupport::ShootDialog(analysis, m_dir.Str(), std::string("cost_analysis_") + l.name + ".png",
                                 mailer::CCostAnalysisDlg::kExit,
                                 [](ui::Dialog& d) { d.Click(mailer::CCostAnalysisDlg::kShowAll); });
    }
}

}  // namespace
