#include "core/dialogs/log_options_dlg.h"
#include "core/dialogs/log_view_dlg.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/logs/log_tail.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

class LogDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        testsupport::WriteFileText(m_dir / "vesk.ini", "");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
        testsupport::WriteFileText(m_dir / "VeskMsg.def", "SECTION USA\n"
                                                          "E_COLFD \"Cannot open the logfile %s\"\n"
                                                          "W_TSMBGTS \"Keep must be smaller than max\"\n");
    }
    void TearDown() override { ui::testing::Reset(); }

    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }

    testsupport::TempDir m_dir;
};

// Numbered lines of 100 bytes each, line end included.
std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        line.resize(99, '.');
        text += line + "\n";
    }
    return text;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

TEST(ReadLogTail, LongLogsShowTheirTailFromAWholeLine)
{
    testsupport::TempDir dir;
    std::string text;
    testsupport::WriteFileText(dir / "big.log", Lines(400));  // 40,000 bytes
    ASSERT_TRUE(core::ReadLogTail(dir / "big.log", text));
    // 31,000 bytes before the end is the start of line 90; that first line is dropped as a piece.
    EXPECT_EQ(text, WithCrLf(Lines(400).substr(91 * 100)));

    std::string exact = Lines(315);  // exactly 31,500 bytes: shown whole
    testsupport::WriteFileText(dir / "exact.log", exact);
    ASSERT_TRUE(core::ReadLogTail(dir / "exact.log", text));
    EXPECT_EQ(text, WithCrLf(exact));

    EXPECT_FALSE(core::ReadLogTail(dir / "missing.log", text));
}

TEST_F(LogDialogsTest, ViewerShowsTheChosenLog)
{
    testsupport::WriteFileText(m_dir / "vesktoss.log", "12:00:00 tossed\n12:00:01 done\n");
    core::CLogViewDlg dlg;
    ui::testing::ExpectDialog("IDD_LOGFILE_DISPLAY", [](ui::Dialog& d) {
        EXPECT_EQ(d.Text(core::CLogViewDlg::kHeading), "Please select:");
        d.Click(core::CLogViewDlg::kTosserLog);
        EXPECT_EQ(d.Text(core::CLogViewDlg::kHeading), "TOSSER LOGFILE");
        EXPECT_EQ(d.Text(core::CLogViewDlg::kText), "12:00:00 tossed\r\n12:00:01 done\r\n");
        int start = 0;
        int end = 0;
        ui::Edit(d, core::CLogViewDlg::kText).GetSel(start, end);
        EXPECT_EQ(start, 32);  // the caret at the end of the 32 characters
        d.Click(core::CLogViewDlg::kExit);
    });
    EXPECT_EQ(dlg.DoModal(), ui::kIdOk);
    EXPECT_TRUE(ui::testing::Failures().empty());
    // Its place is kept under the dialog key.
    EXPECT_NE(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_LOGFILE_DISPLAY", ""), "");
}

TEST_F(LogDialogsTest, ViewerReportsALogItCannotOpen)
{
    core::CLogViewDlg dlg;
    ui::testing::ExpectDialog("IDD_LOGFILE_DISPLAY", [](ui::Dialog& d) {
        d.Click(core::CLogViewDlg::kNodelistLog);
        EXPECT_EQ(d.Text(core::CLogViewDlg::kText), "");
        d.Click(core::CLogViewDlg::kExit);
    });
    dlg.DoModal();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot open the logfile vesknodl.log"});
}

TEST_F(LogDialogsTest, OptionsShowTheSettings)
{
    testsupport::WriteFileText(m_dir / "vesk.ini", "[Logs]\nNLCompLog=0\nTosserLim=300,20\nPurgerLog=yes\n");
    core::CLogOptionsDlg dlg;
    ui::testing::ExpectDialog("IDD_CFG_LOGFILES", [](ui::Dialog& d) {
        EXPECT_EQ(d.GetCheck(1220), 1);
        EXPECT_EQ(d.GetCheck(1222), 0);  // only "1" is on
        EXPECT_EQ(d.GetCheck(1224), 0);
        EXPECT_EQ(d.Text(1378), "100");
        EXPECT_EQ(d.Text(1379), "50");
        EXPECT_EQ(d.Text(1380), "300");
        EXPECT_EQ(d.Text(1381), "20");
        d.Click(core::CLogOptionsDlg::kCancel);
    });
    EXPECT_EQ(dlg.DoModal(), ui::kIdCancel);
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "vesk.ini"), "[Logs]\nNLCompLog=0\nTosserLim=300,20\nPurgerLog=yes\n");
}

