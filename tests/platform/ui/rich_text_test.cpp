// The rich-text view's state, its styled runs, the RTF we write of it (byte for byte, and as another reader takes
// it), and the modeless find dialog.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/box_style.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog.h"
#include "platform/ui/find_dialog.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/rtf_writer.h"
#include "platform/ui/testing.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace ui = platform::ui;

namespace {

enum : int { kView = 100 };

ui::DialogTemplate ViewTemplate()
{
    return ui::DialogTemplate{
        301, "View", "IDD_RICH_SAMPLE", {0, 0, 200, 100}, {{ui::Kind::RichText, kView, {0, 0, 200, 100}}}};
}

ui::TextSpan Colour(int start, int length, ui::Color color)
{
    ui::TextSpan s;
    s.start = start;
    s.length = length;
    s.has_color = true;
    s.color = color;
    return s;
}

ui::TextSpan Bold(int start, int length)
{
    ui::TextSpan s;
    s.start = start;
    s.length = length;
    s.bold = true;
    return s;
}

}  // namespace

TEST(StyledRuns, LaterSpansOverrideAndRunsOfOneStyleJoin)
{
    const ui::Color red = ui::Rgb(255, 0, 0), blue = ui::Rgb(0, 0, 255);
    // 0123456789: red over 2..7, blue over 4..5, bold over 4..9.
    const auto runs = ui::StyledRuns(10, {Colour(2, 6, red), Colour(4, 2, blue), Bold(4, 6), Colour(20, 5, red)});
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[0].length, 2);
    EXPECT_FALSE(runs[0].style.has_color);
    EXPECT_EQ(runs[1].length, 2);
    EXPECT_EQ(runs[1].style.color, red);
    EXPECT_EQ(runs[2].start, 4);
    EXPECT_EQ(runs[2].style.color, blue);
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[3].style.color, red);
    EXPECT_TRUE(runs[3].style.bold);
    EXPECT_EQ(runs[4].start, 8);
    EXPECT_EQ(runs[4].length, 2);  // the span past the end is cut off
    EXPECT_FALSE(runs[4].style.has_color);
    EXPECT_TRUE(ui::StyledRuns(0, {Bold(0, 3)}).empty());
}

TEST(RichText, ContentSelectionCopyAndBackground)
{
    ui::testing::Reset();
    ui::Dialog d(ViewTemplate());
    ui::RichText view(d, kView);
    EXPECT_EQ(view.Background(), ui::Rgb(255, 255, 255));
    view.SetContent("line one\r\nline two", {Bold(0, 4)});
    view.SetSel(6, 13);
    EXPECT_EQ(view.SelectedText(), "ne\r\nlin");
    EXPECT_TRUE(view.CopySelection());
    EXPECT_EQ(ui::ClipboardText(), "ne\r\nlin");
    view.SetSel(3, -1);
    EXPECT_EQ(view.SelectedText(), "e one\r\nline two");
    view.SetContent("new");  // a new text forgets the spans and the selection
    EXPECT_TRUE(view.Spans().empty());
    EXPECT_FALSE(view.CopySelection());
    view.SetBackground(ui::Rgb(0, 0, 128));
    EXPECT_EQ(view.Background(), ui::Rgb(0, 0, 128));
}

TEST(RtfDocument, EscapesTheTextAndWritesStylesAsWords)
{
    ui::RtfBase base;
    base.font.face = "Courier New";
    base.font.height = -12;
    // "{\b x}" typed in a mail, a Cyrillic letter (0xC0 in CP1251), then a bold red word on the second line.
    const std::string text = "{\\b x}\xC0\r\nred";
    const std::string rtf = ui::RtfDocument(text, {Colour(9, 3, ui::Rgb(255, 0, 0)), Bold(9, 3)}, base);
    EXPECT_EQ(rtf, "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 Courier New;}}\r\n"
                   "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                   "\\pard\\plain {\\f0\\fs18\\cf0 \\{\\\\b x\\}\\'c0\\par\r\n}{\\f0\\fs18\\cf1\\b red}\\par\r\n}\r\n");
}

TEST(RtfDocument, AnotherReaderShowsTheTextAsTyped)
{
    if (!testsupport::RequirePeer("unrtf"))
        return;
    testsupport::TempDir dir;
    const std::string file = dir / "mail.rtf";
    ui::RtfBase base;
    base.font.face = "Courier New";
    ui::TextSpan font_span;
    font_span.start = 0;
    font_span.length = 5;
    font_span.has_font = true;
    font_span.font.face = "Times; New";
    font_span.font.height = -16;
    const std::string text =
        "Hello {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt click}} and \\object\r\n* Origin: here";
    std::ofstream(file, std::ios::binary) << ui::RtfDocument(text, {font_span, Bold(6, 20)}, base);
    const auto r = testsupport::RunPeer({"unrtf", "--text", file});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Hello {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt click}} and \\object"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("* Origin: here"), std::string::npos) << r.output;
}

TEST(FindDialog, FindNextHandsOverTheTextAndOptionsAndCancelCloses)
{
    ui::testing::Reset();
    ui::Dialog owner(ViewTemplate());
    std::vector<ui::FindRequest> asked;
    int closed = 0;
    ui::FindOptions options;
    options.offer_whole_word = false;
    options.offer_direction = false;
    ui::FindDialog find(
        options, [&](const ui::FindRequest& r) { asked.push_back(r); }, [&] { ++closed; });
    find.Open(&owner, "first");
    EXPECT_TRUE(find.IsWindowVisible());
    EXPECT_FALSE(find.IsVisible(ui::FindDialog::kWholeWord));
    EXPECT_FALSE(find.IsVisible(ui::FindDialog::kDown));
    EXPECT_TRUE(find.IsVisible(ui::FindDialog::kMatchCase));
    find.Click(ui::kIdOk);
    find.Click(ui::FindDialog::kMatchCase);
    find.TypeText(ui::FindDialog::kWhat, "Second");
    find.Click(ui::kIdOk);
    find.TypeText(ui::FindDialog::kWhat, "");
    find.Click(ui::kIdOk);  // nothing to find: no call
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "first");
    EXPECT_FALSE(asked[0].match_case);
    EXPECT_TRUE(asked[0].down);
    EXPECT_EQ(asked[1].text, "Second");
    EXPECT_TRUE(asked[1].match_case);
    find.Click(ui::kIdCancel);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(find.IsWindowVisible());
    find.Open(&owner);  // shown again with the text it had
    EXPECT_TRUE(find.IsWindowVisible());
    EXPECT_EQ(find.Text(ui::FindDialog::kWhat), "");
}
