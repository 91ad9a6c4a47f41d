// The file echo setup, the hatch dialog and the TIC editor without a screen: what they show, what their buttons
// do with the lists and files, their checks and messages, and their rules as plain functions.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "mailproc/tic/hatch_dlg.h"
#include "mailproc/tic/tic_cfg_dlg.h"
#include "mailproc/tic/tic_echoes.h"
#include "mailproc/tic/tic_editor_dlg.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/mailproc/inbound/station_fixture.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

class TicDialogs : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (HasFatalFailure())
            return;
        SetBosses({{"Boss", "2:5020/1", "", "", "2:5020/1.42", "", "", "", "", "", "", "", "", "", "", "", "TICPW"},
                   {"Other", "2:5030/2", "", "", "2:5030/2.7"}});
        fs::create_directories(Echo());
        core::CConfigList echoes;
        echoes.AddTail("ZZ.FILES\t2:5030/2\tLast\t" + (m_dir / "zz") + "/\t1\t");
        echoes.AddTail("FIDO.FILES\t2:5020/1\tFiles\t" + Echo() + "/\t0\t");
        ASSERT_TRUE(mailproc::SaveTicEchoes(echoes));
    }
    std::string Echo() const { return m_dir / "echo"; }
    template <class Dialog> int Run(Dialog& dialog, std::function<void(ui::Dialog&)> script)
    {
        ui::testing::ExpectDialog(dialog.Key(), std::move(script));
        return dialog.DoModal();
    }
    std::vector<std::string> ListTexts(ui::Dialog& d, int id)
    {
        ui::ListBox list(d, id);
        std::vector<std::string> texts;
        for (int i = 0; i < list.Count(); ++i)
            texts.push_back(list.Text(i));
        return texts;
    }
};

TEST(TicEchoFields, LinesOfTheFields)
{
    mailproc::TicEcho e{"fido.files", "2:5020/1", "Files", "/srv/Files\\", true};
    EXPECT_EQ(mailproc::TicEchoLineOfFields(e), "FIDO.FILES\t2:5020/1\tFiles\t/srv/Files/\t1\t");
    for (auto missing : {&mailproc::TicEcho::tag, &mailproc::TicEcho::uplink, &mailproc::TicEcho::directory}) {
        mailproc::TicEcho f = e;
        f.*missing = "";
        EXPECT_FALSE(mailproc::TicEchoLineOfFields(f).has_value());
    }
    EXPECT_EQ(mailproc::SortedTicEchoLines({"b\tx", "A\ty", "a\tz"}),
              (std::vector<std::string>{"A\ty", "a\tz", "b\tx"}));
}

TEST_F(TicDialogs, TheSetupEditsAndSavesTicsCfg)
{
    using D = mailproc::CTicCfgDlg;
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      // Sorted by tag; the first line is shown, the uplinks are the bosses.
                      EXPECT_EQ(ListTexts(d, D::kList)[0].rfind("FIDO.FILES\t", 0), 0u);
                      EXPECT_EQ(d.Text(D::kEcho), "FIDO.FILES");
                      EXPECT_EQ(d.Text(D::kPath), Echo() + "/");
                      EXPECT_EQ(d.GetCheck(D::kKeep), 0);
                      ui::ComboBox uplinks(d, D::kUplink);
                      ASSERT_EQ(uplinks.Count(), 2);
                      EXPECT_EQ(uplinks.Text(uplinks.CurSel()), "2:5020/1");
                      // Add: the tag in upper case, the folder ending in '/' as the folder button gives it.
                      d.SetText(D::kEcho, "new.echo");
                      d.SetText(D::kDescription, "New");
                      ui::testing::QueueFolderAnswer(m_dir / "new");
                      d.Click(D::kBrowse);
                      EXPECT_EQ(d.Text(D::kPath), (m_dir / "new") + "/");
                      d.Click(D::kKeep);
                      d.Click(D::kAdd);
                      EXPECT_EQ(ListTexts(d, D::kList).size(), 3u);
                      EXPECT_EQ(ui::ListBox(d, D::kList).CurSel(), 1);
                      // Set changes the selected line, Delete removes the selected one.
                      d.SetText(D::kDescription, "Newer");
                      d.Click(D::kSet);
                      ui::ListBox(d, D::kList).SetCurSel(2);
                      d.SendNotify(D::kList, ui::Notify::SelChange);
                      EXPECT_EQ(d.Text(D::kEcho), "ZZ.FILES");
                      d.Click(D::kDelete);
                      d.Click(D::kSave);
                  }),
              ui::kIdOk);
    const std::vector<std::string> want = {"FIDO.FILES\t2:5020/1\tFiles\t" + Echo() + "/\t0\t",
                                           "NEW.ECHO\t2:5020/1\tNewer\t" + (m_dir / "new") + "/\t1\t"};
    EXPECT_EQ(mailproc::TicEchoesCopy().Items(), want);
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList("tics.cfg", 0), 1);
    EXPECT_EQ(saved.Items(), want);
}

