// The fax setup dialog without a screen (what it shows, what Save stores, the warning, Cancel) and the viewers of
// a notice: the path a line names, which files they open, the words they start, and their refusals.
#include "mailer/fax/fax_cfg_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalog/catalog_boxes.h"
#include "core/config/config_list.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/netmail_writer.h"
#include "mailer/fax/fax_registration.h"
#include "mailer/fax/fax_settings.h"
#include "mailer/fax/fax_viewers.h"
#include "mailer/setup/mailer_dialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "tests/mailer/fax/fax_station.h"
#include "tests/support/dialog_script.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using D = mailer::CFaxCfgDlg;

class FaxDialogs : public faxtest::FaxStation
{
protected:
    void SetUp() override
    {
        FaxStation::SetUp();
        fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        mailer::RegisterFaxDialogs();
    }
    void TearDown() override
    {
        core::CurrentArea() = core::CurrentAreaState{};
        ui::testing::Reset();
        FaxStation::TearDown();
    }
    template <class... Args> bool Shown(std::string_view key, const Args&... args)
    {
        const core::CatalogArg list[] = {core::CatalogArg(args)...};
        std::string full_key, text;
        if (!core::BuildMessageText(key, std::span<const core::CatalogArg>(list, sizeof...(Args)), full_key, text))
            return false;
        for (const auto& box : ui::testing::BoxLog())
            if (box.text == text)
                return true;
        return false;
    }
    static core::CConfigList Saved()
    {
        core::CConfigList list;
        EXPECT_EQ(list.LoadList(mailer::kFaxSettingsFile, 0), 1);
        return list;
    }
    // The FAX-manager's notice (or another's mail) as the reader shows it.
    void ShowNotice(const std::string& from, const std::string& text)
    {
        ASSERT_EQ(core::WriteNetmail(from, "", "Ann Sysop", "", "FAX received", text, false, false, true), 1);
        core::CurrentAreaState& shown = core::CurrentArea();
        shown.area_index = 0;
        shown.mail_shown = true;
        shown.header = Netmail().back().first;
    }
    // A received fax's folder with its document and one page.
    std::string MakeCallFolder()
    {
        const std::string folder = Base() + "/28_Dec_26/01_02_03/";
        fs::create_directories(folder);
        testsupport::WriteFileText(folder + "pages.tif", "II*");
        testsupport::WriteFileText(folder + "PAGE0000.FAX", "raw");
        return folder;
    }
    void SetViewers(const std::string& document, const std::string& page)
    {
        core::CConfigList settings;
        for (const std::string& line : {document, std::string("-"), std::string("-"), std::string("fax"), page})
            settings.AddTail(line);
        mailer::SetFaxSettings(settings);
    }
};

TEST_F(FaxDialogs, SetupShowsTheSettingsAndSaveStoresThemTrimmed)
{
    core::CConfigList file;
    for (const char* line : {"viewer %1", "+FCO", "-", "/old/fax", "pageview %1"})
        file.AddTail(line);
    file.INT1 = 1;
    file.INT3 = 0;
    file.INT4 = 1;
    file.INT2 = 7;
    ASSERT_EQ(file.SaveList(mailer::kFaxSettingsFile, 0), 1);
    mailer::LoadFaxSettings();
    const std::string folder = m_dir / "new fax/in";
    D dialog;
    EXPECT_EQ(testsupport::RunScripted(dialog,
                                       [&](ui::Dialog& d) {
                                           EXPECT_EQ(d.Text(D::kViewer), "viewer %1");
                                           EXPECT_EQ(d.Text(D::kBaseFolder), "/old/fax");
                                           EXPECT_EQ(d.Text(D::kPageViewer), "pageview %1");
                                           EXPECT_EQ(d.GetCheck(D::kNoConversion), 1);
                                           EXPECT_EQ(d.GetCheck(D::kKeepRaw), 0);
                                           EXPECT_EQ(d.GetCheck(D::kFallBack), 1);
                                           d.SetText(D::kViewer, "  xdg-open  ");
                                           d.SetText(D::kBaseFolder, " " + folder + " ");
                                           d.SetText(D::kPageViewer, "display %1 ");
                                           d.SetCheck(D::kNoConversion, 0);
                                           d.SetCheck(D::kKeepRaw, 1);
                                           d.SetCheck(D::kFallBack, 0);
                                           d.Click(D::kSave);
                                       }),
              D::kSave);
    const core::CConfigList saved = Saved();
    EXPECT_EQ(saved.Items(), (std::vector<std::string>{"xdg-open", "-", "-", folder, "display %1"}));
    EXPECT_EQ(saved.INT1, 0);
    EXPECT_EQ(saved.INT3, 1);
    EXPECT_EQ(saved.INT4, 0);
    EXPECT_EQ(saved.INT2, 7);
    EXPECT_EQ(mailer::FaxSettingsCopy().Items(), saved.Items());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(ui::testing::BoxLog().empty());
    // The reply text is "-" now, which the answer takes for the class 2 modem's report.
    EXPECT_EQ(mailer::FaxReplyText(), "+FCON");
}

TEST_F(FaxDialogs, AnEmptyBaseFolderWarnsAndIsStoredAndCancelDropsChanges)
{
    D dialog;
    (void)testsupport::RunScripted(dialog, [](ui::Dialog& d) {
        d.SetText(D::kBaseFolder, " ");
        d.SetText(D::kPageViewer, "viewer without its parameter");
        d.Click(D::kSave);
    });
    EXPECT_TRUE(Shown("W_NOFBPDEF"));
    EXPECT_EQ(Saved().Items(), (std::vector<std::string>{"", "-", "-", "", "viewer without its parameter"}));

    D again;
    EXPECT_EQ(testsupport::RunScripted(again,
                                       [](ui::Dialog& d) {
                                           d.SetText(D::kViewer, "changed");
                                           d.SetCheck(D::kKeepRaw, 1);
                                           d.Click(D::kCancel);
                                       }),
              D::kCancel);
    EXPECT_EQ(mailer::FaxSettingsCopy().Items(), Saved().Items());
    EXPECT_EQ(mailer::FaxSettingsCopy().INT3, 0);
}

