// The script editor without a screen: the palette, inserting an entry at the caret, loading and saving a script
// with its lines cut to 299 characters, and the fifteen assignments saved or left alone.
#include "mailproc/scripts/script_editor_dlg.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/settings/profile_settings.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing.h"
#include "tests/mailproc/inbound/station_fixture.h"

namespace {

namespace ui = platform::ui;
using namespace mailproc;
using D = CScriptEditorDlg;

class ScriptEditor : public stationfix::StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        ui::testing::Reset();
    }
    void TearDown() override
    {
        ui::testing::Reset();
        StationTest::TearDown();
    }
    int Run(CScriptEditorDlg& dialog, std::function<void(ui::Dialog&)> script)
    {
        ui::testing::ExpectDialog(D::kDialogKey, std::move(script));
        return dialog.DoModal();
    }
};

TEST_F(ScriptEditor, PaletteInsertAndSavedLines)
{
    const std::string path = m_dir / "night.vks";
    CScriptEditorDlg dialog;
    (void)Run(dialog, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(D::kName), "New script");
        ui::ListBox palette(d, D::kPalette);
        ASSERT_EQ(palette.Count(), static_cast<int>(ScriptPaletteEntries().size()));
        EXPECT_EQ(palette.Text(0), "Show Mailer");
        EXPECT_EQ(palette.Text(palette.Count() - 1), "PrintCurrentMail");
        d.SetText(D::kText, "Beep\r\nRescan");
        ui::Edit(d, D::kText).SetSel(6, 12);  // "Rescan" selected: replaced
        palette.SetCurSel(34);                // "StartMailer"
        d.SendNotify(D::kPalette, ui::Notify::DoubleClicked);
        EXPECT_EQ(d.Text(D::kText), "Beep\r\nStartMailer\r\n");
        d.SetText(D::kText, d.Text(D::kText) + "Message " + std::string(300, 'x'));
        ui::testing::QueueFileAnswer(path);
        d.SendNotify(D::kSaveScript, ui::Notify::Clicked);
        EXPECT_EQ(d.Text(D::kName), "night.vks");
        d.SendNotify(D::kCancel, ui::Notify::Clicked);
    });
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "Beep\nStartMailer\nMessage " + std::string(291, 'x') + "\n");

    // Loading shows the file's name and its lines.
    CScriptEditorDlg opened(path);
    (void)Run(opened, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(D::kName), "night.vks");
        EXPECT_EQ(d.Text(D::kText).substr(0, 19), "Beep\r\nStartMailer\r\n");
        d.SendNotify(D::kCancel, ui::Notify::Clicked);
    });
}

TEST_F(ScriptEditor, TheFifteenAssignmentsAreSavedOnlyBySave)
{
    WriteProfile("Scripts", "Func12", "/home/me/f12.vks");
    CScriptEditorDlg cancelled;
    (void)Run(cancelled, [&](ui::Dialog& d) {
        EXPECT_EQ(d.Text(1205), "/home/me/f12.vks");
        d.SetText(1173, "/home/me/user1.vks");
        d.SendNotify(D::kCancel, ui::Notify::Clicked);
    });
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Scripts, "User1", "none"), "none");

    CScriptEditorDlg dialog;
    (void)Run(dialog, [&](ui::Dialog& d) {
        for (const auto& a : D::Assignments())
            d.SetText(a.edit, std::string("/s/") + a.key + ".vks");
        ui::testing::QueueFileAnswer("/picked/by/dialog.vks");
        d.SendNotify(1206, ui::Notify::Clicked);  // the F12 "..."
        d.SendNotify(D::kSaveAssignments, ui::Notify::Clicked);
    });
    const char* keys[] = {"User1", "User2", "User3", "User4", "User5", "Func2",  "Func3", "Func4",
                          "Func5", "Func6", "Func7", "Func8", "Func9", "Func11", "Func12"};
    for (const char* key : keys) {
        const std::string want =
            std::string(key) == "Func12" ? "/picked/by/dialog.vks" : std::string("/s/") + key + ".vks";
        EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Scripts, key, ""), want) << key;
    }
}

}  // namespace
