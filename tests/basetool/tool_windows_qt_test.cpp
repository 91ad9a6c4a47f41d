// The tool's main window and its check window rendered by the Qt backend offscreen; the pictures are kept for a
// person to look at. The tool speaks Russian alone.
#include "basetool/archive_progress_dlg.h"
#include "basetool/check_dlg.h"
#include "basetool/export_dlg.h"
#include "basetool/header_attributes_dlg.h"
#include "basetool/header_editor.h"
#include "basetool/main_window.h"
#include "basetool/zvmf_editor.h"
#include "basetool/zvmf_file.h"
#include "basetool/zvmf_info_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basetool/base_archive_commands.h"
#include "basetool/base_backup.h"
#include "basetool/tool_program.h"
#include "basetool/tool_time.h"
#include "basetool/wwd.h"
#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "platform/ui/box_style.h"
#include "platform/ui/find_dialog.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/basetool/tool_test_support.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/qt_input.h"
#include "tests/support/qt_screen.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using basetool::MainCommand;
using basetool::ToolMainWindow;

// The languages the station speaks, with the code in the pictures' names.
const struct
{
    int language;
    const char* code;
} kLanguages[] = {{core::kLangRussian, "ru"}, {core::kLangEnglish, "en"}, {core::kLangGerman, "de"}};

class ToolWindowsQtTest : public tooltest::ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        ASSERT_TRUE(testsupport::QtScreenStarted());
        testsupport::PrepareQtScreen();
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        testsupport::ClearQtScreen();
        ToolTest::TearDown();
    }
    void Shoot(ui::Dialog& d, const std::string& name)
    {
        const std::string png = m_dir / name;
        ASSERT_TRUE(d.SaveImage(png));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        std::filesystem::copy_file(png, testsupport::ScreenshotsDir() / name,
                                   std::filesystem::copy_options::overwrite_existing);
        for (const ui::ClippedText& c : d.ClippedTexts())
            ADD_FAILURE() << name << ": control " << c.control_id << " cuts its text";
    }
};

TEST_F(ToolWindowsQtTest, MainWindowAndTheCheckAfterARun)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.FIDOGUIDE", "SU.GENERAL"}, 3);
    basetool::ToolProgram program({}, Paths(), basetool::ToolWindows{});
    program.Guard().Open(Base(), false);
    ASSERT_EQ(program.Wwd().LoadFromFile(BasePath("areas.wwd")), 0);
    program.Wwd().SelectRecord(3);
    program.Wwd().SetDescription(pw::FromUtf8("Всё о Фидонете", pw::CodePage::Cp1251));
    ToolMainWindow window(program);
    ui::testing::ExpectDialog(ToolMainWindow::kDialogKey, [&](ui::Dialog& d) {
        d.SelectItem(ToolMainWindow::kAreaList, 3);
        Shoot(d, "vesktool_main_ru.png");
        ui::testing::ExpectDialog(basetool::CheckDlg::kDialogKey, [&](ui::Dialog& c) {
            c.Click(basetool::CheckDlg::kFullProtocol);
            ui::testing::QueueBoxAnswer(ui::kIdOk);
            ui::testing::QueueBoxAnswer(ui::kIdNo);  // no backup first
            ui::testing::DuringWork(basetool::CheckDlg::kDialogKey, [&](ui::Dialog& running) {
                Shoot(running, "vesktool_check_running_ru.png");
                return true;
            });
            c.Click(basetool::CheckDlg::kStart);
            Shoot(c, "vesktool_check_ru.png");
            c.Click(basetool::CheckDlg::kExit);
        });
        d.SendCommand(ToolMainWindow::CommandId(MainCommand::Check));
        d.SendCommand(ToolMainWindow::CommandId(MainCommand::Exit));
    });
    EXPECT_EQ(window.DoModal(), ui::kIdCancel);
}

// The progress window of a backup (with its Cancel button) and of a restore, in each language the station speaks:
// the tool's own texts stay Russian.
TEST_F(ToolWindowsQtTest, TheArchiveProgressWindowOfABackupAndARestore)
{
    for (const auto& l : kLanguages) {
        testsupport::UseLanguage(l.language);
        for (const bool backup : {true, false}) {
            SCOPED_TRACE(std::string(l.code) + (backup ? " backup" : " restore"));
            basetool::ArchiveProgressDlg dlg(Paths(), backup);
            ASSERT_TRUE(dlg.Create(nullptr));
            dlg.ShowWindow(true);
            EXPECT_FALSE(dlg.Progress(backup ? basetool::ArchiveStep::Add : basetool::ArchiveStep::Extract,
                                      pw::FromUtf8("00000002.mes", pw::CodePage::Cp1251), 40));
            EXPECT_EQ(dlg.IsVisible(basetool::ArchiveProgressDlg::kCancel), backup);
            Shoot(dlg, std::string("vesktool_archive_") + (backup ? "backup_" : "restore_") + l.code + ".png");
            dlg.DestroyWindow();
        }
    }
}

