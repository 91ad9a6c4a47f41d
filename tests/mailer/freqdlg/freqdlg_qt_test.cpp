// The file request dialog, the selection from a mail and the wait for the external tool drawn by the Qt backend
// off screen, in English, German and Russian: PNG files in the build's "screenshots" folder for a person to look
// at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/freqdlg/file_list_import_dlg.h"
#include "mailer/freqdlg/file_list_view_dlg.h"
#include "mailer/freqdlg/file_request_dlg.h"
#include "mailer/freqdlg/freq_select_dlg.h"
#include "mailer/freqdlg/tool_wait_dlg.h"
#include "platform/ui/box_style.h"
#include "platform/ui/testing.h"
#include "tests/mailer/freqdlg/freq_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class FreqScreens : public testsupport::QtScreenTest
{
protected:
    void SetUp() override
    {
        QtScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        core::NodeInfo node;
        node.sysop = "Boss Sysop";
        node.phone = "7-495-1234567";
        node.rest = "XA,V34,CM\n";
        m_nodes.Add(2, 5020, 1, 0, node);
        core::SetNodeLookupService(&m_nodes);
        core::CConfigList bosses;
        bosses.AddTail("Boss\t2:5020/1\t7-495-1234567\t\t2:5020/1.42");
        core::SetBossList(bosses);
        fs::create_directories(Outbound() + "/2_5020_1");
        testsupport::WriteFileText(Outbound() + "/2_5020_1/files.req", "NODELIST.ZIP !secret\nFILES.LST \n");
        fs::create_directories(Outbound() + "/2_5030_2");
        testsupport::WriteFileText(Outbound() + "/2_5030_2/files.req", "README.TXT \n");
        fs::create_directories(Util());
        fs::create_directories(core::InboundPath());
        testsupport::WriteFileText(core::InboundPath() + "/5020LIST.ZIP", "PK");
        testsupport::WriteFileText(core::InboundPath() + "/FILES.ZIP", "PK");
        testsupport::WriteFileText(Util() + "/2_5020_1.filelist",
                                   "Area 1: Nodelists\n"
                                   "NODELIST.ZIP  120K  The weekly nodelist\n"
                                   "NODEDIFF.A21   12K  \x8d\xae\xa4\xa4\xa8\xe4 \xa7\xa0 \xad\xa5\xa4\xa5\xab\xee\n"
                                   "POINTS.ZIP     40K  The point list\n");
        testsupport::WriteFileText(Util() + "/2_5030_2_4.filelist", "A.ZIP\n");
    }
    void TearDown() override
    {
        core::SetNodeLookupService(nullptr);
        core::SetBossList({});
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
        QtScreenTest::TearDown();
    }
    std::string Outbound() const { return m_dir / "Outbound"; }
    std::string Util() const { return m_dir / "Util"; }

    testsupport::TempDir m_dir;
    freqfix::FakeNodes m_nodes;
};

TEST_F(FreqScreens, DialogsInThreeLanguages)
{
    const struct
    {
        int language;
        const char* name;
    } languages[] = {{core::kLangEnglish, "english"}, {core::kLangGerman, "german"}, {core::kLangRussian, "russian"}};
    const std::string shots = m_dir.Str();
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        testsupport::UseLanguage(l.language);
        ui::testing::QueueBoxAnswer(ui::kIdNo);  // no rescan when it closes
        mailer::CFileRequestDlg requests(Outbound(), Util(), Outbound() + "/2_5020_1");
        testsupport::ShootDialog(requests, shots, std::string("file_request_") + l.name + ".png",
                                 mailer::CFileRequestDlg::kExit, [](ui::Dialog& d) {
                                     d.SetText(mailer::CFileRequestDlg::kNames, "NODELIST.ZIP FILES.LST");
                                     d.SetText(mailer::CFileRequestDlg::kPassword, "secret");
                                 });
        mailer::CFreqSelectDlg select({"2:5020/1", "2:5030/2.4"}, {"NODELIST.ZIP", "FILES.LST", "README.TXT"});
        testsupport::ShootDialog(
            select, shots, std::string("file_request_select_") + l.name + ".png", mailer::CFreqSelectDlg::kCancel,
            [](ui::Dialog&) {}, 300, 200);
        mailer::CFilelistRequestDlg viewer(Util() + "/2_5020_1.filelist");
        testsupport::ShootDialog(viewer, shots, std::string("file_list_viewer_") + l.name + ".png",
                                 mailer::CFilelistRequestDlg::kCancel, [](ui::Dialog& d) {
                                     d.SetText(mailer::CFilelistRequestDlg::kSearch, "NODELIST");
                                     d.SetText(mailer::CFilelistRequestDlg::kNames, "NODELIST.ZIP");
                                 });
        mailer::CFilelistImportDlg import(m_dir.Str(), Util());
        testsupport::ShootDialog(import, shots, std::string("file_list_import_") + l.name + ".png",
                                 mailer::CFilelistImportDlg::kCancel,
                                 [](ui::Dialog& d) { d.SetText(mailer::CFilelistImportDlg::kAddress, "2:5020/1"); });
        mailer::CToolWaitDlg wait(Util() + "/exfrtool.sta", Util() + "/exfrtool.rdy");
        testsupport::ShootDialog(
            wait, shots, std::string("file_request_tool_wait_") + l.name + ".png", mailer::CToolWaitDlg::kCancel,
            [](ui::Dialog&) {}, 300, 100);
    }
}

}  // namespace
