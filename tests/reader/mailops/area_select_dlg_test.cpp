// The area selection over a message base made by the test writer: the full list's rows and choice, the user's
// own list cleaned of removed areas and edited (Add, Del, Up, Down, Rest, Save), Cancel dropping what was not
// saved, and the drop-down form: its place, a click into the list choosing, a click beside it cancelling.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/user_area_order.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing.h"
#include "reader/mailops/area_select_dlg.h"
#include "reader/mailops/area_select_rows.h"
#include "tests/core/msgbase/base_fixture.h"
#include "tests/support/peer.h"

namespace {

namespace ui = platform::ui;
using D = reader::CAreaSelectDlg;

class AreaSelection : public fixture::MsgBaseTest
{
protected:
    void SetUp() override
    {
        fixture::MsgBaseTest::SetUp();
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
        fixture::Area one = fixture::MakeArea("FIDO.ONE", "00000002");
        one.description = "First echo";
        one.total = 10;
        one.read = 4;
        fixture::Area two = fixture::MakeArea("FIDO.TWO", "00000003");
        two.total = 2;
        two.read = 5;  // more read than there are: no unread mails
        fixture::Area bbs = fixture::MakeArea("$BBSMAILS$", "00000004");
        bbs.total = 3;
        fixture::WriteAreaList(Base(), fixture::WithFixedAreas({one, two, bbs}));
        ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
        // Loading sorts the areas by tag: "$BBSMAILS$" 2, FIDO.ONE 3, FIDO.TWO 4 (shown).
        core::CurrentArea().area_index = 4;
        ASSERT_EQ(core::DbGetAreaByIndex(4, core::CurrentArea().area), core::AREADB_OK);
        UserList().RemoveAll();
    }
    void TearDown() override
    {
        UserList().RemoveAll();
        ui::testing::Reset();
        fixture::MsgBaseTest::TearDown();
    }
    static core::CConfigList& UserList() { return core::UserAreaOrderList(); }
    static std::vector<std::string> Cells(ui::Dialog& d, int id, int row)
    {
        ui::ListView list(d, id);
        std::vector<std::string> cells;
        for (int c = 0; c < list.ColumnCount(); ++c)
            cells.push_back(list.ItemText(row, c));
        return cells;
    }
    static int Selected(ui::Dialog& d, int id) { return ui::ListView(d, id).NextSelected(-1); }
    static std::vector<std::string> SavedLines()
    {
        core::CConfigList saved;
        EXPECT_EQ(saved.LoadList(core::kUserAreaOrderFile, 0), 1);
        return saved.Items();
    }
    int Run(D& dialog, std::function<void(ui::Dialog&)> script)
    {
        ui::testing::ExpectDialog(D::kDialogKey, std::move(script));
        return dialog.DoModal();
    }
    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const ui::testing::BoxCall& box : ui::testing::BoxLog())
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(AreaSelection, TheFullListShowsEveryAreaWithItsCountsAndOkChoosesTheSelectedRow)
{
    D dialog;
    EXPECT_EQ(
        Run(dialog,
            [&](ui::Dialog& d) {
                EXPECT_EQ(ui::ListView(d, D::kFullList).Count(), 5);
                EXPECT_EQ(ui::ListView(d, D::kFullList).ColumnTitle(3), "Area Description");
                EXPECT_EQ(Cells(d, D::kFullList, 2),
                          (std::vector<std::string>{"$BBSMAILS$", "3", "---", "BBS Local Mailarea"}));
                EXPECT_EQ(Cells(d, D::kFullList, 3), (std::vector<std::string>{"FIDO.ONE", "10", "6", "First echo"}));
                EXPECT_EQ(Cells(d, D::kFullList, 4), (std::vector<std::string>{"FIDO.TWO", "2", "0", ""}));
                EXPECT_EQ(Selected(d, D::kFullList), 4);  // the shown area
                EXPECT_TRUE(d.IsVisible(D::kFullList));
                EXPECT_FALSE(d.IsVisible(D::kUserList));
                for (const int id : {D::kSave, D::kRest, D::kComment, D::kAdd, D::kDelete, D::kUp, D::kDown})
                    EXPECT_FALSE(d.IsEnabled(id)) << id;
                d.SelectItem(D::kFullList, 3);
                d.Click(D::kOk);
            }),
        ui::kIdOk);
    EXPECT_EQ(core::CurrentArea().area_index, 3);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Common, "ShortAreaList", -1), 0);
    EXPECT_NE(core::ProfileGetString(core::ProfileSection::Dialogs, D::kDialogKey, ""), "");  // its place
}