TEST_F(TicDialogs, TheSetupNeedsTagFolderAndUplinkAndCancelReadsTheFileAgain)
{
    using D = mailproc::CTicCfgDlg;
    const auto before = mailproc::TicEchoesCopy().Items();
    D dialog;
    Run(dialog, [&](ui::Dialog& d) {
        const int beeps = ui::testing::BeepCount();
        d.SetText(D::kPath, "");
        d.Click(D::kAdd);
        d.Click(D::kSet);
        EXPECT_EQ(ListTexts(d, D::kList).size(), 2u);
        EXPECT_EQ(ui::testing::BeepCount(), beeps + 1);  // Set beeps, Add does not
        d.SetText(D::kPath, "/x");
        ui::ComboBox(d, D::kUplink).SetCurSel(-1);
        d.Click(D::kSet);
        EXPECT_EQ(ui::testing::BeepCount(), beeps + 2);
        d.Click(D::kDelete);
        d.Click(D::kDelete);
        EXPECT_EQ(ListTexts(d, D::kList).size(), 0u);
        d.Click(D::kCancel);
    });
    EXPECT_EQ(mailproc::TicEchoesCopy().Items(), before);
}

TEST(HatchTexts, DescriptionAndFileIdDiz)
{
    EXPECT_EQ(mailproc::HatchDescription("  first\r\nsecond\r\n "), "first. second");
    EXPECT_EQ(mailproc::DizDescription("Line one\r\nLine two\nLine three\rend\r\n"),
              "Line one Line two Line three end");
}

