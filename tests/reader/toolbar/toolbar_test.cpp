// The floating toolbar without a screen: the places of "iconord.cfg" names, the icon button's faces and busy
// animation, the bar's clicks and right clicks and the icon setup, and the tooltips of the reader and the mailer
// window in three languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "core/dialogs/language_table.h"
#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "core/ui_helpers/mailer_tooltips.h"
#include "core/ui_helpers/user_script_hint.h"
#include "platform/ui/animation.h"
#include "platform/ui/application.h"
#include "platform/ui/box_style.h"
#include "platform/ui/images.h"
#include "platform/ui/list_box.h"
#include "platform/ui/recording_painter.h"
#include "platform/ui/testing.h"
#include "platform/ui/ui_thread.h"
#include "platform/win/code_page.h"
#include "reader/toolbar/floating_bar_dlg.h"
#include "reader/toolbar/floating_layout.h"
#include "reader/toolbar/icon_button.h"
#include "reader/toolbar/icon_cfg_dlg.h"
#include "reader/toolbar/reader_tooltips.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using Names = std::vector<std::string>;

// The place number of each placed button (row by row), by control id; hidden ones are missing.
std::map<int, int> Places(const Names& order, int width)
{
    std::map<int, int> places;
    const int per_row = reader::FloatingButtonsPerRow(width);
    for (const reader::FloatingPlace& p : reader::LayoutFloatingButtons(order, width))
        if (p.rect.Width() > 0)
            places[p.control_id] =
                (p.rect.top / reader::kFloatingButtonHeight) * per_row + p.rect.left / reader::kFloatingButtonWidth;
    return places;
}

constexpr int kFind = 1561, kExit = 1568, kFilter = 1629, kAutoSave = 1560, kSubjects = 1665;

TEST(FloatingLayout, NamesTakePlacesInOrder)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const std::string russian_find = core::AnsiText("найти");
    const struct
    {
        const char* what;
        Names order;
        std::map<int, int> want;
    } cases[] = {
        {"an empty place between", {"FIND", "EMPTY", "EXIT"}, {{kFind, 0}, {kExit, 2}}},
        {"unknown names take no place", {"FIND", "BOGUS", "EXIT"}, {{kFind, 0}, {kExit, 1}}},
        {"a name twice moves to the later place", {"FIND", "EXIT", "find"}, {{kExit, 1}, {kFind, 2}}},
        {"Russian names in any case", {"EMPTY", russian_find, "Exit"}, {{kFind, 1}, {kExit, 2}}},
        {"EMPTY any number of times", {"EMPTY", "EMPTY", "EMPTY", core::AnsiText("ПУСТО"), "FILTER"}, {{kFilter, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Places(c.order, 200), c.want);
    }
    // Without a list: the 13 buttons in the built-in order.
    const std::map<int, int> all = Places({}, 200);
    ASSERT_EQ(all.size(), 13u);
    EXPECT_EQ(all.at(kAutoSave), 0);
    EXPECT_EQ(all.at(kExit), 11);
    EXPECT_EQ(all.at(kFilter), 12);
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}

TEST(FloatingLayout, ARowHoldsWhatTheWidthGivesAndAtLeastOne)
{
    const struct
    {
        int width;
        int per_row;
    } cases[] = {{200, 4}, {205, 5}, {37 * 3 + 18, 2}, {37 * 3 + 19, 3}, {56, 1}, {30, 1}, {0, 1}, {-5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(reader::FloatingButtonsPerRow(c.width), c.per_row);
    }
    // 205 pixels: the sixth button starts the second row.
    const auto layout = reader::LayoutFloatingButtons({}, 205);
    EXPECT_EQ(layout[5].rect, (ui::Rect{0, 26, 37, 52}));
    EXPECT_EQ(layout[4].rect, (ui::Rect{148, 0, 185, 26}));
    // A bar narrower than one button still places one a row.
    EXPECT_EQ(reader::LayoutFloatingButtons({}, 20)[1].rect, (ui::Rect{0, 26, 37, 52}));
}

class ToolbarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::SetProfileFileName(m_dir / "vesk.ini");
        m_old_dir = fs::current_path();
        fs::current_path(m_dir.Path());
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        ui::RegisterDrawing(kImage, {24, 20}, [](ui::Painter&) {});
        ui::RegisterDrawing(kImage + 10, {37, 26}, [](ui::Painter&) {});
        ui::RegisterDrawing(kImage + 11, {37, 26}, [](ui::Painter&) {});
        ui::RegisterDrawing(kImage + 12, {37, 26}, [](ui::Painter&) {});
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui::testing::Failures().empty()) << ui::testing::Failures().front();
        EXPECT_EQ(ui::testing::PendingDialogScripts(), 0u);
        ui::testing::Reset();
        core::SetUiLanguage(core::kLangEnglish);
        fs::current_path(m_old_dir);
    }
    static constexpr int kImage = 60001;
    testsupport::TempDir m_dir;
    fs::path m_old_dir;
};

