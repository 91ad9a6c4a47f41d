#pragma once
// The caption row of the main window: the area caption, the status text and the mail counter. The status text
// tells what the last command of the window came to (a part that is not built yet, a missing help page); the
// caption and it share the row, each as wide as its text where both fit (SplitCaptionRow).

#include <string>
#include <string_view>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

class StatusLine
{
public:
    explicit StatusLine(platform::ui::Dialog& window) : m_window(window) {}

    // The font of the row (the subject font); the texts are measured in it.
    void SetFont(const platform::ui::FontSpec& font);
    // The row's place; the caption and the status text are laid out in it.
    void Place(const platform::ui::Rect& row);

    void SetCaption(std::string_view text);
    void Show(std::string_view text);
    void Clear() { Show({}); }
    const std::string& Text() const { return m_text; }
    // The mail counter; the field is written only when the text differs from the last one written.
    void SetCounter(std::string_view text);

private:
    void Arrange();

    platform::ui::Dialog& m_window;
    platform::ui::FontSpec m_font;
    platform::ui::Rect m_row;
    bool m_placed = false;
    std::string m_caption;
    std::string m_text;
    std::string m_counter;
};

}  // namespace reader
