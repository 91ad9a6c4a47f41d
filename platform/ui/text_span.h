#pragma once
// A styled stretch of a rich-text view's text: colour, font and the bold, italic, underline and strikeout marks
// laid over the view's own font. Spans apply in their order, so a later one overrides what an earlier one set.

#include <vector>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

struct TextSpan
{
    int start = 0;  // offset in the view's text, each byte one position (CR LF counts two)
    int length = 0;
    bool has_color = false;
    Color color = 0;
    bool has_font = false;  // face and height of `font`; its weight, italic and underline mark the span too
    FontSpec font;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const TextSpan&) const = default;
};

// What one position of the text shows once every span is laid over the view's font.
struct TextStyle
{
    bool has_color = false;
    Color color = 0;
    bool has_font = false;
    FontSpec font;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    bool operator==(const TextStyle&) const = default;
};

// The text cut into runs of one style each, in order, covering [0, size).
struct StyledRun
{
    int start = 0;
    int length = 0;
    TextStyle style;
};
std::vector<StyledRun> StyledRuns(int size, const std::vector<TextSpan>& spans);

}  // namespace platform::ui