TEST_F(ToolbarTest, IconButtonFaces)
{
    reader::CIconButton button;
    ASSERT_EQ(button.SetImage(kImage, 0, true, reader::CIconButton::ImageKind::Icon), 1);
    EXPECT_EQ(button.ImageWidth(), 24);
    EXPECT_EQ(button.SetImage(60002, 0, true, reader::CIconButton::ImageKind::Icon), 0);  // no such image
    ASSERT_EQ(button.SetImage(kImage, 0, true, reader::CIconButton::ImageKind::Icon), 1);
    button.SetBorderStyle(2);
    const ui::Rect r{0, 0, 37, 26};
    const auto draw = [&](bool pushed, bool hot) {
        ui::RecordingPainter p;
        ui::DrawItemInfo item;
        item.rect = r;
        item.selected = pushed;
        item.hot = hot;
        button.Draw(p, item, "");
        return p.Operations();
    };
    const auto has = [](const std::vector<std::string>& ops, const std::string& op) {
        return std::find(ops.begin(), ops.end(), op) != ops.end();
    };
    // Flat: no border and a grey image while the pointer is elsewhere; a raised soft edge over it.
    std::vector<std::string> ops = draw(false, false);
    EXPECT_TRUE(has(ops, "image 60001 6,3 grey"));
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const std::string& o) { return o.starts_with("edge"); }), 0);
    ops = draw(false, true);
    EXPECT_TRUE(has(ops, "image 60001 6,3"));
    EXPECT_TRUE(has(ops, "edge 0,0,37,26 raised"));
    // Pushed: sunken and shifted by a pixel.
    ops = draw(true, true);
    EXPECT_TRUE(has(ops, "image 60001 7,4"));
    EXPECT_TRUE(has(ops, "edge 0,0,37,26 sunken"));
    // A toggle button that is down and not hovered: the halftone face and its normal image.
    button.SetToggle(true);
    button.Pressed();
    EXPECT_TRUE(button.GetChecked());
    ops = draw(false, false);
    ASSERT_FALSE(ops.empty());
    EXPECT_TRUE(ops[0].starts_with("halftone 0,0,37,26"));
    EXPECT_TRUE(has(ops, "image 60001 7,4"));
    EXPECT_TRUE(has(ops, "edge 0,0,37,26 sunken"));
    button.SetToggle(false);  // clears the state
    EXPECT_FALSE(button.GetChecked());
    // Style 1, not flat: a thin rectangle always.
    button.SetBorderStyle(1);
    button.SetFlat(false);
    EXPECT_TRUE(has(draw(false, false), "edge 0,0,37,26 raised soft"));
}

// The busy animation: a button and its animation child, with a clip of three frames of its own.
class AnimatedWindow : public ui::Dialog
{
public:
    static constexpr int kButton = 1661, kChild = 1681, kClip = 60010;
    AnimatedWindow()
        : Dialog(ui::DialogTemplate{102,
                                    "Animated",
                                    "",
                                    {0, 0, 200, 100},
                                    {{ui::Kind::Button, kButton, {20, 10, 25, 16}, "", ui::style::OwnerDraw},
                                     {ui::Kind::Animation, kChild, {0, 0, 10, 10}, "", ui::style::Hidden}}})
    {
    }
};

