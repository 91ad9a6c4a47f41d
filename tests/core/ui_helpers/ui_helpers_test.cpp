#include "core/ui_helpers/font_helpers.h"
#include "core/ui_helpers/list_helpers.h"
#include "core/ui_helpers/window_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/painter.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;

enum : int { kList = 1100 };

ui::DialogTemplate ListTemplate()
{
    return ui::DialogTemplate{
        900, "Lists", "IDD_TEST_LIST", {0, 0, 200, 100}, {{ui::Kind::ListView, kList, {4, 4, 190, 90}}}};
}

class HelpersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::InitializeUi(ui::BackendKind::Headless);
        ui::testing::Reset();
        testsupport::WriteFileText(m_dir / "vesk.ini", "");
        core::SetProfileFileName(m_dir / "vesk.ini");
        core::LoadBasePaths(m_dir.Str());
    }
    void TearDown() override
    {
        core::SetUiLanguage(core::kLangEnglish);
        ui::testing::Reset();
    }

    testsupport::TempDir m_dir;
};

// Measures every character as 7 pixels wide and 12 high, in whatever font.
class FixedPainter : public ui::Painter
{
public:
    void SetFont(const ui::FontSpec& font) override { last_font = font; }
    void SetTextColor(ui::Color) override {}
    void SetTextBackground(std::optional<ui::Color>) override {}
    void SetPen(ui::Color, int) override {}
    void Text(int, int, std::string_view) override {}
    ui::Size TextExtent(std::string_view text) override
    {
        ++measures;
        return {static_cast<int>(text.size()) * 7, 12};
    }
    void FillRect(const ui::Rect&, ui::Color) override {}
    void FrameRect(const ui::Rect&, ui::Color) override {}
    void InvertRect(const ui::Rect&) override {}
    void FillHalftone(const ui::Rect&, ui::Color, ui::Color) override {}
    void Edge(const ui::Rect&, bool, bool) override {}
    void Line(ui::Point, ui::Point) override {}
    void DrawImage(int, int, int, bool) override {}
    void DrawImage(const ui::Image&, int, int) override {}
    ui::Rect Bounds() const override { return {}; }

    ui::FontSpec last_font;
    int measures = 0;
};

TEST_F(HelpersTest, RowsAreTabLines)
{
    ui::Dialog dlg(ListTemplate());
    ui::ListView list(dlg, kList);
    const core::ListColumn columns[] = {{60, "Name"}, {40, "Phone"}};
    EXPECT_EQ(core::InsertListColumns(list, columns, 2), 2);
    ASSERT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.ColumnWidth(0), 60);

    core::AppendListRow(list, "a\tb");
    core::AppendListRow(list, "only");
    core::AppendListRow(list, "x\ty\tz");  // fields beyond the columns are not shown
    std::string row;
    core::GetListRow(list, 0, row);
    EXPECT_EQ(row, "a\tb\t");
    core::GetListRow(list, 1, row);
    EXPECT_EQ(row, "only\t\t");
    core::GetListRow(list, 2, row);
    EXPECT_EQ(row, "x\ty\t");
    core::GetListRow(list, 7, row);
    EXPECT_EQ(row, "");

    core::SetListRow(list, 1, "new\tline");
    core::SetListRow(list, 9, "ignored\trow");
    core::GetListRow(list, 1, row);
    EXPECT_EQ(row, "new\tline\t");
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(HelpersTest, SelectionAndFocus)
{
    ui::Dialog dlg(ListTemplate());
    ui::ListView list(dlg, kList);
    const core::ListColumn columns[] = {{60, "Name"}};
    core::InsertListColumns(list, columns, 1);
    for (const char* line : {"a", "b", "c"})
        core::AppendListRow(list, line);
    EXPECT_EQ(core::GetSelectedListItem(list), -1);
    core::SelectListItem(list, 2);
    EXPECT_EQ(core::GetSelectedListItem(list), 2);
    EXPECT_EQ(list.Focused(), 2);
    core::SelectListItem(list, 5);  // outside the list: nothing changes
    EXPECT_EQ(core::GetSelectedListItem(list), 2);
    core::FocusListItem(list, 2);
    EXPECT_EQ(list.Focused(), 2);
    EXPECT_EQ(core::GetSelectedListItem(list), -1);
}

TEST_F(HelpersTest, HeaderTextsFollowTheLanguage)
{
    ui::Dialog dlg(ListTemplate());
    ui::ListView list(dlg, kList);
    const core::ListColumn columns[] = {{60, "?"}, {40, "?"}, {40, "kept"}};
    core::InsertListColumns(list, columns, 3);
    const std::string russian = core::AnsiText("Имя");
    const char* const titles[] = {"Name", russian.c_str(), "Phone", "Tel"};
    core::SetListHeaderTexts(list, titles);
    EXPECT_EQ(list.ColumnTitle(0), "Name");
    EXPECT_EQ(list.ColumnTitle(1), "Phone");
    EXPECT_EQ(list.ColumnTitle(2), "kept");  // the table has no entry for it
    core::SetUiLanguage(core::kLangRussian);
    core::SetListHeaderTexts(list, titles);
    EXPECT_EQ(list.ColumnTitle(0), russian);
    EXPECT_EQ(list.ColumnTitle(1), "Tel");
}

