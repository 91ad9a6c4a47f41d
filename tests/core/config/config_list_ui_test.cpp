// Config lists in window controls without a screen: list boxes and list views filled from the items, and
// pop-up menus built from menu rows and answered by the test.
#include "core/config/config_list_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/config/config_list.h"
#include "core/lang/ui_language.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing.h"

namespace {

namespace ui = platform::ui;
using core::CConfigList;

enum : int { kBox = 1001, kView = 1002, kSortedBox = 1003 };

ui::DialogTemplate ListsTemplate()
{
    using namespace ui;
    return DialogTemplate{900,
                          "Lists",
                          "IDD_TEST_LISTS",
                          {0, 0, 300, 200},
                          {
                              {Kind::ListBox, kBox, {4, 4, 140, 90}},
                              {Kind::ListView, kView, {150, 4, 140, 90}},
                              {Kind::ListBox, kSortedBox, {4, 100, 140, 90}, "", style::Sort},
                          }};
}

class ConfigListUi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        ui::testing::Reset();
    }
};

std::vector<std::string> BoxItems(const ui::ListBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.Count(); ++i)
        items.push_back(box.Text(i));
    return items;
}

CConfigList MenuList()
{
    CConfigList menu;
    menu.AddMenuRow("30% subjectview", "30% Subjectdarstellung", "\xC2\xFB\xF1\xEE\xF2\xE0 30%", 32780, 0);
    menu.AddMenuRow("SEPARATOR", "SEPARATOR", "SEPARATOR", 0, 0);
    menu.AddMenuRow("Mark all as read", "Alle als gelesen", "\xCF\xEE\xEC\xE5\xF2\xE8\xF2\xFC", 32839,
                    ui::menu_flag::Checked);
    menu.AddMenuRow("Legend", "Legende", "\xCB\xE5\xE3\xE5\xED\xE4\xE0", 0, ui::menu_flag::Grayed);
    return menu;
}

}  // namespace