TEST_F(AreaSelection, TheUserListDropsRemovedAreasAndIsEditedInPlace)
{
    UserList().Assign({";Fido", "FIDO.TWO\t2\t0\t", "GONE.AREA\t1\t1\tremoved since", "fido.one\t10\t6\tFirst echo"});
    ASSERT_EQ(UserList().SaveList(core::kUserAreaOrderFile, 0), 1);
    core::ProfileWriteInt(core::ProfileSection::Common, "ShortAreaList", 1, false);
    D dialog;
    EXPECT_EQ(
        Run(dialog,
            [&](ui::Dialog& d) {
                EXPECT_EQ(d.GetCheck(D::kUserDisplay), 1);
                EXPECT_TRUE(d.IsVisible(D::kUserList));
                EXPECT_FALSE(d.IsVisible(D::kFullList));
                EXPECT_TRUE(d.IsEnabled(D::kRest));
                // The removed area is gone from the list and from the file at once.
                const std::vector<std::string> cleaned{";Fido", "FIDO.TWO\t2\t0\t", "fido.one\t10\t6\tFirst echo"};
                EXPECT_EQ(UserList().Items(), cleaned);
                EXPECT_EQ(SavedLines(), cleaned);
                EXPECT_EQ(Selected(d, D::kUserList), 1);  // FIDO.TWO, the shown area
                EXPECT_EQ(Cells(d, D::kUserList, 0)[0], ";Fido");

                d.Click(D::kUp);  // FIDO.TWO above the comment, still selected
                EXPECT_EQ(UserList().GetAt(0), "FIDO.TWO\t2\t0\t");
                EXPECT_EQ(Selected(d, D::kUserList), 0);
                d.Click(D::kUp);  // nothing above the first line
                EXPECT_EQ(UserList().GetAt(0), "FIDO.TWO\t2\t0\t");
                d.SelectItem(D::kUserList, 2);
                d.Click(D::kDown);  // nothing below the last
                EXPECT_EQ(UserList().GetAt(2), "fido.one\t10\t6\tFirst echo");

                d.SetText(D::kComment, " Local ");
                d.SelectItem(D::kUserList, 0);
                d.Click(D::kAdd);
                EXPECT_EQ(UserList().GetAt(1), "; Local ");
                EXPECT_EQ(Selected(d, D::kUserList), 1);
                d.Click(D::kDelete);
                EXPECT_EQ(UserList().GetCount(), 3);

                d.Click(D::kRest);  // the three areas the list leaves out, behind a heading
                EXPECT_EQ(UserList().GetCount(), 7);
                EXPECT_EQ(UserList().GetAt(3), "; --- Nonlisted Areas ---");
                EXPECT_EQ(UserList().GetItemField(4, 0), "NETMAIL");
                EXPECT_EQ(UserList().GetAt(6), "$BBSMAILS$\t3\t---\tBBS Local Mailarea");
                EXPECT_EQ(Selected(d, D::kUserList), 3);
                EXPECT_EQ(BoxTexts(), std::vector<std::string>{"3 areas without a description were added."});
                d.Click(D::kRest);  // every area has its line: nothing, and no message
                EXPECT_EQ(UserList().GetCount(), 7);
                EXPECT_EQ(ui::testing::BoxLog().size(), 1u);
                d.Click(D::kSave);
                EXPECT_EQ(SavedLines(), UserList().Items());

                d.Click(D::kOk);  // a comment line chooses nothing: the dialog stays
                EXPECT_TRUE(d.IsModal());
                d.SendNotify(D::kUserList, ui::Notify::DoubleClicked);
                d.SelectItem(D::kUserList, 2);
                d.SendNotify(D::kUserList, ui::Notify::DoubleClicked);  // "fido.one": FIDO.ONE
                EXPECT_EQ(Selected(d, D::kFullList), 3);
            }),
        ui::kIdOk);
    EXPECT_EQ(core::CurrentArea().area_index, 3);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Common, "ShortAreaList", -1), 1);
}