TEST_F(LogDialogsTest, OptionsRefuseKeepNotBelowMax)
{
    core::CLogOptionsDlg dlg;
    ui::testing::ExpectDialog("IDD_CFG_LOGFILES", [](ui::Dialog& d) {
        d.TypeText(1384, "100");
        d.TypeText(1385, "100");
        d.Click(core::CLogOptionsDlg::kSave);  // refused: the dialog stays
        EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Logs, "EventsLim", "none"), "none");
        d.TypeText(1385, "99");
        d.SetCheck(1221, 0);
        d.Click(core::CLogOptionsDlg::kSave);
    });
    EXPECT_EQ(dlg.DoModal(), ui::kIdOk);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Keep must be smaller than max"});
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Logs, "EventsLim", ""), "100,99");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Logs, "MailerLim", ""), "100,50");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Logs, "TosserLog", ""), "0");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Logs, "NLCompLog", ""), "1");
}

TEST_F(LogDialogsTest, ShippedLanguageFileTranslatesBothDialogs)
{
    // The file is written in the Russian ANSI page, which a Russian station uses.
    const auto pages = platform::win::CurrentCodePages();
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const std::string file = testsupport::ReadFileText(testsupport::SourceDir() + "/data/lang.def");
    core::SetLanguageTable(core::ParseLanguageSection(file, core::kLangRussian).entries);
    core::SetUiLanguage(core::kLangRussian);
    core::CLogViewDlg view;
    ui::testing::ExpectDialog("IDD_LOGFILE_DISPLAY", [](ui::Dialog& d) {
        EXPECT_EQ(d.Caption(), core::AnsiText("Просмотр протоколов"));
        EXPECT_EQ(d.Text(core::CLogViewDlg::kHeading), core::AnsiText("Выберите протокол:"));
        EXPECT_EQ(d.Text(core::CLogViewDlg::kNodelistLog), core::AnsiText("Нодлисты"));
        EXPECT_EQ(d.Text(core::CLogViewDlg::kExit), core::AnsiText("Выход"));
        d.Click(core::CLogViewDlg::kPurgerLog);
        EXPECT_EQ(d.Text(core::CLogViewDlg::kHeading), core::AnsiText("ПРОТОКОЛ РАБОТЫ ПУРЖЕРА"));
        d.Click(core::CLogViewDlg::kExit);
    });
    view.DoModal();
    core::CLogOptionsDlg options;
    ui::testing::ExpectDialog("IDD_CFG_LOGFILES", [](ui::Dialog& d) {
        EXPECT_EQ(d.Caption(), core::AnsiText("Параметры протоколов:"));
        EXPECT_EQ(d.Text(1224), core::AnsiText("Протокол НОДЛИСТОВ"));
        EXPECT_EQ(d.Text(core::CLogOptionsDlg::kHelp), core::AnsiText("Помощь"));
        d.Click(core::CLogOptionsDlg::kCancel);
    });
    options.DoModal();
    core::SetUiLanguage(core::kLangEnglish);
    core::SetLanguageTable({});
    platform::win::SetCodePages(pages);
}

