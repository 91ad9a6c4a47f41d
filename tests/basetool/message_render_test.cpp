// The mail renderer: line classes by the view's positions, the markup pairs and their neighbour rules, the kludge
// and SEEN-BY lines taken out, spans that follow the text when lines go out, and the find hits.
#include "basetool/message_render.h"

#include <gtest/gtest.h>

#include "platform/win/code_page.h"

namespace basetool {
namespace {

namespace ui = platform::ui;

ui::TextSpan Look(int tag)
{
    ui::TextSpan s;
    s.has_color = true;
    s.color = static_cast<ui::Color>(tag);
    return s;
}

const LineStyles kStyles{Look(1), Look(2), Look(3), Look(4), Look(5)};

// Each span as "<what> <start>+<length>"; the line looks by the tags above.
std::string Describe(const std::vector<ui::TextSpan>& spans)
{
    static const char* const kLooks[] = {"?", "origin", "kludge", "tear", "odd", "even"};
    std::string out;
    for (const ui::TextSpan& s : spans) {
        std::string what;
        if (s.has_color && s.color == ui::Rgb(255, 0, 0))
            what = "red";
        else if (s.has_color && s.color == ui::Rgb(255, 0, 255))
            what = "hit";
        else if (s.has_color && s.color <= 5)
            what = kLooks[s.color];
        if (s.bold && what != "hit")
            what += "bold";
        if (s.italic)
            what += "italic";
        if (s.underline)
            what += "underline";
        out += (out.empty() ? "" : ", ") + what + " " + std::to_string(s.start) + "+" + std::to_string(s.length);
    }
    return out;
}

TEST(ClassOfLine, PositionsCountTheLineFeedOfTheLineBefore)
{
    struct Case
    {
        const char* line;
        bool kludges;
        LineClass want;
    };
    const Case cases[] = {
        {"\n--- GoldED 3.0", false, LineClass::Tear},  // three dashes, a blank and a word
        {"\n-+- x", false, LineClass::Tear},
        {"\n---", false, LineClass::Tear},     // nothing after the dashes
        {"\n-----", false, LineClass::Plain},  // five dashes are no tear line
        {" ---x", false, LineClass::Tear},     // the first line has no line feed in front
        {"\n * Origin: home (2:5020/1)", false, LineClass::Origin},
        {"\n * oRiGiN: case", false, LineClass::Origin},
        {"\n   * Origin: too far in", false, LineClass::Plain},
        {"  * Origin: first line, position 3", false, LineClass::Origin},
        {"\n * Origin > quoted", false, LineClass::Origin},  // the origin before the quote
        {"\n AB>> even", false, LineClass::EvenQuote},
        {"\n AB> odd", false, LineClass::OddQuote},
        {"\n AB>>> odd", false, LineClass::OddQuote},
        {"\n                 > beyond fifteen", false, LineClass::Plain},
        {"\n\x01MSGID: 2:5020/1 1", true, LineClass::Kludge},
        {"\n\x01MSGID: 2:5020/1 1", false, LineClass::Plain},
        {"\nSEEN-BY: 5020/1 2", true, LineClass::Kludge},
        {"\nplain text", true, LineClass::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ClassOfLine(c.line, c.kludges), c.want);
    }
}

TEST(RenderMarkup, PairsAreDroppedAndTheirRunsStyled)
{
    struct Case
    {
        const char* text;
        const char* want_text;
        const char* want_spans;
    };
    const Case cases[] = {
        {"a *bold* b", "a bold b", "bold 2+4"},
        {"x #red# y", "x red y", "red 2+3"},
        {"x /it/ y", "x it y", "italic 2+2"},
        {"x _u_ y", "x u y", "underline 2+1"},
        {"a *b* and *c* d", "a b and c d", "bold 2+1, bold 8+1"},
        {"a .*. b *c", "a .*. b *c", ""},            // beside dots, and a lone marker
        {"see /usr/bin/ls", "see /usr/bin/ls", ""},  // slashes inside words are no markers
        {"*ab* c", "*ab* c", ""},                    // the first character is never a marker
        {"c *ab*", "c *ab*", ""},                    // nor is the last
        {"a *b\r\nc* d", "a *b\r\nc* d", ""},        // a line end forgets the opener
        {"x _/word/_ y", "x word y", "italic 2+4, underline 2+4"},
        {"x #*a*# y", "x a y", "red 2+1, bold 2+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RenderedText shown{c.text, {}};
        RenderMarkup(shown);
        EXPECT_EQ(shown.text, c.want_text);
        EXPECT_EQ(Describe(shown.spans), c.want_spans);
    }
}

TEST(RenderMessage, KludgesAndSeenByGoUnlessShownAndLinesTakeTheirClass)
{
    const std::string mail = "\x01MSGID: 2:5020/1 abc\r\n\x01PID: X\r\nHi *all*\r\nAB> quoted\r\n--- ed\r\n"
                             " * Origin: home (2:5020/1)\r\nSEEN-BY: 5020/1 2\r\n\x01PATH: 5020/1";
    RenderedText hidden{mail, {}};
    RenderMarkup(hidden);
    RenderMessage(hidden, false, kStyles);
    EXPECT_EQ(hidden.text, "Hi all\r\nAB> quoted\r\n--- ed\r\n * Origin: home (2:5020/1)\r\n");
    EXPECT_EQ(Describe(hidden.spans), "bold 3+3, odd 7+11, tear 19+7, origin 27+27");

    RenderedText shown{mail, {}};
    RenderMessage(shown, true, kStyles);
    EXPECT_EQ(shown.text, mail);
    EXPECT_EQ(Describe(shown.spans), "kludge 0+20, kludge 21+8, odd 40+11, tear 52+7, origin 60+27, kludge 88+18, "
                                     "kludge 107+14");
}

TEST(RenderedText, EraseMovesAndShrinksSpans)
{
    RenderedText t{"0123456789", {Look(1), Look(2), Look(3)}};
    t.spans[0].start = 1, t.spans[0].length = 2;  // before the cut
    t.spans[1].start = 2, t.spans[1].length = 6;  // across it
    t.spans[2].start = 4, t.spans[2].length = 2;  // inside it: gone
    t.Erase(3, 4);
    EXPECT_EQ(t.text, "012789");
    EXPECT_EQ(Describe(t.spans), "origin 1+2, kludge 2+2");
}

TEST(FindHitSpans, EveryOccurrenceWithAndWithoutCase)
{
    const std::string text = platform::win::FromUtf8("Привет, привет ПРИВЕТ", platform::win::CodePage::Cp1251);
    const std::string what = platform::win::FromUtf8("привет", platform::win::CodePage::Cp1251);
    EXPECT_EQ(Describe(FindHitSpans(text, what, true, platform::win::UpperAnsi)), "hit 8+6");
    EXPECT_EQ(Describe(FindHitSpans(text, what, false, platform::win::UpperAnsi)), "hit 0+6, hit 8+6, hit 15+6");
    EXPECT_TRUE(FindHitSpans(text, "", false, platform::win::UpperAnsi).empty());
}

}  // namespace
}  // namespace basetool
