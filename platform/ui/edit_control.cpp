#include "platform/ui/edit_control.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

// Offsets of the first character of each line (lines end at LF; a CR before it belongs to the line end).
std::vector<int> LineStarts(const std::string& text)
{
    std::vector<int> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            starts.push_back(static_cast<int>(i + 1));
    }
    return starts;
}

}  // namespace

void Edit::LimitText(int characters)
{
    m_dialog.ChangeControl(m_id, what::Options, [&](ControlState& c) { c.limit = std::max(0, characters); });
}

int Edit::Limit() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.limit; });
}

void Edit::SetSel(int start, int end)
{
    m_dialog.ChangeControl(m_id, what::Selection, [&](ControlState& c) {
        const int size = static_cast<int>(c.text.size());
        if (start < 0) {
            c.sel_start = c.sel_end = size;  // -1 as start: no selection, caret at the end
            return;
        }
        c.sel_start = std::min(start, size);
        c.sel_end = end < 0 ? size : std::min(end, size);
    });
}

void Edit::GetSel(int& start, int& end) const
{
    m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        start = std::min(c.sel_start, c.sel_end);
        end = std::max(c.sel_start, c.sel_end);
        return 0;
    });
}

void Edit::ReplaceSel(std::string_view text)
{
    m_dialog.ChangeControl(m_id, what::Text | what::Selection, [&](ControlState& c) {
        const int size = static_cast<int>(c.text.size());
        const int a = std::clamp(std::min(c.sel_start, c.sel_end), 0, size);
        const int b = std::clamp(std::max(c.sel_start, c.sel_end), 0, size);
        std::string insert(text);
        if (c.limit > 0) {
            const int room = c.limit - (size - (b - a));
            if (room < static_cast<int>(insert.size()))
                insert.resize(static_cast<std::size_t>(std::max(0, room)));
        }
        c.text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), insert);
        c.sel_start = c.sel_end = a + static_cast<int>(insert.size());
        c.modified = true;
    });
}

void Edit::SetReadOnly(bool on)
{
    m_dialog.ChangeControl(m_id, what::Options, [&](ControlState& c) { c.read_only = on; });
}

bool Edit::ReadOnly() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.read_only; });
}

bool Edit::Modified() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.modified; });
}

void Edit::SetModified(bool on)
{
    m_dialog.ChangeControl(m_id, 0, [&](ControlState& c) { c.modified = on; });
}

int Edit::LineCount() const
{
    return m_dialog.ReadControl(m_id,
                                [](const ControlState& c) { return static_cast<int>(LineStarts(c.text).size()); });
}

int Edit::LineFromChar(int offset) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        const int at = offset < 0 ? std::min(c.sel_start, c.sel_end) : offset;
        const auto starts = LineStarts(c.text);
        auto it = std::upper_bound(starts.begin(), starts.end(), at);
        return static_cast<int>(it - starts.begin()) - 1;
    });
}

int Edit::LineIndex(int line) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        const auto starts = LineStarts(c.text);
        if (line < 0) {
            const int caret = std::min(c.sel_start, c.sel_end);
            line = static_cast<int>(std::upper_bound(starts.begin(), starts.end(), caret) - starts.begin()) - 1;
        }
        return line < static_cast<int>(starts.size()) ? starts[line] : -1;
    });
}

std::string Edit::Line(int line) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        const auto starts = LineStarts(c.text);
        if (line < 0 || line >= static_cast<int>(starts.size()))
            return std::string();
        std::size_t begin = static_cast<std::size_t>(starts[line]);
        std::size_t end =
            line + 1 < static_cast<int>(starts.size()) ? static_cast<std::size_t>(starts[line + 1] - 1) : c.text.size();
        if (end > begin && c.text[end - 1] == '\r')
            --end;
        return c.text.substr(begin, end - begin);
    });
}

int Edit::FirstVisibleLine() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.first_visible_line; });
}

void Edit::LineScroll(int lines)
{
    m_dialog.ChangeControl(m_id, what::Selection, [&](ControlState& c) {
        const int count = static_cast<int>(LineStarts(c.text).size());
        c.first_visible_line = std::clamp(c.first_visible_line + lines, 0, std::max(0, count - 1));
    });
}

void Edit::ScrollCaret()
{
    m_dialog.ChangeControl(m_id, what::Selection, [](ControlState&) {});
}

}  // namespace platform::ui