TEST_F(AreaSelection, CancelDropsTheEditsThatWereNotSaved)
{
    UserList().Assign({"FIDO.ONE\t10\t6\tFirst echo", "FIDO.TWO\t2\t0\t"});
    ASSERT_EQ(UserList().SaveList(core::kUserAreaOrderFile, 0), 1);
    const std::vector<std::string> saved = UserList().Items();
    D dialog;
    EXPECT_EQ(Run(dialog,
                  [&](ui::Dialog& d) {
                      d.Click(D::kUserDisplay);
                      d.SelectItem(D::kUserList, 0);
                      d.Click(D::kDelete);
                      d.Click(D::kRest);
                      EXPECT_NE(UserList().Items(), saved);
                      d.Click(D::kUserDisplay);  // back to the full list: the editing is off again
                      EXPECT_FALSE(d.IsEnabled(D::kAdd));
                      EXPECT_TRUE(d.IsVisible(D::kFullList));
                      d.SendNotify(D::kFullList, ui::Notify::RightClicked);
                  }),
              ui::kIdCancel);
    EXPECT_EQ(UserList().Items(), saved);
    EXPECT_EQ(core::CurrentArea().area_index, 4);
    EXPECT_EQ(core::ProfileGetInt(core::ProfileSection::Common, "ShortAreaList", -1), -1);
}

TEST_F(AreaSelection, TheDropDownLiesBesideTheAnchorAndAClickChoosesOrCancels)
{
    struct Case
    {
        ui::Rect anchor;
        int window_right, frame;
        ui::Rect want;
    };
    const Case cases[] = {
        {{0, 100, 40, 130}, 800, 4, {40, 130, 774, 430}},  // 800 less 16, 4 and 6
        {{0, 0, 790, 20}, 800, 4, {790, 20, 791, 320}},    // never narrower than a pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(reader::DropDownRect(c.anchor, c.window_right, c.frame, 300), c.want);

    const auto drop_down = [&](std::function<void(ui::Dialog&)> act) {
        D dialog({10, 20, 50, 60}, 900, 3);
        return Run(dialog, [&](ui::Dialog& d) {
            EXPECT_NE(d.Template().style & ui::dialog_style::Popup, 0u);
            const ui::Rect frame = d.WindowRect();
            EXPECT_EQ(frame.left, 50);
            EXPECT_EQ(frame.top, 60);
            EXPECT_EQ(frame.right, 900 - 16 - 3 - 6);
            EXPECT_EQ(d.ControlRect(D::kFullList).top, 0);
            EXPECT_EQ(d.ControlRect(D::kFullList).bottom, frame.Height());
            EXPECT_GE(d.ControlRect(D::kOk).top, frame.Height());  // below the window's edge
            EXPECT_FALSE(d.IsVisible(D::kUserDisplay));
            EXPECT_FALSE(d.IsVisible(D::kAdd));
            EXPECT_TRUE(d.KeyDown({ui::key::Tab, 0, D::kFullList}));  // swallowed
            EXPECT_TRUE(d.IsModal());
            act(d);
        });
    };
    EXPECT_EQ(drop_down([](ui::Dialog& d) {
                  EXPECT_FALSE(d.MouseDown({ui::MouseButton::Left, true, {5, 5}, {}, D::kFullList}));
                  d.SelectItem(D::kFullList, 2);  // the list takes the click
                  EXPECT_TRUE(d.FireTimer(D::kPickTimer));
              }),
              ui::kIdOk);
    EXPECT_EQ(core::CurrentArea().area_index, 2);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Dialogs, D::kDialogKey, ""), "");  // no place kept
    EXPECT_EQ(drop_down([](ui::Dialog& d) {
                  d.SelectItem(D::kFullList, 1);
                  EXPECT_TRUE(d.MouseDown({ui::MouseButton::Left, true, {5, 5}, {}, 0}));
              }),
              ui::kIdCancel);
    EXPECT_EQ(core::CurrentArea().area_index, 2);
}

}  // namespace
