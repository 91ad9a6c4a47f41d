// The event setup dialog and the script editor drawn by the Qt backend off screen, in English, German and
// Russian: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_list.h"
#include "mailproc/events/events_dlg.h"
#include "mailproc/scripts/script_editor_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/ui/testing.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class EventScreens : public testsupport::QtScreenTest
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
        mailproc::RunEventList().Edit([](core::CConfigList& list) {
            list.RemoveAll();
            list.AddTail("Night poll\t\t\t1\t22:00\t6:00\t5\t10\t3\t2:5020/1\t+7-495-1234567\t\t/home/point/ok.vks\t"
                         "/home/point/failed.vks\t\t1\t1\t1\t1\t1\t0\t0\t\t1\t0\t0\t0\t0\t");
            list.AddTail("Maintenance\t\t\t1\t4:00\t4:30\t0\t0\t0\tSCRIPT\t\t\t/home/point/pack.vks\t\tNight poll ok"
                         "\t1\t1\t1\t1\t1\t1\t1\t\t0\t0\t0\t0\t0\t");
        });
        mailproc::EventManagerFlags().enabled = 1;
        testsupport::WriteFileText(m_dir / "night.vks",
                                   "; the night run\r\nWaitUntil 2\r\nStartMailer 1,2\r\n"
                                   "StartTosser\r\nCheckNodelists\r\nMessage Done for tonight\r\n");
        core::ProfileWriteString(core::ProfileSection::Scripts, "User1", "/home/point/night.vks", false);
        core::ProfileWriteString(core::ProfileSection::Scripts, "Func2", "/home/point/poll.vks", false);
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        mailproc::RunEventList().Edit([](core::CConfigList& list) { list.RemoveAll(); });
        mailproc::EventManagerFlags().enabled = 0;
        if (!m_old.empty())
            (void)chdir(m_old.c_str());
        QtScreenTest::TearDown();
    }
    void Language(int language) { testsupport::UseLanguage(language); }
    void Shoot(ui::Dialog& dialog, const std::string& file, int leave)
    {
        testsupport::ShootDialog(dialog, m_dir.Str(), file, leave, [](ui::Dialog&) {});
    }

    testsupport::TempDir m_dir;
    std::string m_old;
};

TEST_F(EventScreens, DialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        Language(l.language);
        mailproc::CEventsDlg events;
        Shoot(events, std::string("events_") + l.name + ".png", mailproc::CEventsDlg::kSave);
        mailproc::CScriptEditorDlg editor(m_dir / "night.vks");
        Shoot(editor, std::string("script_editor_") + l.name + ".png", mailproc::CScriptEditorDlg::kCancel);
    }
}

}  // namespace
