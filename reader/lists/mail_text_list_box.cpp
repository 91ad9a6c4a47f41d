#include "reader/lists/mail_text_list_box.h"

#include <vector>

#include "core/settings/settings_loaders.h"
#include "core/text/pattern_search.h"
#include "core/ui_helpers/font_helpers.h"
#include "platform/ui/list_box.h"
#include "platform/ui/painter.h"
#include "platform/win/code_page.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/reading/reader_switches.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr ui::Color kSelectionRed = 0x0000FF;
constexpr ui::Color kBlack = 0x000000;
constexpr int kTextX = 10;
constexpr int kTextY = 1;
constexpr std::size_t kQuoteReach = 6;
constexpr int kMaxHitsPerLine = 199;
constexpr std::string_view kMarkers = "*_/#";
constexpr std::string_view kStyleEnds = " .,;:!?~<>[](){}'\r\n\"";

bool IsMarker(char c)
{
    return kMarkers.find(c) != std::string_view::npos;
}
bool IsWordBreak(char c)
{
    return c == ' ' || c == '\r' || c == '\n';
}

bool& StyleOf(StyledPiece& style, char marker)
{
    switch (marker) {
    case '*': return style.bold;
    case '/': return style.italic;
    case '_': return style.underline;
    default: return style.inverted;
    }
}

std::size_t RunEnd(std::string_view line, std::size_t at)
{
    std::size_t end = at;
    while (end < line.size() && line[end] == line[at])
        ++end;
    return end;
}

const ui::FontSpec& FontFor(const StyledPiece& piece)
{
    const core::ListFonts& fonts = core::GetListFonts();
    if (piece.italic && piece.underline)
        return fonts.italic_underlined;
    if (piece.italic)
        return fonts.italic;
    if (piece.underline)
        return fonts.underlined;
    return fonts.normal;
}

}  // namespace

LineKind ClassifyTextLine(std::string_view line, bool alternate_quotes)
{
    LineKind kind = LineKind::Text;
    if (!line.empty() && (line[0] == '\x01' || line.starts_with("SEEN-BY")))
        kind = LineKind::Kludge;
    const std::size_t quote = line.substr(0, kQuoteReach).find('>');
    if (quote != std::string_view::npos) {
        kind = LineKind::OddQuote;
        if (alternate_quotes) {
            for (std::size_t i = quote + 1; i < line.size() && line[i] == '>'; ++i)
                kind = kind == LineKind::OddQuote ? LineKind::EvenQuote : LineKind::OddQuote;
        }
    }
    if (line.starts_with(" * Origin:"))
        kind = LineKind::Origin;
    return kind;
}

std::vector<StyledPiece> SplitStyledText(std::string_view line)
{
    std::vector<StyledPiece> pieces;
    if (line.find_first_of(kMarkers) == std::string_view::npos) {
        pieces.push_back({std::string(line)});
        return pieces;
    }
    StyledPiece current;
    // For each open style: where its closing run starts and ends.
    std::size_t close_start[4] = {0, 0, 0, 0};
    std::size_t close_end[4] = {0, 0, 0, 0};
    auto slot = [](char marker) { return static_cast<std::size_t>(kMarkers.find(marker)); };
    auto flush = [&] {
        if (!current.text.empty()) {
            pieces.push_back(current);
            current.text.clear();
        }
    };
    bool word_start = true;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsMarker(c)) {
            bool& on = StyleOf(current, c);
            if (on && i == close_start[slot(c)]) {
                flush();
                on = false;
                i = close_end[slot(c)];
                word_start = false;
                continue;
            }
            const bool scheme = c == '/' && i >= 2 && line.substr(i - 2, 2) == ":/";
            if (!on && word_start && !scheme) {
                const std::size_t open_end = RunEnd(line, i);
                const std::size_t closing = line.find(c, open_end);
                if (closing != std::string_view::npos) {
                    // The closing run may hold the closing markers of other styles too ("/_both_/").
                    std::size_t after = closing;
                    while (after < line.size() && IsMarker(line[after]))
                        ++after;
                    if (after == line.size() || kStyleEnds.find(line[after]) != std::string_view::npos) {
                        flush();
                        on = true;
                        close_start[slot(c)] = closing;
                        close_end[slot(c)] = RunEnd(line, closing);
                        i = open_end;
                        continue;
                    }
                }
            }
        }
        current.text += c;
        word_start = IsWordBreak(c);
        ++i;
    }
    flush();
    return pieces;
}

std::string Rot13(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>('a' + (c - 'a' + 13) % 26);
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>('A' + (c - 'A' + 13) % 26);
    }
    return out;
}

SearchHighlight& TextSearchHighlight()
{
    static SearchHighlight highlight;
    return highlight;
}

