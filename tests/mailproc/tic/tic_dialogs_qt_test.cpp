// The file echo setup, the hatch dialog and the TIC editor drawn by the Qt backend off screen, in English, German
// and Russian: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/tic/hatch_dlg.h"
#include "mailproc/tic/tic_cfg_dlg.h"
#include "mailproc/tic/tic_echoes.h"
#include "mailproc/tic/tic_editor_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class TicDialogScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        char cwd[4096];
        m_old = getcwd(cwd, sizeof cwd) ? cwd : ".";
        ASSERT_EQ(chdir(m_dir.Str().c_str()), 0);
        core::CConfigList bosses;
        bosses.AddTail("Fido Station\t2:5020/1");
        bosses.AddTail("Second Boss\t2:5030/2");
        core::SetBossList(bosses);
        core::CConfigList echoes;
        echoes.AddTail("FIDO.NODELIST\t2:5020/1\t" + core::AnsiText("Нодлисты второй зоны") +
                       "\t/srv/fido/nodelist/\t0\t");
        echoes.AddTail("SOFT.LINUX\t2:5020/1\tLinux software\t/srv/fido/soft/linux/\t1\t");
        echoes.AddTail("XOFCFIDO\t2:5030/2\tFidoNet technical\t/srv/fido/xofc/\t0\t");
        ASSERT_TRUE(mailproc::SaveTicEchoes(echoes));
        const std::string outbound = m_dir / "Outbound/2_5020_1";
        fs::create_directories(outbound);
        testsupport::WriteFileText(outbound + "/65F0A1B2.TIC",
                                   "Area SOFT.LINUX\r\nOrigin 2:5020/1.42\r\nFrom 2:5020/1.42\r\nFile TOOL.ZIP\r\n"
                                   "Desc The best tool of the year\r\nCrc 1A2B3C4D\r\nPw SECRET\r\n");
        testsupport::WriteFileText(outbound + "/65F0A1B3.TIC", "Area FIDO.NODELIST\r\nFile NODELIST.Z24\r\n");
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        core::SetBossList({});
        if (!m_old.empty())
            (void)chdir(m_old.c_str());
        QtScreenTest::TearDown();
    }

    void Language(int language) { testsupport::UseLanguage(language); }
    // Shows the dialog, lets the script fill it, saves the PNG and leaves through the button.
    void Shoot(ui::Dialog& dialog, const std::string& file, int leave, const std::function<void(ui::Dialog&)>& fill)
    {
        testsupport::ShootDialog(dialog, m_dir.Str(), file, leave, fill);
    }

    testsupport::TempDir m_dir;
    std::string m_old;
};

TEST_F(TicDialogScreens, ThreeDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        Language(l.language);
        mailproc::CTicCfgDlg setup;
        Shoot(setup, std::string("tic_setup_") + l.name + ".png", mailproc::CTicCfgDlg::kCancel, [](ui::Dialog& d) {
            ui::ListBox(d, mailproc::CTicCfgDlg::kList).SetCurSel(1);
            d.SendNotify(mailproc::CTicCfgDlg::kList, ui::Notify::SelChange);
        });
        mailproc::CHatchDlg hatch;
        Shoot(hatch, std::string("hatch_") + l.name + ".png", mailproc::CHatchDlg::kCancel, [](ui::Dialog& d) {
            d.SetText(mailproc::CHatchDlg::kFile, "/home/point/files/tool.zip");
            ui::ListBox(d, mailproc::CHatchDlg::kEchoes).SetCurSel(1);
            d.SetText(mailproc::CHatchDlg::kDescription, core::AnsiText("Лучшая программа года\r\nThe best tool"));
            d.SetText(mailproc::CHatchDlg::kReplaces, "TOOL-1.ZIP");
            d.SetText(mailproc::CHatchDlg::kMagic, "TOOL");
            d.SetCheck(mailproc::CHatchDlg::kDeleteAfter, 1);
        });
        mailproc::CTicEditorDlg editor(m_dir / "Outbound/2_5020_1");
        Shoot(editor, std::string("tic_editor_") + l.name + ".png", mailproc::CTicEditorDlg::kClose,
              [](ui::Dialog&) {});
    }
}

}  // namespace
