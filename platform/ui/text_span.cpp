#include "platform/ui/text_span.h"

#include <algorithm>

namespace platform::ui {
namespace {

void Lay(TextStyle& style, const TextSpan& span)
{
    if (span.has_color) {
        style.has_color = true;
        style.color = span.color;
    }
    if (span.has_font) {
        style.has_font = true;
        style.font = span.font;
        style.bold = span.font.weight >= kFontBold;
        style.italic = span.font.italic != 0;
        style.underline = span.font.underline != 0;
        style.strikeout = false;
    }
    style.bold |= span.bold;
    style.italic |= span.italic;
    style.underline |= span.underline;
    style.strikeout |= span.strikeout;
}

}  // namespace

std::vector<StyledRun> StyledRuns(int size, const std::vector<TextSpan>& spans)
{
    std::vector<StyledRun> runs;
    if (size <= 0)
        return runs;
    // Cut at every span edge inside the text, then style each piece by the spans that cover it.
    std::vector<int> cuts{0, size};
    for (const TextSpan& s : spans) {
        if (s.length <= 0)
            continue;
        cuts.push_back(std::clamp(s.start, 0, size));
        cuts.push_back(std::clamp(s.start + s.length, 0, size));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        StyledRun run{cuts[i], cuts[i + 1] - cuts[i], {}};
        for (const TextSpan& s : spans) {
            if (s.length > 0 && s.start <= run.start && s.start + s.length >= run.start + run.length)
                Lay(run.style, s);
        }
        if (!runs.empty() && runs.back().style == run.style)
            runs.back().length += run.length;
        else
            runs.push_back(run);
    }
    return runs;
}

}  // namespace platform::ui