// A click on Cancel while the backup runs, queued as the window system delivers it, reaches the progress window
// (the backup as the command line starts it, with no other window), and Yes to the question stops the backup.
TEST_F(ToolWindowsQtTest, AClickOnCancelReachesTheProgressWindowWhileTheBackupRuns)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.TEST"}, 2);
    basetool::ToolProgram program({}, Paths(), {});
    using P = basetool::ArchiveProgressDlg;
    bool queued = false;
    ui::testing::DuringWork(P::kDialogKey, [&](ui::Dialog& d) {
        Shoot(d, "vesktool_archive_backup_running_ru.png");
        queued = testsupport::QueueClick(d, P::kCancel);
        return true;
    });
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // stop the work
    ui::testing::QueueBoxAnswer(ui::kIdOk);   // the box that tells it
    EXPECT_FALSE(basetool::RunBaseBackup(program, Base(), nullptr));
    EXPECT_TRUE(queued);
    EXPECT_EQ(tooltest::ShownBoxes(), (std::vector<std::string>{"ArchiveAbort", "BackupFailed"}));
    EXPECT_FALSE(std::filesystem::exists(basetool::BackupArchiveName(Base(), basetool::Today())));
}

// The export window after a run of each format, in each language the station speaks: the tool's own texts stay
// Russian.
TEST_F(ToolWindowsQtTest, TheExportWindowAfterARunOnBothPages)
{
    tooltest::WriteCoreBase({"R50.SYSOP", "RU.FIDOGUIDE"}, 2);
    basetool::ToolProgram program({}, Paths(), basetool::ToolWindows{});
    program.Guard().Open(Base(), false);
    ASSERT_EQ(program.Wwd().LoadFromFile(BasePath("areas.wwd")), 0);
    program.Settings().path2export = m_dir / "export";
    std::filesystem::create_directories(m_dir / "export");
    for (const auto& l : kLanguages) {
        testsupport::UseLanguage(l.language);
        basetool::ExportSession session;
        basetool::ExportDlg dlg(program, session, {false, false, true, true});
        using D = basetool::ExportDlg;
        ui::testing::ExpectDialog(D::kDialogKey, [&](ui::Dialog& d) {
            d.Click(D::kStart);
            Shoot(d, std::string("vesktool_export_zvmf_") + l.code + ".png");
            d.SelectItem(D::kPages, D::kTextPage);
            d.Click(D::kKludgesIn);
            d.Click(D::kStart);
            Shoot(d, std::string("vesktool_export_txt_") + l.code + ".png");
            d.Click(D::kExit);
        });
        EXPECT_EQ(dlg.DoModal(), ui::kIdCancel);
    }
}

TEST_F(ToolWindowsQtTest, HeaderEditorWithACyrillicMailInBothViewsAndItsAttributes)
{
    tooltest::WriteCoreBase({"RU.FIDOGUIDE"}, 1);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    const int area = core::DbFindArea("RU.FIDOGUIDE");
    core::MailHeader h;
    auto oem = [](const char* utf8) { return pw::FromUtf8(utf8, pw::CodePage::Cp866); };
    h.subject.Set(oem("Вопрос о настройке узла"));
    h.from.Set(oem("Иван Петров"));
    h.to.Set(oem("Всем"));
    h.date.Set(core::FormatFidoDate(1700000000));
    h.origin = {2, 5020, 1234, 5};
    h.destination = {2, 5020, 0, 0};
    h.attributes = 0x0100;
    ASSERT_EQ(core::DbAddMail(area, h,
                              oem("\x01MSGID: 2:5020/1234.5 12345678\rПривет всем!\r\rКак *настроить* узел? "
                                  "Ёлки-палки, /ничего/ не выходит.\r\r ИП> Это цитата\r ИП>> А это вторая\r\r"
                                  "--- Vesk\r * Origin: Москва (2:5020/1234.5)\rSEEN-BY: 5020/1 1234\r")),
              core::AREADB_OK);
    core::DbCloseAreas();
    basetool::ToolProgram program({}, Paths(), basetool::ToolWindows{});
    program.Settings() = basetool::ToolIni::Defaults(Paths());
    program.Guard().Open(Base(), false);
    ASSERT_EQ(program.Wwd().LoadFromFile(BasePath("areas.wwd")), 0);
    program.Wwd().SelectRecord(2);
    using E = basetool::HeaderEditor;
    E editor(program, BasePath("00000002.hdr"));
    ui::testing::ExpectDialog(E::kDialogKey, [&](ui::Dialog& d) {
        d.SelectItem(E::kList, 1);
        Shoot(d, "vesktool_headers_win_ru.png");
        d.Click(E::kCodePage);
        Shoot(d, "vesktool_headers_dos_ru.png");
        d.Click(E::kHex);
        Shoot(d, "vesktool_headers_hex_ru.png");
        ui::testing::ExpectDialog(basetool::HeaderAttributesDlg::kDialogKey, [&](ui::Dialog& f) {
            Shoot(f, "vesktool_header_attributes_ru.png");
            f.Click(ui::kIdCancel);
        });
        d.Click(E::kFlags);
        d.Click(E::kExit);
    });
    EXPECT_EQ(editor.DoModal(), ui::kIdCancel);
}

