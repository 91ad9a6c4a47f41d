// The echo list dialog and the areafix dialog drawn by the Qt backend off screen, in English, German and Russian,
// over a message base with linked areas: PNG files in the build's "screenshots" folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/config_list.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/areafix/areafix_netmail_dlg.h"
#include "mailproc/areafix/echo_filelist_dlg.h"
#include "platform/ui/list_box.h"
#include "platform/win/code_page.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class AreafixDialogScreens : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        MsgBaseTest::SetUp();
        if (HasFatalFailure())
            return;
        testsupport::PrepareQtScreen();
        ASSERT_TRUE(testsupport::QtScreenStarted());
        const std::string util = m_dir / "Util";
        fs::create_directories(util);
        core::ProfileWriteString(core::ProfileSection::Common, "UtilPath", util, false);
        core::LoadBasePaths(m_dir.Str());
        ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
        ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
        core::CConfigList bosses;
        bosses.AddTail("Fido Station\t2:5020/1\t\t\t2:5020/1.42\t\t\tboss.lst\t\t\t\t\tAreaFix\tSECRET\t1");
        bosses.AddTail("Second Boss\t2:5030/2\t\t\t2:5030/2.7\t\t\tnone.lst");
        bosses.AddTail("Third Boss\t2:5040/3");
        core::SetBossList(bosses);
        std::string list = "FIDO.NODELIST,\"Nodelists of zone 2\"\r\nSU.GENERAL General talk\r\n"
                           "RU.LINUX " +
                           platform::win::AnsiToOem(core::AnsiText("Линукс по-русски")) + "\r\n";
        for (int i = 0; i < 30; ++i)
            list += "AREA." + std::to_string(i) + " Area number " + std::to_string(i) + "\r\n";
        testsupport::WriteFileText(util + "/boss.lst", list);
        Link("FIDO.NODELIST", "2:5020/1", "Nodelists of zone 2");
        Link("SU.GENERAL", "2:5030/2", "General talk");
        Link("RU.LINUX", "2:5020/1", core::AnsiText("Линукс по-русски"));
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        core::SetBossList({});
        testsupport::ClearQtScreen();
        MsgBaseTest::TearDown();
    }
    static void Link(const std::string& tag, const std::string& uplink, const std::string& description)
    {
        int index = -1;
        ASSERT_EQ(core::DbGetAreaHandle(tag, index, true, nullptr), core::AREADB_OK);
        core::AreaRecord r;
        ASSERT_EQ(core::DbGetAreaByIndex(index, r), core::AREADB_OK);
        r.uplink.Set(uplink);
        r.description.Set(description);
        ASSERT_EQ(core::DbUpdateArea(r), core::AREADB_OK);
    }
};

TEST_F(AreafixDialogScreens, BothDialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        mailproc::CEchoFilelistDlg echoes;
        testsupport::ShootDialog(
            echoes, m_dir.Str(), std::string("echo_filelist_") + l.name + ".png", mailproc::CEchoFilelistDlg::kExit,
            [](ui::Dialog& d) { ui::ListBox(d, mailproc::CEchoFilelistDlg::kEchoList).SetCurSel(2); });
        mailproc::CAreafixNetmailDlg areafix("ECHO.NEW\r\n", "2:5020/1");
        testsupport::ShootDialog(areafix, m_dir.Str(), std::string("areafix_request_") + l.name + ".png",
                                 mailproc::CAreafixNetmailDlg::kCancel, [](ui::Dialog& d) {
                                     d.SetText(mailproc::CAreafixNetmailDlg::kRequest,
                                               "-RU.LINUX\r\nECHO.NEW\r\n%QUERY");
                                 });
    }
}

}  // namespace