TEST_F(HelpersTest, ListFilesRoundTrip)
{
    ui::Dialog dlg(ListTemplate());
    ui::ListView list(dlg, kList);
    const core::ListColumn columns[] = {{60, "A"}, {40, "B"}};
    core::InsertListColumns(list, columns, 2);
    core::AppendListRow(list, "a\tb");
    core::AppendListRow(list, "\xE4\tz");  // OEM 'ф' in CP866
    const auto pages = platform::win::CurrentCodePages();
    platform::win::SetCodePages({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    core::SaveListCtrlFile(list, m_dir / "rows.lst", 1, ';');
    EXPECT_EQ(testsupport::ReadFileText(m_dir / "rows.lst"), "a;b;\n\xF4;z;\n");  // CP1251 'ф'

    EXPECT_EQ(core::LoadListCtrlFile(list, m_dir / "rows.lst", -1, ';'), 1);
    ASSERT_EQ(list.Count(), 2);
    std::string row;
    core::GetListRow(list, 1, row);
    EXPECT_EQ(row, "\xE4\tz\t");
    platform::win::SetCodePages(pages);

    EXPECT_EQ(core::LoadListCtrlFile(list, m_dir / "missing.lst", 0, ';'), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(HelpersTest, FontSettings)
{
    ui::FontSpec font;
    core::LoadFontSetting(font, "ANSI", true);
    EXPECT_EQ(font.height, -13);
    EXPECT_EQ(font.pitch_family & 3, ui::kFixedPitch);

    font.height = -16;
    font.weight = 700;
    font.italic = 1;
    font.charset = 204;
    font.face = "Courier New";
    core::SaveFontSetting(font, "ANSI");
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Fonts, "ANSI", ""), "-16,0,700,1,0,204,0,0,0,1,Courier New");
    ui::FontSpec back;
    core::LoadFontSetting(back, "ANSI", false);
    EXPECT_EQ(back, font);

    core::ProfileWriteString(core::ProfileSection::Fonts, "Bad", "12,x", false);
    core::LoadFontSetting(back, "Bad", false);  // a broken value leaves the stock font
    EXPECT_EQ(back.height, -13);
    EXPECT_EQ(back.face, "");
}

TEST_F(HelpersTest, ChooseFontSavesOnlyOnOk)
{
    ui::FontSpec chosen;
    chosen.face = "Terminus";
    chosen.height = -20;
    ui::testing::QueueFontAnswer(chosen);
    ui::FontSpec mine;
    EXPECT_EQ(core::ChooseFontSetting(&mine, "OEM"), 1);
    EXPECT_EQ(mine, chosen);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Fonts, "OEM", ""), core::FormatFontSetting(chosen));

    ui::testing::QueueFontAnswer(std::nullopt);
    EXPECT_EQ(core::ChooseFontSetting(nullptr, "Other"), 0);
    EXPECT_EQ(core::ProfileGetString(core::ProfileSection::Fonts, "Other", "none"), "none");
}

TEST_F(HelpersTest, ListFontsAndMeasures)
{
    ui::FontSpec font;
    font.face = "Sans";
    core::CreateListFonts(font);
    const core::ListFonts& fonts = core::GetListFonts();
    EXPECT_EQ(fonts.normal, font);
    EXPECT_EQ(fonts.italic.italic, 1);
    EXPECT_EQ(fonts.italic.underline, 0);
    EXPECT_EQ(fonts.italic_underlined.italic + fonts.italic_underlined.underline, 2);
    EXPECT_EQ(fonts.underlined.underline, 1);
    EXPECT_EQ(fonts.underlined.italic, 0);

    FixedPainter painter;
    EXPECT_EQ(core::GetCharCellSize(font, painter), (ui::Size{7, 12}));
    EXPECT_EQ(painter.last_font, font);
}

TEST(FitTextToWidth, Cases)
{
    struct Case
    {
        const char* text;
        int width;
        const char* want;
    };
    const Case cases[] = {
        {"abcdef", 42, "abcdef"},                           // fits at once: whole
        {"abcdef", 100, "abcdef"}, {"abcdef", 35, "abcd"},  // 5 characters fit; one less is left
        {"abcdef", 6, ""},                                  // not even one character fits
        {"abcdef", 7, ""},                                  // one fits: one less is nothing
        {"abcdef", 0, ""},         {"abcdef", -5, ""},     {"", 50, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.width));
        FixedPainter painter;
        std::string text = c.text;
        EXPECT_EQ(core::FitTextToWidth(text, c.width, painter), static_cast<int>(std::string(c.want).size()));
        EXPECT_EQ(text, c.want);
    }
}