TEST_F(ToolWindowsQtTest, ArchiveEditorWithACyrillicMailInBothViewsItsSearchAndDescription)
{
    auto oem = [](const char* utf8) { return pw::FromUtf8(utf8, pw::CodePage::Cp866); };
    const std::string vmf = m_dir / "mails.vmf";
    testsupport::WriteFileBytes(
        vmf,
        tooltest::Records({{oem("Иван Петров"), oem("Вопрос о настройке узла"),
                            oem("\x01MSGID: 2:5020/1234.5 12345678\rПривет всем!\r\rКак *настроить* узел? Ёлки-палки, "
                                "/ничего/ не выходит.\r\r ИП> Это цитата\r ИП>> А это вторая\r\r--- Vesk\r"
                                " * Origin: Москва (2:5020/1234.5)\rSEEN-BY: 5020/1 1234\r")},
                           {oem("Ольга"), oem("Ответ"), oem("Всё работает.\r")}}));
    const std::string archive = m_dir / "mails.zvmf";
    basetool::ZvmfContent content;
    content.records_file = vmf;
    content.description = pw::FromUtf8("Письма из RU.FIDOGUIDE\r\nза ноябрь\r\n", pw::CodePage::Cp1251);
    basetool::WriteZvmf(archive, content);
    basetool::ToolProgram program({}, Paths(), basetool::ToolWindows{});
    program.Settings() = basetool::ToolIni::Defaults(Paths());
    ASSERT_TRUE(program.Buffer().Create());
    using E = basetool::ZvmfEditor;
    E editor(program, archive);
    ui::testing::ExpectDialog(E::kDialogKey, [&](ui::Dialog& dialog) {
        auto& d = static_cast<E&>(dialog);
        Shoot(d, "vesktool_zvmf_win_ru.png");
        // The bar between the list and the text, dragged up with the mouse: the text gets what the list gives.
        const ui::Rect list = d.ControlRect(E::kList);
        const ui::Rect text = d.ControlRect(E::kText);
        ASSERT_TRUE(testsupport::QueueDrag(d, E::kSplitter, 0, -40));
        testsupport::DeliverQueuedInput();
        EXPECT_EQ(d.ControlRect(E::kList).Height(), list.Height() - 40);
        EXPECT_EQ(d.ControlRect(E::kText).top, text.top - 40);
        EXPECT_EQ(d.ControlRect(E::kText).bottom, text.bottom);
        Shoot(d, "vesktool_zvmf_split_ru.png");
        d.Click(E::kDosWin);
        Shoot(d, "vesktool_zvmf_dos_ru.png");
        d.Click(E::kDosWin);
        d.Click(E::kKludges);
        d.Click(E::kFind);
        ASSERT_NE(d.FindWindow(), nullptr);
        d.FindWindow()->TypeText(ui::FindDialog::kWhat, pw::FromUtf8("узел", pw::CodePage::Cp1251));
        d.FindWindow()->Click(ui::kIdOk);
        Shoot(d, "vesktool_zvmf_found_ru.png");
        Shoot(*d.FindWindow(), "vesktool_find_ru.png");
        d.FindWindow()->Click(ui::kIdCancel);
        ui::testing::ExpectDialog(basetool::ZvmfInfoDlg::kDialogKey, [&](ui::Dialog& info) {
            Shoot(info, "vesktool_zvmf_info_ru.png");
            info.Click(ui::kIdCancel);
        });
        d.Click(E::kInfo);
        d.Click(E::kFind);  // the find window still shown goes with the editor
        d.Click(E::kClose);
    });
    EXPECT_EQ(editor.DoModal(), ui::kIdCancel);
    program.Buffer().Destroy();
}

}  // namespace