TEST_F(ToolbarTest, AWorkersAnimationCallsReachTheChildOnTheUserInterfaceThread)
{
    using W = AnimatedWindow;
    ui::RegisterAnimationClip(W::kClip, {{kImage + 10, kImage + 11, kImage + 12}, 100});
    W window;
    ASSERT_TRUE(window.Create());
    reader::CIconButton button;
    button.Attach(window, W::kButton, W::kChild);
    // Nothing to play, seek or stop before the child is open; an unknown clip opens nothing.
    button.PlayAnimation(0, -1, -1);
    EXPECT_FALSE(button.AnimationPlaying());
    EXPECT_EQ(button.SeekAnimation(0), 0);
    EXPECT_EQ(button.StopAnimation(), 0);
    EXPECT_FALSE(button.OpenAnimation(W::kClip + 1));
    ASSERT_TRUE(button.OpenAnimation(W::kClip));
    const ui::Rect face = window.ControlRect(W::kButton);
    EXPECT_EQ(window.ControlRect(W::kChild), (ui::Rect{face.left, face.top, face.left + 37, face.top + 26}));
    EXPECT_FALSE(window.IsVisible(W::kChild));

    // A worker's call waits for the user-interface thread, which serves its queue here.
    const auto from_worker = [](auto call) {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            call();
            done = true;
        });
        std::size_t served = 0;
        while (!done) {
            (void)ui::WaitForPendingCall(std::chrono::milliseconds(50));
            served += ui::ProcessPendingCalls();
        }
        worker.join();
        return served;
    };
    EXPECT_GT(from_worker([&] { button.PlayAnimation(0, -1, -1); }), 0u);
    EXPECT_TRUE(button.AnimationPlaying());
    EXPECT_TRUE(window.IsVisible(W::kChild));
    // The frame timer's steps go round and round.
    ui::Animation child(window, W::kChild);
    std::vector<int> frames{child.CurrentFrame()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(child.Step());
        frames.push_back(child.CurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1}));
    int stopped = -1, sought = -1;
    EXPECT_GT(from_worker([&] {
                  stopped = button.StopAnimation();
                  sought = button.SeekAnimation(0);
              }),
              0u);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(sought, 1);
    EXPECT_FALSE(button.AnimationPlaying());
    EXPECT_FALSE(window.IsVisible(W::kChild));
    EXPECT_EQ(child.CurrentFrame(), 0);
    EXPECT_FALSE(child.Step());
    // A hidden button keeps its child hidden while it plays.
    window.Show(W::kButton, false);
    button.PlayAnimation(1, 2, 1);
    EXPECT_TRUE(button.AnimationPlaying());
    EXPECT_FALSE(window.IsVisible(W::kChild));
    window.DestroyWindow();
}

// The main window's part: its buttons and the filter's check box, and what they were asked.
class OwnerWindow : public ui::Dialog
{
public:
    OwnerWindow()
        : Dialog(ui::DialogTemplate{102,
                                    "Owner",
                                    "",
                                    {0, 0, 200, 100},
                                    {{ui::Kind::Button, kFind, {0, 0, 20, 10}},
                                     {ui::Kind::Check, kFilter, {0, 20, 20, 10}, "", ui::style::PushLike},
                                     {ui::Kind::Static, 1006, {0, 40, 80, 10}, "2:5020/1"},
                                     {ui::Kind::ListBox, kSubjects, {30, 0, 100, 80}}}})
    {
        On(kFind, ui::Notify::Clicked, [this] { clicked.push_back(kFind); });
        On(kFilter, ui::Notify::Clicked, [this] { filter_seen.push_back(GetCheck(kFilter)); });
    }
    std::vector<int> clicked;
    std::vector<int> filter_seen;
};