ui::DialogTemplate MailerTemplate()
{
    using namespace ui;
    return DialogTemplate{
        153,
        "Mailer Details:",
        "IDD_STAT_MAILER",
        {0, 0, 300, 200},
        {
            {Kind::ListBox, core::kMailerQueueList, {4, 4, 290, 100}, "", style::MultiSelect | style::TabStops},
            {Kind::Button, core::kMailerSkipCall, {4, 110, 40, 14}, "Skip Call"},
            {Kind::Button, core::kMailerSkipFile, {50, 110, 40, 14}, "Skip File"},
            {Kind::Button, core::kMailerRemoveFile, {96, 110, 40, 14}, "Remove File"},
            {Kind::Button, core::kMailerAbort, {142, 110, 40, 14}, "Abort"},
            {Kind::Button, core::kMailerRescan, {4, 130, 40, 14}, "Rescan"},
            {Kind::Button, core::kMailerRemoveCall, {50, 130, 40, 14}, "Remove Call"},
            {Kind::Button, core::kMailerStart, {96, 130, 40, 14}, "Start"},
        }};
}

TEST_F(HelpersTest, MailerButtonsFollowTheSession)
{
    ui::Dialog mailer(MailerTemplate());
    core::SetMailerSessionControls(true);  // no mailer window yet: nothing happens
    EXPECT_TRUE(mailer.IsEnabled(core::kMailerStart));

    core::SetMailerWindow(&mailer);
    const int in_session[] = {core::kMailerSkipCall, core::kMailerSkipFile, core::kMailerRemoveFile,
                              core::kMailerAbort};
    const int idle[] = {core::kMailerRescan, core::kMailerRemoveCall, core::kMailerStart};
    for (const bool session : {true, false}) {
        SCOPED_TRACE(session);
        core::SetMailerSessionControls(session);
        for (const int id : in_session)
            EXPECT_EQ(mailer.IsEnabled(id), session) << id;
        for (const int id : idle)
            EXPECT_EQ(mailer.IsEnabled(id), !session) << id;
        EXPECT_EQ(mailer.Focus(), core::kMailerQueueList);
    }
    core::SetMailerWindow(nullptr);
}

TEST_F(HelpersTest, QueueRowMarksReplaceTheFirstField)
{
    ui::Dialog mailer(MailerTemplate());
    ui::ListBox queue(mailer, core::kMailerQueueList);
    queue.AddString("\t2:5020/1\tBOSS\tBoss");
    queue.AddString("3\t2:5020/2\tFIDO\tNode");
    core::SetMailerWindow(&mailer);
    core::SetQueueRowMark(0, ">>");
    core::SetQueueRowMark(1, "OK");
    core::SetQueueRowMark(2, "OK");  // no such row
    core::SetMailerWindow(nullptr);
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.Text(0), ">>\t2:5020/1\tBOSS\tBoss");
    EXPECT_EQ(queue.Text(1), "OK\t2:5020/2\tFIDO\tNode");
}

TEST_F(HelpersTest, ScrollLockLightIsKeptAndTheLimitNotedOnce)
{
    core::SetScrollLockLed(true);
    core::SetScrollLockLed(false);
    core::SetScrollLockLed(true);
    EXPECT_TRUE(core::ScrollLockLedWanted());
    const std::string log = testsupport::ReadFileText(m_dir / "veskmail.log");
    EXPECT_EQ(log.find("Scroll Lock"), log.rfind("Scroll Lock"));
    EXPECT_NE(log.find("Scroll Lock"), std::string::npos);
}

class RecordingRunner : public core::UserScriptRunner
{
public:
    void RunUserScript(std::string_view key_base, int number) override
    {
        runs.push_back(std::string(key_base) + std::to_string(number));
    }
    std::vector<std::string> runs;
};

TEST(HandleFunctionKey, F2ToF12RunTheScripts)
{
    RecordingRunner runner;
    core::SetUserScriptRunner(&runner);
    namespace key = ui::key;
    EXPECT_EQ(core::HandleFunctionKey({key::F1}), 0);
    EXPECT_EQ(core::HandleFunctionKey({key::F2}), 1);
    EXPECT_EQ(core::HandleFunctionKey({key::F12}), 1);
    EXPECT_EQ(core::HandleFunctionKey({'A'}), 0);
    EXPECT_EQ(core::HandleFunctionKey({key::F5, 0, 0, false}), 0);  // a release is not a press
    core::SetUserScriptRunner(nullptr);
    EXPECT_EQ(runner.runs, (std::vector<std::string>{"Func2", "Func12"}));
}

}  // namespace
