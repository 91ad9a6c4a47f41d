#include "platform/ui/text_span.h"

#include <algorithm>
#include <set>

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
    // A sweep over the span edges inside the text: each piece between two edges is styled by the spans that cover
    // it, laid in their order. A mail's spans rarely overlap, so the set of covering spans stays small.
    struct Edge
    {
        int at;
        bool opens;
        std::size_t span;
    };
    std::vector<Edge> edges;
    edges.reserve(spans.size() * 2);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const int a = std::clamp(spans[i].start, 0, size);
        const int b = std::clamp(spans[i].start + std::max(spans[i].length, 0), 0, size);
        if (b > a) {
            edges.push_back({a, true, i});
            edges.push_back({b, false, i});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.at < y.at; });
    std::set<std::size_t> covering;
    std::size_t next = 0;
    int at = 0;
    while (at < size) {
        while (next < edges.size() && edges[next].at == at) {
            if (edges[next].opens)
                covering.insert(edges[next].span);
            else
                covering.erase(edges[next].span);
            ++next;
        }
        const int end = next < edges.size() ? edges[next].at : size;
        StyledRun run{at, end - at, {}};
        for (const std::size_t i : covering)
            Lay(run.style, spans[i]);
        if (!runs.empty() && runs.back().style == run.style)
            runs.back().length += run.length;
        else
            runs.push_back(run);
        at = end;
    }
    return runs;
}

}  // namespace platform::ui
