#include "platform/ui/rich_text.h"

#include <algorithm>

#include "platform/ui/clipboard.h"
#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

constexpr Color kWindowColor = Rgb(255, 255, 255);

}  // namespace

void RichText::SetContent(std::string_view text, std::vector<TextSpan> spans)
{
    m_dialog.ChangeControl(m_id, what::Text | what::Spans | what::Selection, [&](ControlState& c) {
        c.text = std::string(text);
        c.spans = std::move(spans);
        c.sel_start = c.sel_end = 0;
    });
}

std::string RichText::Text() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.text; });
}

void RichText::SetSpans(std::vector<TextSpan> spans)
{
    m_dialog.ChangeControl(m_id, what::Spans, [&](ControlState& c) { c.spans = std::move(spans); });
}

void RichText::AddSpans(const std::vector<TextSpan>& spans)
{
    m_dialog.ChangeControl(m_id, what::Spans,
                           [&](ControlState& c) { c.spans.insert(c.spans.end(), spans.begin(), spans.end()); });
}

std::vector<TextSpan> RichText::Spans() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.spans; });
}

void RichText::SetBackground(Color color)
{
    m_dialog.ChangeControl(m_id, what::Spans, [&](ControlState& c) {
        c.has_background = true;
        c.background = color;
    });
}

Color RichText::Background() const
{
    return m_dialog.ReadControl(m_id,
                                [](const ControlState& c) { return c.has_background ? c.background : kWindowColor; });
}

void RichText::SetSel(int start, int end)
{
    m_dialog.ChangeControl(m_id, what::Selection, [&](ControlState& c) {
        const int size = static_cast<int>(c.text.size());
        c.sel_start = std::clamp(start, 0, size);
        c.sel_end = end < 0 ? size : std::clamp(end, 0, size);
    });
}

void RichText::GetSel(int& start, int& end) const
{
    m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        start = std::min(c.sel_start, c.sel_end);
        end = std::max(c.sel_start, c.sel_end);
        return 0;
    });
}

std::string RichText::SelectedText() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) {
        const auto size = static_cast<int>(c.text.size());
        const int a = std::clamp(std::min(c.sel_start, c.sel_end), 0, size);
        const int b = std::clamp(std::max(c.sel_start, c.sel_end), 0, size);
        return c.text.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    });
}

bool RichText::CopySelection() const
{
    const std::string text = SelectedText();
    if (text.empty())
        return false;
    SetClipboardText(text);
    return true;
}

void RichText::SetKeepSelection(bool on)
{
    m_dialog.ChangeControl(m_id, what::Options, [&](ControlState& c) { c.keep_selection = on; });
}

}  // namespace platform::ui
