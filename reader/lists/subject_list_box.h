#pragma once
// CSubjectListBox: the owner-drawn subject list of the main window (drawing mode 1: the columns of a subject
// line with the thread arrows of the structured display) and its narrow status-letter side list (mode 2). The
// list holds only the number of lines; the lines come from the reader at every draw, and colours, columns and
// rules are read at every draw too.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"
#include "platform/ui/font_spec.h"
#include "reader/lists/subject_columns.h"

namespace platform::ui {
class Painter;
}

namespace reader {

// What a subject line is drawn with.
struct SubjectDrawContext
{
    std::string_view line;        // the whole line (TAB fields, ANSI)
    bool structured = false;      // the structured display is on
    platform::ui::FontSpec font;  // the subject font
    platform::ui::Color subj_color = 0xFFFFFF;
    platform::ui::Color subj_background = 0x4000;
    platform::ui::Color nest_color = 0xFFFF;
    SubjectColumns columns;
    const core::CConfigList* rules = nullptr;        // "subcol.cfg"
    std::span<const char* const> important_senders;  // names whose "IMPORTANT MAIL" stands out
};

void DrawSubjectLine(platform::ui::Painter& painter, const platform::ui::DrawItemInfo& item,
                     const SubjectDrawContext& context);
// The side list: the letter (low 7 bits of the row's state byte) at the item's corner; bit 7 inverts the item.
// A state of 0 (a row past the letter table) draws nothing.
void DrawStatusLetter(platform::ui::Painter& painter, const platform::ui::DrawItemInfo& item, std::uint8_t state,
                      const platform::ui::FontSpec& font, platform::ui::Color color);

// The names the reader knows as senders of important mail (none are built in).
std::span<const char* const> ImportantSenders();

class CSubjectListBox
{
public:
    enum class Mode { Subjects = 1, StatusLetters = 2 };
    // The line of a row, for the draw; and whether the structured display is on.
    using LineSource = std::function<std::string_view(int row)>;

    explicit CSubjectListBox(Mode mode) : m_mode(mode) {}

    // Binds the list control of the dialog: owner drawing and the item height.
    void Attach(platform::ui::Dialog& dialog, int control_id, LineSource lines, std::function<bool()> structured);
    void SetFont(const platform::ui::FontSpec& font) { m_font = font; }
    // MeasureItem: every item has this height.
    void SetItemHeight(int pixels);
    int ItemHeight() const { return m_item_height; }
    Mode DrawingMode() const { return m_mode; }

private:
    void DrawItem(platform::ui::Painter& painter, const platform::ui::DrawItemInfo& item) const;

    Mode m_mode;
    platform::ui::Dialog* m_dialog = nullptr;
    int m_id = 0;
    int m_item_height = 14;
    platform::ui::FontSpec m_font;
    LineSource m_lines;
    std::function<bool()> m_structured;
};

}  // namespace reader
