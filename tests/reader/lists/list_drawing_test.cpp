// The owner-drawn lists of the reader: how a text line is coloured and styled, how a subject line is laid
// into its columns with the thread arrows and the selection bar, and which colouring rule a line takes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/recording_painter.h"
#include "reader/lists/mail_text_list_box.h"
#include "reader/lists/subject_columns.h"
#include "reader/lists/subject_list_box.h"
#include "reader/lists/subject_rules.h"
#include "tests/support/temp_dir.h"

namespace {

namespace ui = platform::ui;
using reader::LineKind;

bool Has(const std::vector<std::string>& ops, const std::string& op)
{
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

std::string Joined(const std::vector<reader::StyledPiece>& pieces)
{
    std::string out;
    for (const auto& p : pieces) {
        out += "[";
        out += p.bold ? "b" : "";
        out += p.italic ? "i" : "";
        out += p.underline ? "u" : "";
        out += p.inverted ? "v" : "";
        out += ":" + p.text + "]";
    }
    return out;
}

}  // namespace

TEST(TextLines, Kinds)
{
    struct Case
    {
        const char* line;
        bool alternate;
        LineKind want;
    };
    const Case cases[] = {
        {"plain text", true, LineKind::Text},
        {"\x01MSGID: 2:5020/1 1", true, LineKind::Kludge},
        {"SEEN-BY: 5020/1", true, LineKind::Kludge},
        {"> a quote", true, LineKind::OddQuote},
        {"IP> a quote", true, LineKind::OddQuote},
        {"IP>> two marks", true, LineKind::EvenQuote},
        {"IP>> two marks, colours off", false, LineKind::OddQuote},
        {"IP>>> three marks", true, LineKind::OddQuote},
        {"12345>", true, LineKind::OddQuote},  // the sixth character
        {"123456> not a quote", true, LineKind::Text},
        {"\x01KL>UDGE", true, LineKind::OddQuote},  // the quote test comes after the kludge test
        {" * Origin: a point (2:5020/1.5)", true, LineKind::Origin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(reader::ClassifyTextLine(c.line, c.alternate), c.want);
    }
}

TEST(TextLines, Styles)
{
    struct Case
    {
        const char* line;
        const char* want;
    };
    const Case cases[] = {
        {"no markers here", "[:no markers here]"},
        {"a *bold* word", "[:a ][b:bold][: word]"},
        {"    **bold phrase**", "[:    ][b:bold phrase]"},
        {"an /italic/, then", "[:an ][i:italic][:, then]"},
        {"__under__ and ##inverted##", "[u:under][: and ][v:inverted]"},
        {"/_both_/", "[iu:both]"},
        {"2*3*4", "[:2*3*4]"},  // not at the start of a word
        {"*open without close", "[:*open without close]"},
        {"*a*b", "[:*a*b]"},  // the closing run must end the word
        {"see http://host/path/ now", "[:see http://host/path/ now]"},
        {"a /path/to/file", "[:a /path/to/file]"},  // "/to" does not end a word
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Joined(reader::SplitStyledText(c.line)), c.want);
    }
    EXPECT_EQ(reader::Rot13("Hello, World!"), "Uryyb, Jbeyq!");
}

TEST(TextLines, DrawnWithColoursMarksAndTheSelectionBar)
{
    core::ColorSettings colors = core::CurrentColorSettings();
    ui::RecordingPainter painter({0, 0, 400, 14});
    ui::DrawItemInfo item{1162, 3, {0, 0, 400, 14}, true};
    reader::TextDrawContext c;
    c.line = "IP>> quoted *bold*";
    reader::DrawTextLine(painter, item, c);
    auto ops = painter.Operations();
    char even[16];
    std::snprintf(even, sizeof even, "#%06x", colors.even_color);
    EXPECT_TRUE(Has(ops, std::string("color ") + even));
    EXPECT_TRUE(Has(ops, "text 10,1 'IP>> quoted '"));
    EXPECT_TRUE(Has(ops, "fill 1,2,8,12 #0000ff"));  // selected: the red bar

    painter.Clear();
    item.selected = false;
    c.colored = false;
    c.line = "> quote";
    reader::DrawTextLine(painter, item, c);
    ops = painter.Operations();
    EXPECT_TRUE(Has(ops, "color #000000"));  // colouring off: black, no quote colour
    EXPECT_FALSE(Has(ops, "invert 1,2,8,12"));

    painter.Clear();
    reader::SearchHighlight search;
    search.on = true;
    search.countdown = 1;
    search.text = "ab";
    c.colored = true;
    c.line = "xabyab";
    c.search = &search;
    reader::DrawTextLine(painter, item, c);
    ops = painter.Operations();
    EXPECT_TRUE(Has(ops, "invert 17,1,31,14"));  // 10 + 7: the first hit, two characters wide
    EXPECT_TRUE(Has(ops, "invert 38,1,52,14"));
}

TEST(SubjectLines, ColumnsIndentArrowsAndSelection)
{
    reader::SubjectDrawContext c;
    c.line = "\t##Ivan Petrov\tAll\tRe: a subject\t12,   1.0K\t11\t";
    c.structured = true;
    c.columns = {100, 200, 300};
    ui::RecordingPainter painter({0, 0, 500, 14});
    ui::DrawItemInfo item{1665, 0, {0, 0, 500, 14}, false};
    reader::DrawSubjectLine(painter, item, c);
    const auto ops = painter.Operations();
    // Two marks: 24 pixels in; the name shortened for 100 - 24 - 3 pixels of 7 each, one character shorter than
    // the longest beginning that fits.
    EXPECT_TRUE(Has(ops, "text 34,0 'Ivan Petr'"));
    EXPECT_TRUE(Has(ops, "text 100,0 'All'"));
    EXPECT_TRUE(Has(ops, "text 200,0 'Re: a subject'"));
    EXPECT_TRUE(Has(ops, "text 300,0 '12,   1.0K'"));
    EXPECT_TRUE(Has(ops, "line 25,7-31,7"));  // the hook to the parent
    EXPECT_TRUE(Has(ops, "line 25,0-27,6"));
    EXPECT_TRUE(Has(ops, "fill 1,2,8,12 #004000"));  // not selected: the background bar

    painter.Clear();
    c.line = "\tRoot\tAll\tSubject\t1,   0.0K\t0\t";
    item.selected = true;
    reader::DrawSubjectLine(painter, item, c);
    EXPECT_TRUE(Has(painter.Operations(), "line 3,7-4,7"));  // the root's dot
    EXPECT_TRUE(Has(painter.Operations(), "fill 1,2,8,12 #0000ff"));

    // A subject from one of the known senders that holds "IMPORTANT MAIL" stands out, unless it is a reply.
    const char* const senders[] = {"Coordinator"};
    c.important_senders = senders;
    c.structured = false;
    c.line = " \tCoordinator\tAll\tIMPORTANT MAIL today\t1,   0.0K\t0\t";
    painter.Clear();
    reader::DrawSubjectLine(painter, item, c);
    EXPECT_TRUE(Has(painter.Operations(), "invert 0,0,500,14"));
    c.line = " \tCoordinator\tAll\tre: IMPORTANT MAIL today\t1,   0.0K\t0\t";
    painter.Clear();
    reader::DrawSubjectLine(painter, item, c);
    EXPECT_FALSE(Has(painter.Operations(), "invert 0,0,500,14"));
}

TEST(SubjectLines, StatusLetterAndMark)
{
    ui::RecordingPainter painter({0, 0, 16, 14});
    ui::DrawItemInfo item{1082, 0, {0, 0, 16, 14}};
    reader::DrawStatusLetter(painter, item, 'x' | 0x80, {}, 0xFFFFFF);
    EXPECT_TRUE(Has(painter.Operations(), "text 0,0 'x'"));
    EXPECT_TRUE(Has(painter.Operations(), "invert 0,0,16,14"));
    painter.Clear();
    reader::DrawStatusLetter(painter, item, 0, {}, 0xFFFFFF);
    EXPECT_TRUE(painter.Operations().empty());
}

TEST(SubjectRules, MatchingAndColours)
{
    struct Case
    {
        const char* search;
        bool ignore;
        const char* line;
        bool want;
    };
    const Case cases[] = {
        {"Re:?", true, " \tIvan\tAll\tRE: x", true},
        {"Re:?", false, " \tIvan\tAll\tRE: x", false},
        {"@", true, "a`b", true},  // case folding by bit 0x20 also pairs '@' and '`'
        {"", true, "anything", false},
        {"long text", true, "short", false},
        {"abc", true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(reader::SubjectRuleMatches(c.search, c.ignore, c.line), c.want);
    }
    core::CConfigList rules;
    rules.AddTail("\tNormal Text\t\tH00FFFFFF");
    rules.AddTail("\t##Normal Text\t\tH00FFFFFF");
    EXPECT_FALSE(reader::SubjectRuleColor(rules, "Normal Text").has_value());  // samples are no rules
    rules.AddTail("\tPetrov\tign.\tH0000ff00\t\t\t");
    rules.AddTail("\tpetrov\t\tH00ff0000\t\t\t");
    EXPECT_EQ(reader::SubjectRuleColor(rules, " \tIvan PETROV\tAll"), 0x0000ff00u);  // the earlier rule wins
}

TEST(SubjectRules, DefaultRulesAndColumnEnds)
{
    testsupport::TempDir dir;
    core::SetProfileFileName(dir / "vesk.ini");
    core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "Sysop", false);
    core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "Name", false);
    core::CConfigList rules;
    reader::BuildDefaultSubjectRules(rules);
    ASSERT_EQ(rules.GetCount(), 3);
    EXPECT_EQ(rules.GetAt(0), "\tNormal Text\t\tH00FFFFFF");
    EXPECT_EQ(rules.GetAt(1), "\t##Normal Text\t\tH00FFFFFF");
    EXPECT_EQ(rules.GetAt(2), "\tSysop Name\tign.\tH00FF80FF\t");
    EXPECT_EQ(reader::SubjectRuleColor(rules, " \tx\tsysop name\ty"), 0x00FF80FFu);
    // No name set: no rule for it, so a line with a blank keeps the plain colour.
    core::ProfileWriteString(core::ProfileSection::Common, "FirstName", "", false);
    core::ProfileWriteString(core::ProfileSection::Common, "SecondName", "", false);
    reader::BuildDefaultSubjectRules(rules);
    EXPECT_EQ(rules.GetCount(), 2);
    EXPECT_FALSE(reader::SubjectRuleColor(rules, " \tIvan Petrov\tAll").has_value());

    const reader::SubjectColumns columns{200, 400, 600};
    EXPECT_EQ(reader::ColumnEnd(columns, 0), 200);
    EXPECT_EQ(reader::ColumnEnd(columns, 200), 400);
    EXPECT_EQ(reader::ColumnEnd(columns, 600), 9999);
    EXPECT_EQ(reader::ColumnEnd({200, 400, 12000}, 400), 9999);
}
