// Translating dialogs by key prefix, remembered positions, and the resize engine.
#include "core/dialogs/dialog_texts.h"

#include <gtest/gtest.h>

#include "core/dialogs/control_layout.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/testing.h"
#include "tests/support/temp_dir.h"

namespace ui = platform::ui;

namespace {

enum : int { kList = 1002, kName = 1003, kNote = 1004, kOk = 1, kGrip = 1010 };

ui::DialogTemplate AddressBook()
{
    using namespace ui;
    return DialogTemplate{165,
                          "Address book",
                          "IDD_ADR",
                          {0, 0, 200, 120},
                          {
                              {Kind::ListBox, kList, {4, 4, 120, 80}},
                              {Kind::Static, kName, {130, 4, 60, 10}, "Name:"},
                              {Kind::Static, kNote, {130, 20, 60, 20}, "Note"},
                              {Kind::Button, kOk, {140, 100, 50, 14}, "OK"},
                          }};
}

class DialogServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        core::SetProfileFileName(m_dir / "vesk.ini");
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        core::SetLanguageTable({});
    }
    testsupport::TempDir m_dir;
};

}  // namespace

TEST_F(DialogServices, TranslateByKeyPrefixWithLineBreaks)
{
    // "IDD_ADR" is the beginning of the earlier "IDD_ADRBOOK": that block is used.
    core::SetLanguageTable(
        {"IDD_OTHER", "Andere", "x", "IDD_ADRBOOK", "Adressbuch", "Name:", "Erste\\Zweite", "IDD_ADR", "nie", "nie"});
    ui::Dialog d(AddressBook());
    const int ids[] = {kName, kNote, 4242};
    core::TranslateDialog(d, "IDD_ADR", ids);
    EXPECT_EQ(d.Caption(), "Address book");  // English UI: nothing changes
    core::SetUiLanguage(core::kLangGerman);
    core::TranslateDialog(d, "IDD_ADR", ids);
    EXPECT_EQ(d.Caption(), "Adressbuch");
    EXPECT_EQ(d.Text(kName), "Name:");
    EXPECT_EQ(d.Text(kNote), "Erste\r\nZweite");
    ui::Dialog other(AddressBook());
    core::TranslateDialog(other, "IDD_MISSING", ids);
    EXPECT_EQ(other.Caption(), "Address book");
    // A block at the end of the table: controls beyond it keep their texts.
    core::SetLanguageTable({"IDD_ADRBOOK", "Adressbuch", "Name:"});
    ui::Dialog short_block(AddressBook());
    core::TranslateDialog(short_block, "IDD_ADRBOOK", ids);
    EXPECT_EQ(short_block.Text(kName), "Name:");
    EXPECT_EQ(short_block.Text(kNote), "Note");
}

TEST_F(DialogServices, PositionsAreSavedAndRestored)
{
    struct Case
    {
        const char* stored;
        bool moved;
        bool shown;
    };
    const Case cases[] = {
        {"3,4,500,400,1", true, true},
        {"3,4,500,400,0", true, false},
        {"3,4,500,400", true, false},
        {"3,4,500", false, false},
        {"", false, false},
        {"junk", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        core::ProfileWriteString(core::ProfileSection::Dialogs, "IDD_ADR", c.stored, false);
        ui::Dialog d(AddressBook());
        d.Create();
        const ui::Rect before = d.WindowRect();
        core::ControlLayout table[1];
        core::RestoreDialogLayout("IDD_ADR", d, table);
        if (c.moved) {
            EXPECT_EQ(d.WindowRect(), (ui::Rect{3, 4, 500, 400}));
            EXPECT_EQ(d.ClientRect(), (ui::Rect{0, 0, 497, 396}));
        } else {
            EXPECT_EQ(d.WindowRect(), before);
        }
        EXPECT_EQ(d.IsWindowVisible(), c.shown);
    }
    ui::Dialog d(AddressBook());
    d.Create();
    d.MoveWindow({10, 20, 310, 220});
    d.ShowWindow(true);
    core::SaveDialogPos("IDD_ADR", &d);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_ADR", ""), "10,20,310,220,1");
    core::SaveDialogPos("IDD_NULL", nullptr);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Dialogs, "IDD_NULL", "none"), "none");
}

TEST_F(DialogServices, LayoutGrowsFromTheFirstRectanglesAndShrinksBack)
{
    ui::Dialog d(AddressBook());
    d.Create();
    core::ControlLayout table[] = {
        {0, {}, {}, 0, 0, 0, 0, 0},     {kList, {}, {}, 0, 0, 3, 3, 0},  // grows with the window
        {kOk, {}, {}, 2, 2, 2, 2, 0},                                    // a button that stays at the bottom
        {kNote, {}, {}, 0, 1, 1, 0, 0},                                  // moves right
        {4711, {}, {}, 3, 3, 3, 3, 0},                                   // no such control
    };
    core::RestoreDialogLayout("IDD_ADR", d, table);
    const ui::Rect list = d.ControlRect(kList), ok = d.ControlRect(kOk), note = d.ControlRect(kNote);
    EXPECT_EQ(table[0].first, d.ClientRect());
    EXPECT_EQ(table[1].first, list);
    const ui::Rect client = d.ClientRect();
    d.Resize(client.Width() + 50, client.Height() + 30);
    core::ResizeDialogLayout(d, table);
    EXPECT_EQ(d.ControlRect(kList), (ui::Rect{list.left, list.top, list.right + 50, list.bottom + 30}));
    EXPECT_EQ(d.ControlRect(kOk), (ui::Rect{ok.left, ok.top + 30, ok.right, ok.bottom + 30}));
    EXPECT_EQ(d.ControlRect(kNote), (ui::Rect{note.left + 50, note.top, note.right + 50, note.bottom}));
    EXPECT_EQ(table[1].moved, 1);
    // Smaller than the first size: everything stands where the template put it again.
    d.Resize(client.Width() - 20, client.Height());
    core::ResizeDialogLayout(d, table);
    EXPECT_EQ(d.ControlRect(kList), list);
    EXPECT_EQ(d.ControlRect(kOk), ok);
    EXPECT_EQ(d.ControlRect(kNote), note);
    EXPECT_EQ(table[1].moved, 0);
}

TEST_F(DialogServices, SizeGripLines)
{
    ui::Dialog d(AddressBook());
    d.Create();
    d.Resize(100, 50);
    ui::RecordingPainter painter({0, 0, 100, 50});
    core::DrawSizeGrip(d, painter);
    const std::vector<std::string> want{"line 93,50-100,43", "line 94,50-100,44", "line 95,50-100,45",
                                        "line 96,50-100,46", "line 97,50-100,47", "line 98,50-100,48",
                                        "line 99,50-100,49"};
    EXPECT_EQ(painter.Operations(), want);
}
