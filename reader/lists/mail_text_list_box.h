#pragma once
// CMailTextListBox: the owner-drawn mail text list of the main window (reader flag 1) and of the colours
// dialog's preview (flag 0). A line is coloured as kludge, quote (odd and even levels) or origin line, drawn
// with the styles its marker characters open (*bold*, /italic/, _underlined_, #inverted#), with the hits of the
// search marked, and with the selection bar at its left edge.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/font_spec.h"

namespace platform::ui {
class Painter;
}

namespace reader {

// How a line is coloured beyond the text colour.
enum class LineKind { Text, Kludge, OddQuote, EvenQuote, Origin };
// The kind of a line: a kludge (byte 1 first) or "SEEN-BY" line, then a quote (a '>' within the first six
// characters; with alternating colours each further '>' right behind it switches between odd and even), and an
// origin line (" * Origin:") last.
LineKind ClassifyTextLine(std::string_view line, bool alternate_quotes);

// One drawn piece of a styled line.
struct StyledPiece
{
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool inverted = false;
};
// The pieces of a line as the styles split it; the opening and closing markers are dropped.
std::vector<StyledPiece> SplitStyledText(std::string_view line);

// Rotates the letters a-z and A-Z by 13 places.
std::string Rot13(std::string_view text);

// The search hits the text list marks while a search highlight is on.
struct SearchHighlight
{
    bool on = false;
    int countdown = 0;  // mails still to show with marks
    std::string text;   // as typed (ANSI)
    bool case_sensitive = false;
};
SearchHighlight& TextSearchHighlight();

struct TextDrawContext
{
    std::string_view line;
    bool main_window = true;       // reader flag
    bool colored = true;           // `Colored`
    bool alternate_quotes = true;  // `AltColored`
    bool show_attributes = true;   // `ShowAttributes`
    bool rot13 = false;
    bool view_oem = false;  // the search text is converted to OEM for the marks
    const SearchHighlight* search = nullptr;
};

void DrawTextLine(platform::ui::Painter& painter, const platform::ui::DrawItemInfo& item,
                  const TextDrawContext& context);

class CMailTextListBox
{
public:
    using LineSource = std::function<std::string_view(int row)>;

    explicit CMailTextListBox(bool main_window) : m_main_window(main_window) {}

    void Attach(platform::ui::Dialog& dialog, int control_id, LineSource lines);
    void SetItemHeight(int pixels);
    int ItemHeight() const { return m_item_height; }
    // The display of ROT13 texts ("Toggle ROT13 display").
    void SetRot13(bool on) { m_rot13 = on; }
    bool Rot13Shown() const { return m_rot13; }

private:
    void DrawItem(platform::ui::Painter& painter, const platform::ui::DrawItemInfo& item) const;

    bool m_main_window;
    bool m_rot13 = false;
    platform::ui::Dialog* m_dialog = nullptr;
    int m_id = 0;
    int m_item_height = 14;
    LineSource m_lines;
};

}  // namespace reader