TEST_F(TicDialogs, HatchSendsTheFileAndChecksWhatItNeeds)
{
    using D = mailproc::CHatchDlg;
    testsupport::WriteFileText(Echo() + "/stuff.zip", "stuff");
    testsupport::WriteFileText(m_dir / "elsewhere.zip", "elsewhere");
    struct Case
    {
        const char* what;
        int echo;  // row of the echo list (in the order of "tics.cfg"); -1 none
        std::string file;
        std::vector<int> answers;  // of the boxes
        const char* key;           // the message shown; nullptr: the hatch is done
        std::function<void()> prepare;
    };
    const std::vector<Case> cases = {
        {"no echo", -1, Echo() + "/stuff.zip", {}, "E_ETMBSEC", {}},
        {"no file", 0, "x", {}, "E_NOFILEGIVEN", {}},
        {"a file in the echo's folder", 1, Echo() + "/stuff.zip", {}, nullptr, {}},
        {"an uplink without a boss line",
         0,
         m_dir / "zz/a.zip",
         {ui::kIdNo},
         "E_INVALUPO",
         [&] {
             SetBosses({{"Boss", "2:5020/1", "", "", "2:5020/1.42"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.prepare)
            c.prepare();
        ui::testing::ClearBoxLog();
        for (int answer : c.answers)
            ui::testing::QueueBoxAnswer(answer);
        D dialog;
        const int result = Run(dialog, [&](ui::Dialog& d) {
            EXPECT_EQ(ListTexts(d, D::kEchoes).size(), 2u);
            if (c.echo >= 0)
                ui::ListBox(d, D::kEchoes).SetCurSel(c.echo);
            d.SetText(D::kFile, c.file);
            d.SetText(D::kDescription, "New stuff\r\nfor all");
            d.Click(D::kSend);
            if (c.key) {
                EXPECT_TRUE(Shown(c.key));
                d.Click(D::kCancel);
            }
        });
        EXPECT_EQ(result, c.key ? ui::kIdCancel : ui::kIdOk);
    }
    // The done case: a TIC for the echo's uplink with the boss's own address and password.
    EXPECT_FALSE(fs::exists(Outbound() + "/2_5030_2/xfer.fls"));
    std::vector<std::string> tics;
    for (const auto& e : fs::directory_iterator(Outbound() + "/2_5020_1"))
        if (e.path().extension() == ".TIC")
            tics.push_back(e.path().string());
    ASSERT_EQ(tics.size(), 1u);
    const std::string tic = testsupport::ReadFileText(tics[0]);
    EXPECT_NE(tic.find("Area FIDO.FILES\r\nOrigin 2:5020/1.42\r\n"), std::string::npos);
    EXPECT_NE(tic.find("File STUFF.ZIP\r\nDesc New stuff. for all\r\n"), std::string::npos);
    EXPECT_NE(tic.find("Pw TICPW\r\n"), std::string::npos);
}

TEST_F(TicDialogs, HatchOffersToCopyAFileIntoTheEchoFolder)
{
    using D = mailproc::CHatchDlg;
    testsupport::WriteFileText(m_dir / "elsewhere.zip", "elsewhere");
    for (const int answer : {ui::kIdNo, ui::kIdYes}) {
        SCOPED_TRACE(answer);
        ui::testing::QueueBoxAnswer(answer);
        D dialog;
        EXPECT_EQ(Run(dialog,
                      [&](ui::Dialog& d) {
                          ui::ListBox(d, D::kEchoes).SetCurSel(1);
                          d.SetText(D::kFile, m_dir / "elsewhere.zip");
                          d.Click(D::kSend);
                      }),
                  ui::kIdOk);
        EXPECT_TRUE(Shown("DY_STFBCTDA"));
        EXPECT_EQ(fs::exists(Echo() + "/elsewhere.zip"), answer == ui::kIdYes);
    }
    // Hatched both times with the file as entered.
    EXPECT_EQ(testsupport::ReadFileText(Outbound() + "/2_5020_1/xfer.fls"),
              (m_dir / "elsewhere.zip") + "\n" + (m_dir / "elsewhere.zip") + "\n");
}

TEST_F(TicDialogs, HatchImportsTheDescriptionOfTheArchive)
{
    using D = mailproc::CHatchDlg;
    ASSERT_TRUE(testsupport::RequirePeer("zip"));
    UseDefaultPackers();
    testsupport::WriteFileText(m_dir / "FILE_ID.DIZ", "The best tool\r\nof the year\r\n");
    testsupport::WriteFileText(m_dir / "tool.exe", "tool");
    ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-j", m_dir / "with.zip", m_dir / "FILE_ID.DIZ", m_dir / "tool.exe"})
                  .exit_code,
              0);
    ASSERT_EQ(testsupport::RunPeer({"zip", "-q", "-j", m_dir / "without.zip", m_dir / "tool.exe"}).exit_code, 0);
    D dialog;
    Run(dialog, [&](ui::Dialog& d) {
        d.Click(D::kImport);
        EXPECT_TRUE(Shown("W_NOFFFD"));
        d.SetText(D::kFile, m_dir / "with.zip");
        d.Click(D::kImport);
        EXPECT_EQ(d.Text(D::kDescription), "The best tool of the year");
        d.SetText(D::kFile, m_dir / "without.zip");
        d.Click(D::kImport);
        EXPECT_TRUE(Shown("W_NOFIDDF"));
        d.SetText(D::kFile, m_dir / "tool.exe");
        d.Click(D::kImport);
        EXPECT_TRUE(Shown("E_EXTFAD", m_dir / "tool.exe"));
        EXPECT_FALSE(fs::exists(m_dir / "_TMP"));
        d.Click(D::kCancel);
    });
}

TEST(TicEditorTexts, ShownAndWrittenBack)
{
    EXPECT_EQ(mailproc::TicEditorText({"Area X", std::string(500, 'y')}), "Area X\r\n" + std::string(399, 'y'));
    EXPECT_EQ(mailproc::TicEditorLines("  Area X \r\n\r\n \r\nFile a.zip\nPw P  "),
              (std::vector<std::string>{"Area X", "File a.zip", "Pw P"}));
}

TEST_F(TicDialogs, TheEditorSavesAChangedTicAndDeletesOne)
{
    using D = mailproc::CTicEditorDlg;
    const std::string folder = Outbound() + "/2_5020_1";
    fs::create_directories(folder);
    testsupport::WriteFileText(folder + "/00000002.TIC", "Area B\r\nFile b.zip\r\n");
    testsupport::WriteFileText(folder + "/00000001.tic", "Area A\r\nFile a.zip\r\n");
    testsupport::WriteFileText(folder + "/xfer.fls", "a.zip\n");
    ui::testing::QueueBoxAnswer(ui::kIdNo);   // keep the first change away
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // save the second
    ui::testing::QueueBoxAnswer(ui::kIdNo);   // do not delete
    ui::testing::QueueBoxAnswer(ui::kIdYes);  // delete
    D dialog(folder);
    Run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(ListTexts(d, D::kFiles), (std::vector<std::string>{"00000001.tic", "00000002.TIC"}));
        EXPECT_EQ(d.Text(D::kText), "Area A\r\nFile a.zip");
        d.SetText(D::kText, "Area A\r\nFile changed.zip");
        ui::ListBox(d, D::kFiles).SetCurSel(1);
        d.SendNotify(D::kFiles, ui::Notify::SelChange);  // No: not saved
        EXPECT_EQ(d.Text(D::kText), "Area B\r\nFile b.zip");
        d.SetText(D::kText, "  Area B  \r\n\r\nFile b2.zip\r\nPw X");
        ui::ListBox(d, D::kFiles).SetCurSel(0);
        d.SendNotify(D::kFiles, ui::Notify::SelChange);  // Yes: saved
        d.Click(D::kDelete);                             // No
        EXPECT_TRUE(fs::exists(folder + "/00000001.tic"));
        d.Click(D::kDelete);  // Yes
        EXPECT_EQ(ListTexts(d, D::kFiles), (std::vector<std::string>{"00000002.TIC"}));
        EXPECT_EQ(d.Text(D::kText), "Area B\r\nFile b2.zip\r\nPw X");
        d.Click(D::kClose);
    });
    EXPECT_EQ(testsupport::ReadFileText(folder + "/00000002.TIC"), "Area B\r\nFile b2.zip\r\nPw X\r\n");
    EXPECT_FALSE(fs::exists(folder + "/00000001.tic"));
    EXPECT_TRUE(Shown("DY_SSCTTF"));
    EXPECT_TRUE(Shown("DN_DRYWDTTF"));
}

TEST_F(TicDialogs, TheShippedLanguageFileTranslatesTheThreeDialogs)
{
    const auto pages = platform::win::CurrentCodePages();
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const std::string file = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
    struct Case
    {
        int language;
        const char* setup;
        const char* hatch;
        const char* editor;
        const char* keep;
    };
    const Case cases[] = {
        {core::kLangGerman, "TIC-Echo-Konfiguration", "Datei in ein Fileecho senden", "TIC-Editor",
         "Eingehende Datei nicht aus dem Eingang loeschen"},
        {core::kLangRussian, "Настройка файловых эх", "Отправка файла в файлэху", "Редактор TIC",
         "Не удалять входящий файл из инбаунда"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        core::SetLanguageTable(core::ParseLanguageSection(file, c.language).entries);
        core::SetUiLanguage(c.language);
        mailproc::CTicCfgDlg setup;
        Run(setup, [&](ui::Dialog& d) {
            EXPECT_EQ(d.Caption(), core::AnsiText(c.setup));
            EXPECT_EQ(d.Text(mailproc::CTicCfgDlg::kKeep), core::AnsiText(c.keep));
            d.Click(mailproc::CTicCfgDlg::kCancel);
        });
        mailproc::CHatchDlg hatch;
        Run(hatch, [&](ui::Dialog& d) {
            EXPECT_EQ(d.Caption(), core::AnsiText(c.hatch));
            d.Click(mailproc::CHatchDlg::kCancel);
        });
        mailproc::CTicEditorDlg editor(m_dir.Str());
        Run(editor, [&](ui::Dialog& d) {
            EXPECT_EQ(d.Caption(), core::AnsiText(c.editor));
            d.Click(mailproc::CTicEditorDlg::kClose);
        });
    }
    core::SetUiLanguage(core::kLangEnglish);
    core::SetLanguageTable({});
    platform::win::SetCodePages(pages);
}

}  // namespace
