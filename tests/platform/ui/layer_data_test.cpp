// Plain data of the layer: placements, dialog units, file filters, menus, accelerators, grey images.
#include <gtest/gtest.h>

#include "platform/ui/accelerators.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/images.h"
#include "platform/ui/menu.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/window_placement.h"

namespace ui = platform::ui;

TEST(WindowPlacement, ElevenNumbersRoundTripAndFewerAreRefused)
{
    ui::WindowPlacement p;
    p.flags = 2;
    p.show_cmd = ui::kShowMaximized;
    p.normal = {10, 20, 810, 620};
    const std::string text = ui::FormatPlacement(p);
    EXPECT_EQ(text, "44,2,3,-1,-1,-1,-1,10,20,810,620");
    ui::WindowPlacement back;
    ASSERT_TRUE(ui::ParsePlacement(text, back));
    EXPECT_EQ(back, p);
    EXPECT_FALSE(ui::ParsePlacement("44,0,1,-1,-1,-1,-1,10,20,810", back));
    EXPECT_FALSE(ui::ParsePlacement("44,0,1,-1,-1,-1,-1,10,20,810,x", back));
    EXPECT_TRUE(ui::ParsePlacement(" 44, 0, 1, -1, -1, -1, -1, 10, 20, 810, 620", back));
}

TEST(WindowPlacement, FitOnWorkAreaMovesOntoItAndCutsOnlyWhatMaySize)
{
    const ui::Rect work{0, 30, 1024, 768};
    struct Case
    {
        ui::Rect frame;
        bool resizable;
        ui::Rect want;
    };
    const Case cases[] = {
        {{100, 100, 500, 400}, true, {100, 100, 500, 400}},     // on the screen: as it is
        {{900, 700, 1300, 1000}, true, {624, 468, 1024, 768}},  // beyond the bottom right: moved back
        {{-50, 0, 350, 300}, false, {0, 30, 400, 330}},         // beyond the top left: moved on
        {{10, 40, 1410, 1065}, true, {0, 30, 1024, 768}},       // larger than the screen: cut to it
        {{2000, 1500, 3400, 2400}, false, {0, 30, 1400, 930}},  // may not be sized: its corner on the screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.left);
        EXPECT_EQ(ui::FitOnWorkArea(c.frame, work, c.resizable), c.want);
    }
}

TEST(DialogUnits, RoundToTheNearestPixel)
{
    const ui::BaseUnits base{7, 14};
    EXPECT_EQ(ui::UnitsToPixelsX(4, base), 7);
    EXPECT_EQ(ui::UnitsToPixelsX(2, base), 4);  // 3.5 rounds up
    EXPECT_EQ(ui::UnitsToPixelsY(12, base), 21);
    EXPECT_EQ(ui::UnitsToPixels({72, 120, 90, 12}, base), (ui::Rect{126, 210, 284, 231}));
}

TEST(FileFilter, PairsUntilTheDoubleBar)
{
    const auto pairs = ui::ParseFileFilter("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"Text Files (*.txt)", "*.txt"}));
    EXPECT_EQ(pairs[1].second, "*.*");
    EXPECT_EQ(ui::ParseFileFilter("Sound Files (*.wav)|*.wav||").size(), 1u);
    EXPECT_TRUE(ui::ParseFileFilter("").empty());
}

TEST(Menu, ChecksAndGreysItemsInPopups)
{
    ui::Menu menu(ui::MenuTemplate{
        129,
        {
            {0, "&File", 0, {{1568, "E&xit", 0, {}}}},
            {0, "&View", 0, {{32777, "10%", 0, {}}, {0, "", ui::menu_flag::Separator, {}}, {32781, "40%", 0, {}}}},
        }});
    EXPECT_TRUE(menu.Check(32781, true));
    EXPECT_TRUE(menu.IsChecked(32781));
    EXPECT_FALSE(menu.IsChecked(32777));
    EXPECT_TRUE(menu.Enable(1568, false));
    EXPECT_FALSE(menu.IsEnabled(1568));
    EXPECT_FALSE(menu.Check(4242, true));
    EXPECT_EQ(menu.Find(0), nullptr);  // separators and pop-ups have no command
}

TEST(Accelerators, ExactModifiersOnly)
{
    const ui::AcceleratorTable table{{'T', ui::mod::Ctrl, 32800}, {ui::key::Add, 0, 32801}, {ui::key::F10, 0, 1568}};
    EXPECT_EQ(ui::FindAccelerator(table, {'T', ui::mod::Ctrl}), 32800);
    EXPECT_EQ(ui::FindAccelerator(table, {'T', ui::mod::Ctrl | ui::mod::Shift}), std::nullopt);
    EXPECT_EQ(ui::FindAccelerator(table, {ui::key::F10}), 1568);
    EXPECT_EQ(ui::FindAccelerator(table, {ui::key::F10, 0, 0, false}), std::nullopt);
}

TEST(GreyImage, WeightsTheChannelsAndKeepsBlack)
{
    ui::Image image{3, 1, {0xFFFF0000u, 0xFF000000u, 0x8000FF00u}};
    const ui::Image grey = ui::GreyImage(image);
    EXPECT_EQ(grey.pixels[0], 0xFF4C4C4Cu);  // red 255 -> 76
    EXPECT_EQ(grey.pixels[1], 0xFF000000u);
    EXPECT_EQ(grey.pixels[2], 0x80969696u);  // green 255 -> 150, alpha kept
}

TEST(TextMetrics, HeadlessMetricsAreFixed)
{
    ui::FontSpec font;
    font.height = -13;
    EXPECT_EQ(ui::MeasureText(font, "WWW"), (ui::Size{21, 13}));
    font.height = 16;
    EXPECT_EQ(ui::MeasureText(font, ""), (ui::Size{0, 16}));
}