TEST(FaxViewerWords, PathOfALineAndTheWordsStarted)
{
    const struct
    {
        const char* line;
        const char* mark;
        const char* path;
    } lines[] = {
        {"Page * 1* is stored in file */home/a b/fax/PAGE0000.FAX* ", ".fax", "/home/a b/fax/PAGE0000.FAX"},
        {"File: */var/Fax/pages.tif* was created.", "pages.tif", "/var/Fax/pages.tif"},
        {"see /var/fax/page0001.fax now", ".FAX", "/var/fax/page0001.fax"},
        {"Page * 2* is stored in file */home/ann/.fax/PAGE0001.FAX* ", ".fax", "/home/ann/.fax/PAGE0001.FAX"},
        {"_Hint_: Doubleclick on *above* line to view fax", "pages.tif", ""},
    };
    for (const auto& l : lines)
        EXPECT_EQ(mailer::FaxPathInLine(l.line, l.mark), l.path) << l.line;

    const struct
    {
        const char* command;
        std::vector<std::string> words;
    } commands[] = {
        {"", {"xdg-open", "/f/a b;x"}},
        {"  ", {"xdg-open", "/f/a b;x"}},
        {"viewer --fit %1 -q", {"viewer", "--fit", "/f/a b;x", "-q"}},
        {"\"my viewer\" --page=%1", {"my viewer", "--page=/f/a b;x"}},
        {"gimp", {"gimp", "/f/a b;x"}},
    };
    for (const auto& c : commands)
        EXPECT_EQ(mailer::FaxViewerArguments(c.command, "/f/a b;x"), c.words) << c.command;
}

TEST_F(FaxDialogs, OnlyReceivedFaxFilesInTheBaseFolderAreOpened)
{
    const std::string folder = MakeCallFolder();
    fs::create_directories(m_dir / "other");
    testsupport::WriteFileText(m_dir / "other/pages.tif", "II*");
    testsupport::WriteFileText(folder + "notes.txt", "x");
    fs::create_symlink(m_dir / "other/pages.tif", folder + "PAGE0001.FAX");
    const struct
    {
        std::string path;
        bool opened;
    } cases[] = {
        {folder + "pages.tif", true},
        {folder + "PAGE0000.FAX", true},
        {folder + "notes.txt", false},                 // not a name the reception gives
        {m_dir / "other/pages.tif", false},            // outside the base folder
        {folder + "../../../other/pages.tif", false},  // the same, by way of ".."
        {folder + "PAGE0001.FAX", false},              // a link out of it
        {folder + "PAGE0002.FAX", false},              // not there
    };
    for (const auto& c : cases)
        EXPECT_EQ(mailer::IsReceivedFaxFile(c.path, Base()), c.opened) << c.path;
}

TEST_F(FaxDialogs, ViewersStartFromTheNoticeOnly)
{
    const std::string folder = MakeCallFolder();
    const std::string notice = "\rPage * 1* is stored in file *" + folder + "PAGE0000.FAX* \r\rFile: *" + folder +
                               "pages.tif* was created.\r\r_Hint_: Doubleclick on *above* line to view fax\r";
    const std::string page_line = "Page * 1* is stored in file *" + folder + "PAGE0000.FAX* ";
    const std::string hint_line = "_Hint_: Doubleclick on *above* line to view fax";
    SetViewers("true", "true %1");

    // Another sender's mail naming the same files starts nothing.
    ShowNotice("Mallory", notice);
    EXPECT_EQ(mailer::MailerDialogs().Run(mailer::kViewFaxPage, {0, {page_line}}), 0);
    EXPECT_EQ(mailer::MailerDialogs().Run(mailer::kViewReceivedFax, {0, {hint_line}}), 0);
    EXPECT_TRUE(ui::testing::BoxLog().empty());

    ShowNotice("FAX-manager", notice);
    // The hint's line takes the document from the line above it.
    EXPECT_EQ(mailer::MailerDialogs().Run(mailer::kViewReceivedFax, {0, {hint_line}}), 1);
    EXPECT_EQ(mailer::MailerDialogs().Run(mailer::kViewFaxPage, {0, {page_line}}), 1);
    EXPECT_TRUE(ui::testing::BoxLog().empty());

    // A path outside the fax folder, and the page viewer's settings.
    const std::string outside = "Page * 1* is stored in file */etc/PAGE0000.FAX* ";
    EXPECT_EQ(mailer::ViewFaxPage(outside), 0);
    EXPECT_TRUE(Shown("E_EXFAXV", "/etc/PAGE0000.FAX", "File not found"));
    SetViewers("true", "");
    EXPECT_EQ(mailer::ViewFaxPage(page_line), 0);
    EXPECT_TRUE(Shown("E_NODFAXVCONV"));
    SetViewers("true", "viewer-without-parameter");
    EXPECT_EQ(mailer::ViewFaxPage(page_line), 0);
    EXPECT_TRUE(Shown("E_PARAM1FA"));
    SetViewers("no-such-viewer-here", "true %1");
    EXPECT_EQ(mailer::ViewReceivedFax(hint_line), 0);
    EXPECT_TRUE(Shown("E_EXFAXV", folder + "pages.tif", "File not found"));
}

}  // namespace
