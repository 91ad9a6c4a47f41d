// The request setup dialogs drawn by the Qt backend off screen, in English, German and Russian: PNG files in the
// build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/freq/request_lists.h"
#include "mailer/freq/setup/ext_freq_cfg_dlg.h"
#include "mailer/freq/setup/magic_cfg_dlg.h"
#include "mailer/freq/setup/req_path_cfg_dlg.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class RequestSetupScreens : public testsupport::QtScreenTest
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
        ASSERT_TRUE(mailer::SaveRequestList(mailer::RequestList::Magics, {"FILES\t/srv/fido/files/allfiles.zip\t\t",
                                                                          "NEWS\t/srv/fido/news/*.TXT\tsecret\t",
                                                                          "NODELIST\t/srv/fido/nodelist/*.Z*\t\t"}));
        ASSERT_TRUE(mailer::SaveRequestList(
            mailer::RequestList::Paths, {"/srv/fido/files\t\t", "/srv/fido/pub/soft\t\t", "/srv/fido/sysop\tkey\t"}));
        m_tool.AddTail("freqtool %f");
        m_tool.AddTail("0");
        ASSERT_EQ(m_tool.SaveList(mailer::kRequestToolFile, 0), 1);  // Cancel reads it back
    }
    void TearDown() override
    {
        (void)mailer::SaveRequestList(mailer::RequestList::Magics, {});
        (void)mailer::SaveRequestList(mailer::RequestList::Paths, {});
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }

    testsupport::TempDir m_dir;
    core::CConfigList m_tool;
};

TEST_F(RequestSetupScreens, ThreeDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        mailer::CMagicCfgDlg magics;
        testsupport::ShootDialog(magics, m_dir.Str(), std::string("request_magics_") + l.name + ".png",
                                 mailer::CMagicCfgDlg::kCancel,
                                 [](ui::Dialog& d) { testsupport::SelectItem(d, mailer::CMagicCfgDlg::kList, 1); });
        mailer::CReqPathCfgDlg paths;
        testsupport::ShootDialog(paths, m_dir.Str(), std::string("request_paths_") + l.name + ".png",
                                 mailer::CReqPathCfgDlg::kCancel,
                                 [](ui::Dialog& d) { testsupport::SelectItem(d, mailer::CReqPathCfgDlg::kList, 2); });
        mailer::CExtFreqCfgDlg tool(m_tool);
        testsupport::ShootDialog(
            tool, m_dir.Str(), std::string("request_tool_") + l.name + ".png", mailer::CExtFreqCfgDlg::kCancel,
            [](ui::Dialog&) {}, 300, 100);
    }
}

}  // namespace
