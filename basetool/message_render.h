#pragma once
// The colouring of a mail text for the tool's rich-text views. `RenderMarkup` drops each pair of the markers '#',
// '*', '/' and '_' on one line and styles the run between them (red, bold, italic, underline); `RenderMessage`
// takes the kludge and SEEN-BY lines out unless they are shown, and styles whole lines by their class (origin,
// kludge, tear line, even and odd quote). The text stays plain text: its styles are spans beside it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/text_span.h"

namespace basetool {

// A text as a view shows it (CR LF lines) with its spans.
struct RenderedText
{
    std::string text;
    std::vector<platform::ui::TextSpan> spans;

    // Takes out n bytes at `at`; spans move with the text after it and shrink over what was taken.
    void Erase(std::size_t at, std::size_t n);
};

// The look of each line class: colour and font (its style bits included) of the class's font.
struct LineStyles
{
    platform::ui::TextSpan origin;
    platform::ui::TextSpan kludge;
    platform::ui::TextSpan tear;
    platform::ui::TextSpan odd_quote;
    platform::ui::TextSpan even_quote;
};

enum class LineClass { Plain, Origin, Kludge, Tear, OddQuote, EvenQuote };

// The class of one line as the view cuts it: every line after the first begins with the LF of the line end
// before it, which the positions of the tests count.
LineClass ClassOfLine(std::string_view line, bool show_kludges);

// Stored line ends (CR, LF or CR LF) as the view holds them: CR LF.
std::string ViewLines(std::string_view stored);

void RenderMarkup(RenderedText& shown);
void RenderMessage(RenderedText& shown, bool show_kludges, const LineStyles& styles);

// Every occurrence of `what` in the text, coloured magenta and bold; without match case both sides are compared
// upper-cased by `upper` (the case table of the text's code page).
std::vector<platform::ui::TextSpan> FindHitSpans(const std::string& text, const std::string& what, bool match_case,
                                                 std::string (*upper)(std::string_view));

}  // namespace basetool