void DrawTextLine(ui::Painter& painter, const ui::DrawItemInfo& item, const TextDrawContext& c)
{
    const core::ColorSettings colors = core::CurrentColorSettings();
    const ui::Rect& r = item.rect;
    painter.SetTextBackground(std::nullopt);

    ui::Color color = kBlack;
    const bool further = !c.main_window || c.colored;
    if (c.colored)
        color = colors.text_color;
    const LineKind kind = ClassifyTextLine(c.line, c.alternate_quotes);
    if (further) {
        switch (kind) {
        case LineKind::Kludge: color = colors.kludge_color; break;
        case LineKind::OddQuote: color = colors.odd_color; break;
        case LineKind::EvenQuote: color = colors.even_color; break;
        case LineKind::Origin: color = colors.origin_color; break;
        case LineKind::Text: break;
        }
    }
    const std::string text = c.rot13 ? Rot13(c.line) : std::string(c.line);
    const core::ListFonts& fonts = core::GetListFonts();
    const int x0 = r.left + kTextX;
    const int y = r.top + kTextY;
    painter.SetFont(fonts.normal);
    painter.SetTextColor(color);
    if (!c.show_attributes || kind == LineKind::Origin) {
        painter.Text(x0, y, text);
    } else {
        int x = x0;
        for (const StyledPiece& piece : SplitStyledText(text)) {
            painter.SetFont(FontFor(piece));
            painter.SetTextColor(piece.bold ? colors.bold_color : color);
            if (!piece.bold && !piece.italic && !piece.underline && !piece.inverted) {
                painter.Text(x, y, piece.text);
                x += painter.TextExtent(piece.text).width;
                continue;
            }
            for (const char ch : piece.text) {
                const std::string_view one(&ch, 1);
                const ui::Size cell = painter.TextExtent(one);
                painter.Text(x, y, one);
                if (piece.inverted)
                    painter.InvertRect({x, y, x + cell.width, y + cell.height});
                x += cell.width;
            }
        }
        painter.SetFont(fonts.normal);
    }

    if (c.search && c.search->on && c.search->countdown > 0 && !c.search->text.empty()) {
        const std::string pattern = c.view_oem ? platform::win::AnsiToOem(c.search->text) : c.search->text;
        std::vector<int> offsets;
        const int hits =
            core::FindPattern(text, c.search->case_sensitive, pattern, offsets, kMaxHitsPerLine, false, true);
        const ui::Size size = painter.TextExtent(pattern);
        for (int n = 0; n < hits; ++n) {
            const int before =
                painter.TextExtent(std::string_view(text).substr(0, static_cast<std::size_t>(offsets[n]))).width;
            painter.InvertRect({x0 + before, y, x0 + before + size.width, y + size.height});
        }
    }

    const ui::Rect bar{r.left + 1, r.top + 2, r.left + 8, r.bottom - 2};
    if (c.main_window && !c.colored) {
        if (item.selected)
            painter.InvertRect(bar);
    } else {
        painter.FillRect(bar, item.selected ? kSelectionRed : colors.text_bgr_color);
    }
}

void CMailTextListBox::Attach(ui::Dialog& dialog, int control_id, LineSource lines)
{
    m_dialog = &dialog;
    m_id = control_id;
    m_lines = std::move(lines);
    dialog.SetDrawItem(control_id, [this](ui::Painter& p, const ui::DrawItemInfo& item) { DrawItem(p, item); });
    ui::ListBox(dialog, control_id).SetItemHeight(m_item_height);
}

void CMailTextListBox::SetItemHeight(int pixels)
{
    m_item_height = pixels;
    if (m_dialog)
        ui::ListBox(*m_dialog, m_id).SetItemHeight(pixels);
}

void CMailTextListBox::DrawItem(ui::Painter& painter, const ui::DrawItemInfo& item) const
{
    const core::EditorSettings editor = core::CurrentEditorSettings();
    TextDrawContext c;
    c.line = m_lines ? m_lines(item.index) : std::string_view();
    c.main_window = m_main_window;
    c.colored = editor.colored != 0;
    c.alternate_quotes = editor.alt_colored != 0;
    c.show_attributes = editor.show_attributes != 0;
    c.rot13 = m_rot13;
    c.view_oem = CurrentReaderSwitches().view_oem;
    c.search = &TextSearchHighlight();
    DrawTextLine(painter, item, c);
    // The pictures and sounds a line of the shown mail names for its drawing.
    if (m_main_window && !c.line.empty() && PreferenceDialogs().Offers(kMultimediaLineDrawn))
        (void)PreferenceDialogs().Run(kMultimediaLineDrawn, {0, {std::string(c.line)}});
}

}  // namespace reader
