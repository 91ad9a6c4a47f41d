// "Execute for:" as the reader's bulk commands run it: each answer turns into the subject list's selection.
#include <gtest/gtest.h>

#include "core/mail/reader_state.h"
#include "reader/areaorder/area_dialog_registration.h"
#include "reader/areaorder/choose_mark_dlg.h"
#include "reader/commands/bulk_commands.h"
#include "reader/prefs/preference_dialogs.h"
#include "tests/reader/commands/reader_window_fixture.h"

namespace {

using commands_test::ReaderWindowTest;
using reader::CMainReaderDlg;
namespace ui = platform::ui;
using D = reader::CChooseMarkDlg;

class ScopeChooserTest : public ReaderWindowTest
{
protected:
    void SetUp() override
    {
        ReaderWindowTest::SetUp();
        reader::RegisterAreaOrderDialogs();
    }
    void TearDown() override
    {
        reader::PreferenceDialogs().Register(reader::kChooseScope, nullptr);
        ReaderWindowTest::TearDown();
    }
};

TEST_F(ScopeChooserTest, EachAnswerGivesItsSelection)
{
    WriteEcho({EchoMail("0"), EchoMail("1"), EchoMail("2"), EchoMail("3"), EchoMail("4")},
              {"a\r", "b\r", "c\r", "d\r", "e\r"});
    using Rows = std::vector<int>;
    const struct
    {
        int button;
        Rows marked;
        bool goes_on;
        Rows selected;
    } cases[] = {
        {D::kSelected, {1, 3}, true, {0, 1}},
        {D::kMarked, {1, 3}, true, {1, 3}},
        {D::kMarked, {}, true, {}},  // nothing marked: nothing selected
        {D::kSelectedAndMarked, {1, 3}, true, {0, 1, 3}},
        {D::kCancel, {1, 3}, false, {0, 1}},
    };
    Run([&](CMainReaderDlg& w) {
        ASSERT_EQ(w.RowCount(), 5);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.button) + " marked " + std::to_string(c.marked.size()));
            w.SetSelectedRows({0, 1});
            for (int row = 0; row < 5; ++row)
                core::SubjectRows().SetMark(row, false);
            for (const int row : c.marked)
                core::SubjectRows().SetMark(row, true);
            ui::testing::ExpectDialog(D::kDialogKey, [&](ui::Dialog& d) {
                EXPECT_EQ(d.Caption(), "Execute for:");
                d.Click(c.button);
            });
            EXPECT_EQ(reader::ApplyScopeChoice(w), c.goes_on);
            EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
            EXPECT_EQ(w.SubjectRowsPort().SelectedRows(), c.selected);
        }
    });
}

}  // namespace
