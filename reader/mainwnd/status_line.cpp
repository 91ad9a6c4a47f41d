#include "reader/mainwnd/status_line.h"

#include "platform/ui/dialog.h"
#include "platform/ui/text_metrics.h"
#include "reader/mainwnd/reader_layout.h"

namespace reader {

namespace ui = platform::ui;

void StatusLine::SetFont(const ui::FontSpec& font)
{
    m_font = font;
    m_window.SetFont(ctl::kStatusText, font);
    Arrange();
}

void StatusLine::Place(const ui::Rect& row)
{
    m_row = row;
    m_placed = true;
    Arrange();
}

void StatusLine::SetCaption(std::string_view text)
{
    m_caption = text;
    m_window.SetText(ctl::kAreaCaption, text);
    Arrange();
}

void StatusLine::Show(std::string_view text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_window.SetText(ctl::kStatusText, text);
    Arrange();
}

void StatusLine::SetCounter(std::string_view text)
{
    if (text == m_counter)
        return;
    m_counter = text;
    m_window.SetText(ctl::kMailCounter, text);
}

void StatusLine::Arrange()
{
    if (!m_placed)
        return;
    // A text is given a letter more than it measures: a label exactly as wide as its text may break it.
    const int slack = ui::MeasureText(m_font, "W").width;
    const int caption = m_caption.empty() ? 0 : ui::MeasureText(m_font, m_caption).width + slack;
    const int status = m_text.empty() ? 0 : ui::MeasureText(m_font, m_text).width + slack;
    const CaptionRow row = SplitCaptionRow(m_row, caption, status);
    m_window.MoveControl(ctl::kAreaCaption, row.caption, false);
    m_window.MoveControl(ctl::kStatusText, row.status, false);
    m_window.Show(ctl::kStatusText, !m_text.empty());
    m_window.Invalidate(ctl::kAreaCaption);
    m_window.Invalidate(ctl::kStatusText);
}

}  // namespace reader
