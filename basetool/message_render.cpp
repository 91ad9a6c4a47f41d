#include "basetool/message_render.h"

#include <algorithm>
#include <array>

namespace basetool {
namespace ui = platform::ui;

namespace {

constexpr char kKludgeMark = '\x01';
constexpr std::string_view kSeenBy = "SEEN-BY";
constexpr std::size_t kTestedLine = 255;  // the tests look at a line's first 255 characters
constexpr std::size_t kQuoteReach = 15;   // quote marks count within a line's first 15 characters

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Takes out every stretch from a mark to the end of its line, the line end with it.
void EraseStretches(RenderedText& shown, std::string_view mark)
{
    for (;;) {
        const std::size_t at = shown.text.find(mark);
        if (at == std::string::npos)
            return;
        std::size_t end = shown.text.find('\r', at);
        if (end == std::string::npos)
            end = shown.text.size();
        else if (++end < shown.text.size() && shown.text[end] == '\n')
            ++end;
        shown.Erase(at, end - at);
    }
}

ui::TextSpan Styled(const ui::TextSpan& look, std::size_t start, std::size_t length)
{
    ui::TextSpan s = look;
    s.start = static_cast<int>(start);
    s.length = static_cast<int>(length);
    return s;
}

// One marker pass: which characters count as markers, by their neighbours as the text stands in that pass (a
// marker an earlier pair took out stands as the edge of a control word: a blank on its left side of the next
// character, a backslash on its right).
struct Pass
{
    char marker;
    bool (*counts)(char left, char right);
    ui::TextSpan look;
};

bool Always(char, char)
{
    return true;
}
bool NoDotBeside(char left, char right)
{
    return left != '.' && right != '.';
}
bool Gap(char c)
{
    return c >= 32 && c <= 46;
}
bool GapOrUnderscoreBeside(char left, char right)
{
    return Gap(left) || Gap(right) || left == '_' || right == '_';
}
bool GapOrBackslashBeside(char left, char right)
{
    return Gap(left) || Gap(right) || left == '\\' || right == '\\';
}

}  // namespace

void RenderedText::Erase(std::size_t at, std::size_t n)
{
    if (at >= text.size() || n == 0)
        return;
    n = std::min(n, text.size() - at);
    text.erase(at, n);
    const int a = static_cast<int>(at), b = static_cast<int>(at + n), cut = static_cast<int>(n);
    std::vector<ui::TextSpan> kept;
    for (ui::TextSpan s : spans) {
        const int s_end = s.start + s.length;
        const int new_start = s.start >= b ? s.start - cut : std::min(s.start, a);
        const int new_end = s_end >= b ? s_end - cut : std::min(s_end, a);
        s.start = new_start;
        s.length = new_end - new_start;
        if (s.length > 0)
            kept.push_back(s);
    }
    spans = std::move(kept);
}

std::string ViewLines(std::string_view stored)
{
    std::string out;
    out.reserve(stored.size() + stored.size() / 32);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < stored.size() && stored[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

LineClass ClassOfLine(std::string_view whole, bool show_kludges)
{
    const std::string_view line = whole.substr(0, std::min(whole.size(), kTestedLine));
    // Positions below count from 1, as the view's own text functions do.
    const std::size_t origin = UpperAscii(line).find("* ORIGIN");
    if (origin != std::string::npos && origin + 1 >= 1 && origin + 1 <= 3)
        return LineClass::Origin;
    if (show_kludges && (line.find(kKludgeMark) != std::string::npos || line.find(kSeenBy) != std::string::npos))
        return LineClass::Kludge;
    const std::string_view head = line.substr(0, std::min<std::size_t>(line.size(), 4));
    const bool fifth_dash = line.size() >= 5 && line[4] == '-';
    if ((head.find("---") != std::string::npos || head.find("-+-") != std::string::npos) && !fifth_dash)
        return LineClass::Tear;
    const std::string_view reach = line.substr(0, std::min(line.size(), kQuoteReach));
    const auto quotes = std::count(reach.begin(), reach.end(), '>');
    if (quotes > 0)
        return quotes % 2 == 0 ? LineClass::EvenQuote : LineClass::OddQuote;
    return LineClass::Plain;
}

void RenderMarkup(RenderedText& shown)
{
    ui::TextSpan red;
    red.has_color = true;
    red.color = ui::Rgb(255, 0, 0);
    ui::TextSpan bold;
    bold.bold = true;
    ui::TextSpan italic;
    italic.italic = true;
    ui::TextSpan underline;
    underline.underline = true;
    const std::array<Pass, 4> passes{{{'#', Always, red},
                                      {'*', NoDotBeside, bold},
                                      {'/', GapOrUnderscoreBeside, italic},
                                      {'_', GapOrBackslashBeside, underline}}};
    const std::string& text = shown.text;
    const std::size_t size = text.size();
    if (size < 3)
        return;
    // Markers taken by a pair, by position in the text as it came; they go out together after the passes.
    std::vector<bool> taken(size, false);
    struct Pair
    {
        std::size_t open, close;
        const ui::TextSpan* look;
    };
    std::vector<Pair> pairs;
    for (const Pass& pass : passes) {
        const auto left_of = [&](std::size_t i) { return taken[i - 1] ? ' ' : text[i - 1]; };
        const auto right_of = [&](std::size_t i) { return taken[i + 1] ? '\\' : text[i + 1]; };
        std::size_t opener = std::string::npos;
        // From the second character up to the one before the last.
        for (std::size_t i = 1; i + 1 < size; ++i) {
            if (text[i] == '\r') {
                opener = std::string::npos;
                continue;
            }
            if (taken[i] || text[i] != pass.marker || !pass.counts(left_of(i), right_of(i)))
                continue;
            if (opener == std::string::npos) {
                opener = i;
                continue;
            }
            taken[opener] = taken[i] = true;
            pairs.push_back({opener, i, &pass.look});
            opener = std::string::npos;
        }
    }
    if (pairs.empty())
        return;
    // Positions in the text once the taken markers are out.
    std::vector<int> kept_before(size + 1, 0);
    for (std::size_t i = 0; i < size; ++i)
        kept_before[i + 1] = kept_before[i] + (taken[i] ? 0 : 1);
    std::vector<ui::TextSpan> spans;
    for (ui::TextSpan s : shown.spans) {
        const int a = kept_before[static_cast<std::size_t>(std::clamp(s.start, 0, static_cast<int>(size)))];
        const int b = kept_before[static_cast<std::size_t>(std::clamp(s.start + s.length, 0, static_cast<int>(size)))];
        s.start = a;
        s.length = b - a;
        if (s.length > 0)
            spans.push_back(s);
    }
    for (const Pair& p : pairs) {
        const int a = kept_before[p.open + 1];
        const int b = kept_before[p.close];
        if (b > a)
            spans.push_back(Styled(*p.look, static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
    }
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (!taken[i])
            out += text[i];
    }
    shown.text = std::move(out);
    shown.spans = std::move(spans);
}

void RenderMessage(RenderedText& shown, bool show_kludges, const LineStyles& styles)
{
    if (!show_kludges) {
        EraseStretches(shown, std::string_view(&kKludgeMark, 1));
        EraseStretches(shown, kSeenBy);
    }
    // Lines cut at each CR: every line after the first begins with the LF of its CR LF.
    std::size_t from = 0;
    const std::string& text = shown.text;
    for (;;) {
        std::size_t end = text.find('\r', from);
        const bool last = end == std::string::npos;
        if (last)
            end = text.size();
        const std::string_view line(text.data() + from, end - from);
        const ui::TextSpan* look = nullptr;
        switch (ClassOfLine(line, show_kludges)) {
        case LineClass::Origin: look = &styles.origin; break;
        case LineClass::Kludge: look = &styles.kludge; break;
        case LineClass::Tear: look = &styles.tear; break;
        case LineClass::OddQuote: look = &styles.odd_quote; break;
        case LineClass::EvenQuote: look = &styles.even_quote; break;
        case LineClass::Plain: break;
        }
        if (look && end > from)
            shown.spans.push_back(Styled(*look, from, end - from));
        if (last)
            break;
        from = end + 1;
    }
}

std::vector<ui::TextSpan> FindHitSpans(const std::string& text, const std::string& what, bool match_case,
                                       std::string (*upper)(std::string_view))
{
    std::vector<ui::TextSpan> hits;
    if (what.empty())
        return hits;
    const std::string hay = match_case ? text : upper(text);
    const std::string needle = match_case ? what : upper(what);
    ui::TextSpan look;
    look.has_color = true;
    look.color = ui::Rgb(255, 0, 255);
    look.bold = true;
    for (std::size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + needle.size()))
        hits.push_back(Styled(look, at, needle.size()));
    return hits;
}

}  // namespace basetool