TEST_F(ConfigListUi, ListBoxTakesTheItemsInOrder)
{
    ui::Dialog d(ListsTemplate());
    ui::ListBox box(d, kBox);
    box.AddString("stale");
    CConfigList list;
    for (const char* item : {"2:5020/1\tBoss", "1:1/1\tOther", ""})
        list.AddTail(item);
    core::FillListBox(list, box);
    EXPECT_EQ(BoxItems(box), list.Items());
    EXPECT_TRUE(d.ReadControl(kBox, [](const ui::ControlState& c) { return c.redraw; }));  // switched on again

    ui::ListBox sorted(d, kSortedBox);  // a sorting box sorts what it is given
    core::FillListBox(list, sorted);
    EXPECT_EQ(BoxItems(sorted), (std::vector<std::string>{"", "1:1/1\tOther", "2:5020/1\tBoss"}));

    core::FillListBox(CConfigList(), box);
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(ConfigListUi, ListViewRowsHoldTheTabFields)
{
    ui::Dialog d(ListsTemplate());
    ui::ListView view(d, kView);
    for (int c = 0; c < 3; ++c)
        view.InsertColumn(c, "col", 40);
    view.InsertItem(0, "stale");
    CConfigList list;
    list.AddTail("a\tb\tc\tbeyond the columns");
    list.AddTail("only");
    list.AddTail("\t\tlast");
    core::FillListView(list, view);
    ASSERT_EQ(view.Count(), 3);
    const std::vector<std::vector<std::string>> want = {{"a", "b", "c"}, {"only", "", ""}, {"", "", "last"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(view.ItemText(r, c), want[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << r << "," << c;
    }
    core::FillListView(CConfigList(), view);
    EXPECT_EQ(view.Count(), 0);
}

TEST_F(ConfigListUi, MenuRowsBecomeItemsOfTheLanguage)
{
    namespace flag = ui::menu_flag;
    struct Case
    {
        int language;
        const char* first;
        const char* third;
    };
    const Case cases[] = {
        {core::kLangEnglish, "30% subjectview", "Mark all as read"},
        {core::kLangGerman, "30% Subjectdarstellung", "Alle als gelesen"},
        {core::kLangRussian, "\xC2\xFB\xF1\xEE\xF2\xE0 30%", "\xCF\xEE\xEC\xE5\xF2\xE8\xF2\xFC"},
        {7, "30% subjectview", "Mark all as read"},  // an unknown language shows English
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const ui::Menu menu = core::BuildPopupMenu(MenuList(), c.language);
        const auto& items = menu.Items();
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[0].text, c.first);
        EXPECT_EQ(items[0].id, 32780);
        EXPECT_EQ(items[0].flags, 0u);
        EXPECT_EQ(items[1].id, 0);
        EXPECT_EQ(items[1].text, "dummy");
        EXPECT_EQ(items[1].flags, flag::Separator | flag::Grayed);
        EXPECT_EQ(items[2].text, c.third);
        EXPECT_EQ(items[2].id, 32839);
        EXPECT_EQ(items[2].flags, flag::Checked);
        EXPECT_EQ(items[3].flags, flag::Grayed);
    }

    CConfigList greyed = MenuList();
    greyed.INT3 = core::kPopupMenuGreyed;
    const ui::Menu greyed_menu = core::BuildPopupMenu(greyed, core::kLangEnglish);
    for (const auto& item : greyed_menu.Items())
        EXPECT_TRUE(item.flags & flag::Grayed) << item.text;
    CConfigList odd;
    odd.AddTail("No numbers\t\t\tid?\tflags?");  // fields that hold no number read as 0
    const auto odd_items = core::BuildPopupMenu(odd, core::kLangEnglish).Items();
    ASSERT_EQ(odd_items.size(), 1u);
    EXPECT_EQ(odd_items[0].id, 0);
    EXPECT_EQ(odd_items[0].flags, 0u);
}

TEST_F(ConfigListUi, MenuOpensAtThePointOrTenPixelsUpAndLeft)
{
    CConfigList menu = MenuList();
    EXPECT_EQ(core::PopupMenuPoint(menu, 300, 200), (ui::Point{300, 200}));
    menu.INT1 = core::kPopupMenuShifted;
    EXPECT_EQ(core::PopupMenuPoint(menu, 300, 200), (ui::Point{290, 190}));
    menu.INT1 = 98;
    EXPECT_EQ(core::PopupMenuPoint(menu, 5, 5), (ui::Point{5, 5}));
}

TEST_F(ConfigListUi, ChosenItemReachesTheOwnerAsACommand)
{
    ui::Dialog owner(ListsTemplate());
    std::vector<int> commands;
    for (int id : {32780, 32839, 0})
        owner.On(id, ui::Notify::Clicked, [&commands, id] { commands.push_back(id); });

    core::SetUiLanguage(core::kLangRussian);
    ui::testing::QueueMenuAnswer(32839);
    EXPECT_EQ(core::ShowPopupMenu(MenuList(), 100, 100, &owner), 1);
    EXPECT_EQ(commands, (std::vector<int>{32839}));

    ui::testing::QueueMenuAnswer(0);  // dismissed
    EXPECT_EQ(core::ShowPopupMenu(MenuList(), 100, 100, &owner), 1);
    EXPECT_EQ(core::ShowPopupMenu(MenuList(), 100, 100, &owner), 1);  // unscripted: cancelled
    EXPECT_EQ(commands, (std::vector<int>{32839}));

    CConfigList greyed = MenuList();
    greyed.INT3 = core::kPopupMenuGreyed;
    ui::testing::QueueMenuAnswer(32780);  // a greyed item cannot be chosen
    EXPECT_EQ(core::ShowPopupMenu(greyed, 100, 100, &owner), 1);
    EXPECT_EQ(commands, (std::vector<int>{32839}));

    ui::testing::QueueMenuAnswer(32780);  // without an owner the choice goes nowhere
    EXPECT_EQ(core::ShowPopupMenu(MenuList(), 100, 100, nullptr), 1);
    EXPECT_EQ(commands, (std::vector<int>{32839}));
}