TEST_F(ToolbarTest, TheBarRunsTheMainWindowsCommandsAndFollowsItsWidth)
{
    testsupport::WriteFileText(m_dir / "scratch", "");
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create());
    reader::CFloatingBarDlg bar;
    bar.Create(&owner);
    bar.SendNotify(kFind, ui::Notify::Clicked);
    EXPECT_EQ(owner.clicked, std::vector<int>{kFind});
    // FILTER is a toggle: its state goes to the main window's button before the filter command runs.
    bar.SendNotify(kFilter, ui::Notify::Clicked);
    bar.SendNotify(kFilter, ui::Notify::Clicked);
    EXPECT_EQ(owner.filter_seen, (std::vector<int>{1, 0}));
    // The places follow the bar's width.
    bar.Resize(205, 80);
    EXPECT_EQ(bar.ControlRect(1563), (ui::Rect{148, 0, 185, 26}));  // the fifth of the built-in order
    bar.Resize(200, 80);
    EXPECT_EQ(bar.ControlRect(1563), (ui::Rect{0, 26, 37, 52}));
    bar.Order().Assign({"FIND", "EMPTY", "EXIT"});
    bar.LayoutButtons();
    EXPECT_EQ(bar.ControlRect(kFind), (ui::Rect{0, 0, 37, 26}));
    EXPECT_EQ(bar.ControlRect(kExit), (ui::Rect{74, 0, 111, 26}));
    EXPECT_EQ(bar.ControlRect(kAutoSave).Width(), 0);
    // Shown and hidden in turn.
    EXPECT_FALSE(bar.IsWindowVisible());
    bar.Toggle();
    EXPECT_TRUE(bar.IsWindowVisible());
    bar.OnClose();
    EXPECT_FALSE(bar.IsWindowVisible());
    // Its tooltips are the reader's.
    EXPECT_EQ(bar.ToolTipText(kExit), "Exit Vesk (F10)");
    bar.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(ToolbarTest, ARightClickRunsAButtonsSecondCommandOrOpensTheIconSetup)
{
    // The main window's side: which of its buttons were right-clicked.
    OwnerWindow owner;
    std::vector<int> right_clicked;
    for (const reader::FloatingButton& b : reader::FloatingButtons())
        if (b.control_id != 0)
            owner.On(b.control_id, ui::Notify::RightClicked, [&, id = b.control_id] { right_clicked.push_back(id); });
    ASSERT_TRUE(owner.Create());
    reader::CFloatingBarDlg bar;
    bar.Create(&owner);
    const struct
    {
        const char* name;
        int id;
        bool second_command;  // false: the icon setup
    } cases[] = {
        {"AUTOSAVE", 1560, true},     {"FIND", 1561, true},    {"CREATEMAIL", 1562, false}, {"QUOTE", 1570, true},
        {"QUOTEANOTHER", 1563, true}, {"REQUEST", 1038, true}, {"UDEF1", 1564, true},       {"UDEF2", 1565, true},
        {"UDEF3", 1566, true},        {"UDEF4", 1567, true},   {"UDEF5", 1569, true},       {"EXIT", 1568, false},
        {"FILTER", 1629, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        right_clicked.clear();
        int setups = 0;
        if (!c.second_command)
            ui::testing::ExpectDialog(reader::CIconCfgDlg::kDialogKey, [&](ui::Dialog& d) {
                ++setups;
                d.Click(reader::CIconCfgDlg::kCancel);
            });
        owner.SetFocus(kFind);
        bar.SendNotify(c.id, ui::Notify::RightClicked);
        EXPECT_EQ(right_clicked, c.second_command ? std::vector<int>{c.id} : std::vector<int>{});
        EXPECT_EQ(setups, c.second_command ? 0 : 1);
        if (!c.second_command) {
            EXPECT_EQ(owner.Focus(), kSubjects);  // the main window's list has the focus after the setup
        }
    }
    // A press on the bar between its buttons opens the setup too.
    right_clicked.clear();
    int setups = 0;
    ui::testing::ExpectDialog(reader::CIconCfgDlg::kDialogKey, [&](ui::Dialog& d) {
        ++setups;
        d.Click(reader::CIconCfgDlg::kCancel);
    });
    EXPECT_TRUE(bar.MouseDown({ui::MouseButton::Right, true, {190, 70}, {290, 170}, 0}));
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(right_clicked.empty());
    bar.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(ToolbarTest, TheIconSetupMovesNamesAndSavesOrReloadsTheOrder)
{
    using D = reader::CIconCfgDlg;
    core::CConfigList order;
    order.Assign({"FIND"});
    ASSERT_EQ(order.SaveList(reader::kIconOrderFile, 0), 1);
    int relaid = 0;
    const auto available = [](ui::Dialog& d) {
        Names names;
        ui::ListBox list(d, D::kAvailable);
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(list.Text(i));
        return names;
    };
    const auto pick = [](ui::Dialog& d, int list, const std::string& name) {
        ui::ListBox(d, list).SetCurSel(ui::ListBox(d, list).FindStringExact(name));
    };
    ui::testing::ExpectDialog(D::kDialogKey, [&](ui::Dialog& d) {
        Names all = available(d);
        EXPECT_EQ(all.size(), 13u);  // every name but FIND, and EMPTY
        EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
        EXPECT_EQ(std::find(all.begin(), all.end(), "FIND"), all.end());
        pick(d, D::kAvailable, "EMPTY");
        d.Click(D::kAdd);
        pick(d, D::kAvailable, "EMPTY");
        d.Click(D::kAdd);
        pick(d, D::kAvailable, "EXIT");
        d.Click(D::kAdd);
        EXPECT_EQ(order.Items(), (Names{"FIND", "EMPTY", "EMPTY", "EXIT"}));
        EXPECT_EQ(available(d).size(), 12u);  // EMPTY stays, EXIT went
        d.Click(D::kUp);                      // EXIT, still selected, one place up
        EXPECT_EQ(order.Items(), (Names{"FIND", "EMPTY", "EXIT", "EMPTY"}));
        EXPECT_EQ(ui::ListBox(d, D::kUsed).CurSel(), 2);
        pick(d, D::kUsed, "FIND");
        d.Click(D::kRemove);
        EXPECT_EQ(order.Items(), (Names{"EMPTY", "EXIT", "EMPTY"}));
        EXPECT_EQ(available(d).size(), 13u);  // FIND is back
        d.Click(D::kSave);
    });
    EXPECT_EQ(D(order, [&] { ++relaid; }).DoModal(), ui::kIdOk);
    EXPECT_GE(relaid, 5);  // after each change and at the end
    core::CConfigList saved;
    ASSERT_EQ(saved.LoadList(reader::kIconOrderFile, 0), 1);
    EXPECT_EQ(saved.Items(), (Names{"EMPTY", "EXIT", "EMPTY"}));

    // Default empties the order; Cancel reads the file back.
    ui::testing::ExpectDialog(D::kDialogKey, [&](ui::Dialog& d) {
        d.Click(D::kDefault);
        EXPECT_TRUE(order.IsEmpty());
        EXPECT_EQ(available(d).size(), 14u);
        d.Click(D::kCancel);
    });
    EXPECT_EQ(D(order, nullptr).DoModal(), ui::kIdCancel);
    EXPECT_EQ(order.Items(), (Names{"EMPTY", "EXIT", "EMPTY"}));
}

TEST_F(ToolbarTest, TooltipsInThreeLanguagesAndNoneWhenSwitchedOff)
{
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    const auto fields = [](int id) -> std::string {
        switch (id) {
        case 1011: return "07 Dec 26  12:30:45";
        case 1012: return "08 Dec 26  14:31:00";
        default: return {};
        }
    };
    const struct
    {
        int language;
        int id;
        const char* utf8;
    } cases[] = {
        {core::kLangEnglish, 1568, "Exit Vesk (F10)"},
        {core::kLangGerman, 1568, "VESK beenden (F10)"},
        {core::kLangRussian, 1568, "Выход из VESK (F10)"},
        {core::kLangEnglish, 1629, "L - Display limit for messages\r\nR - Filter setup"},
        {core::kLangGerman, 1626, "L - Display attributes (Ctrl-T)\r\nR - Editors setup (Alt-E)"},
        {core::kLangRussian, 57676, "Л - Следующее письмо\r\nП - Следующая область"},
        {core::kLangEnglish, 1663, "L - Purge status window (Ctrl-3)\r\nR - Start purging"},
        {core::kLangEnglish, 4711, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.id));
        core::SetUiLanguage(c.language);
        EXPECT_EQ(reader::GetReaderToolTip(c.id, fields), core::AnsiText(c.utf8));
    }
    core::SetUiLanguage(core::kLangEnglish);
    EXPECT_EQ(reader::GetReaderToolTip(1011, fields),
              "Creation date of mail\r\n" + core::FormatDeliveryTime(fields(1011), fields(1012)));
    EXPECT_EQ(reader::GetReaderToolTip(1565, fields), core::GetUserScriptHint(2));
    EXPECT_EQ(core::GetMailerToolTip(1153), "Enable Events");
    core::SetUiLanguage(core::kLangRussian);
    EXPECT_EQ(core::GetMailerToolTip(1617), core::AnsiText("Общий объем для приема"));
    EXPECT_EQ(core::GetMailerToolTip(1080), core::AnsiText("Общий объем для передачи"));

    core::ProfileWriteInt(core::ProfileSection::Common, "NoTooltips", 1, false);
    for (const int id : {1568, 1011, 1565, 1629, 1004})
        EXPECT_EQ(reader::GetReaderToolTip(id, fields), "") << id;
    for (const int id : {3, 1153, 1617})
        EXPECT_EQ(core::GetMailerToolTip(id), "") << id;
    platform::win::SetCodePages(platform::win::DefaultCodePages());
}

}  // namespace