// A desktop viewer of the test's own: it hands the page it is asked to show to the test through a pipe.
class FakeViewer
{
public:
    explicit FakeViewer(const testsupport::TempDir& dir) : m_bin(dir / "bin"), m_fifo(dir / "viewer.fifo")
    {
        std::filesystem::create_directory(m_bin);
        EXPECT_EQ(mkfifo(m_fifo.c_str(), 0600), 0);
        // Opened for reading and writing, so it never blocks and never sees the end of the data.
        m_fd = open(m_fifo.c_str(), O_RDWR | O_CLOEXEC);
        testsupport::WriteFileText(m_bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + m_fifo + "'\n");
        chmod((m_bin + "/xdg-open").c_str(), 0755);
        m_old_path = std::getenv("PATH");
        setenv("PATH", (m_bin + ":" + m_old_path).c_str(), 1);
    }
    ~FakeViewer()
    {
        setenv("PATH", m_old_path.c_str(), 1);
        close(m_fd);
    }
    // The next page shown; empty when none comes within a generous bound.
    std::string NextPage()
    {
        std::string line;
        char c = 0;
        pollfd p{m_fd, POLLIN, 0};
        while (poll(&p, 1, 20000) > 0 && read(m_fd, &c, 1) == 1 && c != '\n')
            line.push_back(c);
        return line;
    }

private:
    std::string m_bin;
    std::string m_fifo;
    std::string m_old_path;
    int m_fd = -1;
};

// Help (button 9) and F1 open the dialog's help page; without a page the mailer log says so once.
TEST_F(LogDialogsTest, HelpOpensTheTopicPage)
{
    FakeViewer viewer(m_dir);
    std::filesystem::create_directory(m_dir.Path() / "help");
    testsupport::WriteFileText(m_dir / "help/50.html", "<p>Log viewer</p>");
    core::CLogViewDlg view;
    ui::testing::ExpectDialog("IDD_LOGFILE_DISPLAY", [](ui::Dialog& d) {
        d.Click(core::CLogViewDlg::kHelp);
        EXPECT_TRUE(d.KeyDown({.key = ui::key::F1}));
        d.Click(core::CLogViewDlg::kExit);
    });
    view.DoModal();
    const std::string page = m_dir / "help/50.html";
    EXPECT_EQ(viewer.NextPage(), page);
    EXPECT_EQ(viewer.NextPage(), page);

    // The options dialog's topic has no page here: nothing is shown, and the log tells it once.
    core::CLogOptionsDlg options;
    ui::testing::ExpectDialog("IDD_CFG_LOGFILES", [](ui::Dialog& d) {
        EXPECT_TRUE(d.KeyDown({.key = ui::key::F1}));
        d.Click(core::CLogOptionsDlg::kHelp);
        d.Click(core::CLogOptionsDlg::kCancel);
    });
    options.DoModal();
    const std::string log = testsupport::ReadFileText(m_dir / "veskmail.log");
    const auto first = log.find("No help page is installed (help/22.html");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("No help page", first + 1), std::string::npos) << log;
    // Once its page is installed the same button shows it, and nothing reached the viewer before.
    testsupport::WriteFileText(m_dir / "help/22.html", "<p>Log options</p>");
    core::CLogOptionsDlg again;
    ui::testing::ExpectDialog("IDD_CFG_LOGFILES", [](ui::Dialog& d) {
        d.Click(core::CLogOptionsDlg::kHelp);
        d.Click(core::CLogOptionsDlg::kCancel);
    });
    again.DoModal();
    EXPECT_EQ(viewer.NextPage(), m_dir / "help/22.html");
    EXPECT_TRUE(ui::testing::Failures().empty());
}

TEST(FindBadLogLimits, Cases)
{
    using Texts = std::array<std::string, 5>;
    EXPECT_EQ(core::FindBadLogLimits(Texts{"100", "100", "100", "100", "100"}, Texts{"50", "99", "0", "1", "2"}), -1);
    EXPECT_EQ(core::FindBadLogLimits(Texts{"100", "100", "100", "100", "100"}, Texts{"50", "100", "0", "1", "200"}), 1);
    EXPECT_EQ(core::FindBadLogLimits(Texts{"0", "100", "100", "100", "100"}, Texts{"0", "1", "1", "1", "1"}), 0);
}

}  // namespace
