// The modem and line setup dialogs drawn by the Qt backend off screen, in English, German and Russian: PNG
// files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/lines/line_lists.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/setup/dial_break_dlg.h"
#include "mailer/setup/dial_timeouts_dlg.h"
#include "mailer/setup/income_times_dlg.h"
#include "mailer/setup/isdn_cfg_dlg.h"
#include "mailer/setup/modem_cfg_dlg.h"
#include "mailer/setup/modem_select_dlg.h"
#include "mailer/setup/remote_cfg_dlg.h"
#include "mailer/setup/rings_dlg.h"
#include "platform/ui/testing.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class LineSetupScreens : public testsupport::QtScreenTest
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
        core::CConfigList isdn;
        isdn.AddTail("ISDN");
        isdn.AddTail("X75");
        isdn.INT2 = 1;
        ASSERT_EQ(isdn.SaveList("isdn.cfg", 0), 1);
        core::CConfigList times;
        times.AddTail("22:00\t06:00\t1\t0\t1\t0\t1\t1\t1\t1\t1\t1\t1\t1\t1\t0");
        times.AddTail("08:00\t18:00\t0\t1\t0\t1\t0\t0\t0\t0\t0\t0\t1\t1\t0\t0");
        times.INT3 = 1;
        times.INT4 = 3;
        times.INT5 = 8;
        ASSERT_EQ(times.SaveList("incomet.cfg", 0), 1);
        core::CConfigList dial_break;
        for (const char* line : {"10", "600", "30"})
            dial_break.AddTail(line);
        dial_break.INT1 = 1;
        ASSERT_EQ(dial_break.SaveList("dialbrk.cfg", 0), 1);
        core::LoadLineLists();
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }

    testsupport::TempDir m_dir;
};

TEST_F(LineSetupScreens, EightDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    const auto none = [](ui::Dialog&) {};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        const std::string suffix = std::string("_") + l.name + ".png";
        mailer::CModemCfgDlg modem(0);
        testsupport::ShootDialog(modem, m_dir.Str(), "modem_setup" + suffix, mailer::CModemCfgDlg::kCancel, none);
        mailer::CModemSelectDlg select({"Fast Modem 56k\tSYSTEM\\0000", "ttyUSB0\tSYSTEM\\0001"});
        testsupport::ShootDialog(select, m_dir.Str(), "modem_select" + suffix, mailer::CModemSelectDlg::kCancel, none,
                                 300, 150);
        mailer::CIsdnCfgDlg isdn;
        testsupport::ShootDialog(isdn, m_dir.Str(), "isdn_setup" + suffix, mailer::CIsdnCfgDlg::kCancel, none, 400,
                                 300);
        mailer::CIncomeTimesDlg times;
        testsupport::ShootDialog(
            times, m_dir.Str(), "incoming_times" + suffix, mailer::CIncomeTimesDlg::kCancel,
            [](ui::Dialog& d) { testsupport::SelectItem(d, mailer::CIncomeTimesDlg::kEntries, 0); });
        mailer::CRingsDlg rings;
        testsupport::ShootDialog(rings, m_dir.Str(), "rings" + suffix, mailer::CRingsDlg::kCancel, none, 300, 120);
        mailer::CRemoteCfgDlg remote;
        testsupport::ShootDialog(remote, m_dir.Str(), "remote_setup" + suffix, mailer::CRemoteCfgDlg::kCancel, none,
                                 250, 60);
        mailer::CDialTimeoutsDlg timeouts;
        testsupport::ShootDialog(timeouts, m_dir.Str(), "dial_timeouts" + suffix, mailer::CDialTimeoutsDlg::kCancel,
                                 none, 300, 120);
        mailer::CDialBreakDlg dial_break;
        testsupport::ShootDialog(dial_break, m_dir.Str(), "dial_break" + suffix, mailer::CDialBreakDlg::kCancel, none,
                                 350, 130);
    }
}

}  // namespace
