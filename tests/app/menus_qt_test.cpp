// The menu bars with their drop-down menus, the context menus and the About box on the Qt backend offscreen, in
// English, German and Russian. The pictures land in build/*/screenshots for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/application_commands.h"
#include "core/config/config_list_ui.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "reader/about/about_dlg.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/menus/context_menus.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/png_size.h"
#include "tests/support/qt_screen.h"

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using reader::CMainReaderDlg;

struct Language
{
    const char* name;
    int number;
    pw::CodePagePair pages;
};
const Language kLanguages[] = {
    {"English", core::kLangEnglish, {pw::CodePage::Cp437, pw::CodePage::Cp1252}},
    {"German", core::kLangGerman, {pw::CodePage::Cp437, pw::CodePage::Cp1252}},
    {"Russian", core::kLangRussian, {pw::CodePage::Cp866, pw::CodePage::Cp1251}},
};

struct NamedMenu
{
    reader::ContextMenu menu;
    const char* name;
};
const NamedMenu kContextMenus[] = {
    {reader::ContextMenu::SubjectList, "subject_list"},   {reader::ContextMenu::MailText, "mail_text"},
    {reader::ContextMenu::HeaderFields, "header_fields"}, {reader::ContextMenu::StatusLegend, "status_legend"},
    {reader::ContextMenu::EditorText, "editor_text"},     {reader::ContextMenu::EditorRecipient, "editor_field"},
    {reader::ContextMenu::AddressBook, "address_book"},   {reader::ContextMenu::NodelistPicker, "nodelist_picker"},
};

class MenusQt : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ASSERT_TRUE(testsupport::QtScreenStarted()) << "the Qt backend did not start";
        testsupport::PrepareQtScreen();
        for (const char* name : {"VeskMsg.def", "lang.def"})
            std::filesystem::copy_file(testsupport::SourceDir() + "/data/" + name, m_dir / name);
        core::ProfileWriteInt(core::ProfileSection::Common, "LeftToolbar", 1, false);
        core::ProfileWriteString(core::ProfileSection::Dialogs, CMainReaderDlg::kDialogKey,
                                 "44,0,1,-1,-1,-1,-1,40,40,1000,700", false);
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas());
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        m_shots = testsupport::ScreenshotsDir();
    }
    void TearDown() override
    {
        testsupport::ClearQtScreen();
        core::SetUiLanguage(core::kLangEnglish);
        pw::SetCodePages(pw::DefaultCodePages());
        fixture::MsgBaseTest::TearDown();
    }
    // Keeps a picture among the screenshots; it must be a PNG of at least the given size.
    void Keep(const std::string& png, int min_width, int min_height)
    {
        int width = 0, height = 0;
        ASSERT_TRUE(testsupport::PngSize(png, width, height)) << png;
        EXPECT_GE(width, min_width) << png;
        EXPECT_GE(height, min_height) << png;
        std::filesystem::copy_file(png, m_shots / std::filesystem::path(png).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path m_shots;
};

TEST_F(MenusQt, TheMenuBarItsMenusAndTheContextMenusInThreeLanguages)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        pw::SetCodePages(language.pages);
        core::ProfileWriteString(core::ProfileSection::Common, "Language", language.name, false);
        reader::MainWindowServices services;
        services.application_commands = app::AddApplicationCommands;
        CMainReaderDlg window({"nosplash"}, services);
        const std::string prefix = m_dir / (std::string("menu_") + language.name);
        ui::testing::ExpectDialog(CMainReaderDlg::kDialogKey, [&](ui::Dialog& d) {
            auto& w = static_cast<CMainReaderDlg&>(d);
            EXPECT_EQ(core::UiLanguage(), language.number);
            ASSERT_NE(w.MenuBar(), nullptr);
            EXPECT_TRUE(w.SaveImage(prefix + "_bar.png"));
            // Each drop-down menu of the bar, with the items of rooms not built greyed.
            const std::vector<ui::MenuItem>& tops = w.MenuBar()->Items();
            for (std::size_t i = 0; i < tops.size(); ++i) {
                ui::Menu drop;
                drop.Items() = tops[i].items;
                const std::string png = prefix + "_" + std::to_string(i + 1) + ".png";
                EXPECT_TRUE(ui::SaveMenuImage(drop, png));
                Keep(png, 100, 40);
            }
            for (const NamedMenu& m : kContextMenus) {
                const ui::Menu menu = core::BuildPopupMenu(
                    reader::ContextMenuList(m.menu, [&w](int id) { return w.Commands().Available(id); }),
                    language.number);
                const std::string png = m_dir / (std::string("context_") + language.name + "_" + m.name + ".png");
                EXPECT_TRUE(ui::SaveMenuImage(menu, png));
                Keep(png, 40, 18);
            }
            w.SendCommand(reader::ctl::kExit);
        });
        EXPECT_EQ(window.DoModal(), ui::kIdCancel);
        Keep(prefix + "_bar.png", 600, 400);
    }
}

TEST_F(MenusQt, TheAboutBoxInThreeLanguagesClosesOnAClick)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        pw::SetCodePages(language.pages);
        core::SetUiLanguage(language.number);
        const std::string png = m_dir / (std::string("about_") + language.name + ".png");
        ui::testing::ExpectDialog(reader::CAboutDlg::kDialogKey, [&](ui::Dialog& d) {
            EXPECT_TRUE(d.SaveImage(png));
            EXPECT_TRUE(d.ClippedTexts().empty());
            d.MouseDown({ui::MouseButton::Left, true, {5, 200}, {}, reader::CAboutDlg::kPicture});
        });
        reader::CAboutDlg about;
        EXPECT_EQ(about.DoModal(), ui::kIdOk);  // the click ended it
        Keep(png, 420, 240);
    }
}

}  // namespace
