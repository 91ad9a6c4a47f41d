#include "platform/ui/list_box.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

const std::string& Cell0(const Row& row)
{
    static const std::string empty;
    return row.cells.empty() ? empty : row.cells[0];
}

bool Valid(const ControlState& c, int index)
{
    return index >= 0 && index < static_cast<int>(c.rows.size());
}

// Keeps the selection indexes in step after a row was inserted (+1) or removed (-1) at `at`.
void ShiftIndexes(ControlState& c, int at, int delta)
{
    auto shift = [&](int& i) {
        if (i < 0)
            return;
        if (delta < 0 && i == at)
            i = -1;
        else if (i >= at)
            i += delta;
    };
    shift(c.cur_sel);
    shift(c.caret_index);
}

}  // namespace

int ListBox::AddString(std::string_view text)
{
    return m_dialog.ChangeControl(m_id, what::Items, [&](ControlState& c) {
        Row row;
        row.cells.emplace_back(text);
        int at = static_cast<int>(c.rows.size());
        if (c.style & style::Sort) {
            auto it = std::upper_bound(c.rows.begin(), c.rows.end(), row.cells[0],
                                       [](const std::string& t, const Row& r) { return t < Cell0(r); });
            at = static_cast<int>(it - c.rows.begin());
        }
        c.rows.insert(c.rows.begin() + at, std::move(row));
        ShiftIndexes(c, at, 1);
        return at;
    });
}

int ListBox::InsertString(int index, std::string_view text)
{
    return m_dialog.ChangeControl(m_id, what::Items, [&](ControlState& c) {
        const int at = index < 0 || index > static_cast<int>(c.rows.size()) ? static_cast<int>(c.rows.size()) : index;
        Row row;
        row.cells.emplace_back(text);
        c.rows.insert(c.rows.begin() + at, std::move(row));
        ShiftIndexes(c, at, 1);
        return at;
    });
}

bool ListBox::DeleteString(int index)
{
    return m_dialog.ChangeControl(m_id, what::Items | what::Selection, [&](ControlState& c) {
        if (!Valid(c, index))
            return false;
        c.rows.erase(c.rows.begin() + index);
        ShiftIndexes(c, index, -1);
        c.top_index = std::min(c.top_index, std::max(0, static_cast<int>(c.rows.size()) - 1));
        return true;
    });
}

void ListBox::ResetContent()
{
    m_dialog.ChangeControl(m_id, what::Items | what::Selection, [](ControlState& c) {
        c.rows.clear();
        c.cur_sel = c.caret_index = -1;
        c.top_index = 0;
    });
}

int ListBox::Count() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return static_cast<int>(c.rows.size()); });
}

std::string ListBox::Text(int index) const
{
    return m_dialog.ReadControl(
        m_id, [&](const ControlState& c) { return Valid(c, index) ? Cell0(c.rows[index]) : std::string(); });
}

bool ListBox::SetText(int index, std::string_view text)
{
    return m_dialog.ChangeControl(m_id, what::Items, [&](ControlState& c) {
        if (!Valid(c, index))
            return false;
        auto& cells = c.rows[index].cells;
        if (cells.empty())
            cells.emplace_back();
        cells[0] = std::string(text);
        return true;
    });
}

int ListBox::FindStringExact(std::string_view text, int start_after) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        for (int i = std::max(0, start_after + 1); i < static_cast<int>(c.rows.size()); ++i) {
            if (Cell0(c.rows[i]) == text)
                return i;
        }
        return -1;
    });
}

int ListBox::FindPrefix(std::string_view prefix, int start_after) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        for (int i = std::max(0, start_after + 1); i < static_cast<int>(c.rows.size()); ++i) {
            if (Cell0(c.rows[i]).compare(0, prefix.size(), prefix) == 0)
                return i;
        }
        return -1;
    });
}

void ListBox::SetItemData(int index, std::intptr_t data)
{
    m_dialog.ChangeControl(m_id, 0, [&](ControlState& c) {
        if (Valid(c, index))
            c.rows[index].data = data;
    });
}

std::intptr_t ListBox::ItemData(int index) const
{
    return m_dialog.ReadControl(
        m_id, [&](const ControlState& c) { return Valid(c, index) ? c.rows[index].data : std::intptr_t{0}; });
}

void ListBox::SetCurSel(int index)
{
    m_dialog.ChangeControl(m_id, what::Selection, [&](ControlState& c) {
        c.cur_sel = Valid(c, index) ? index : -1;
        c.caret_index = c.cur_sel;
        if (!(c.style & style::MultiSelect)) {
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                c.rows[i].selected = static_cast<int>(i) == c.cur_sel;
        }
    });
}

int ListBox::CurSel() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.cur_sel; });
}

void ListBox::SetSel(int index, bool selected)
{
    m_dialog.ChangeControl(m_id, what::Selection, [&](ControlState& c) {
        if (index == -1) {
            for (auto& row : c.rows)
                row.selected = selected;
        } else if (Valid(c, index)) {
            c.rows[index].selected = selected;
            c.caret_index = index;
        }
    });
}

bool ListBox::IsSelected(int index) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        if (!Valid(c, index))
            return false;
        return (c.style & style::MultiSelect) ? c.rows[index].selected : index == c.cur_sel;
    });
}

std::vector<int> ListBox::SelectedItems() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) {
        std::vector<int> out;
        if (!(c.style & style::MultiSelect)) {
            if (c.cur_sel >= 0)
                out.push_back(c.cur_sel);
            return out;
        }
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            if (c.rows[i].selected)
                out.push_back(static_cast<int>(i));
        }
        return out;
    });
}

int ListBox::SelCount() const
{
    return static_cast<int>(SelectedItems().size());
}

void ListBox::SetTopIndex(int index)
{
    m_dialog.ChangeControl(m_id, what::Selection, [&](ControlState& c) {
        c.top_index = std::clamp(index, 0, std::max(0, static_cast<int>(c.rows.size()) - 1));
    });
}

int ListBox::TopIndex() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.top_index; });
}

void ListBox::SetTabStops(std::vector<int> dialog_units)
{
    m_dialog.ChangeControl(m_id, what::Options | what::Repaint,
                           [&](ControlState& c) { c.tab_stops = std::move(dialog_units); });
}

void ListBox::SetItemHeight(int pixels)
{
    m_dialog.ChangeControl(m_id, what::Options | what::Repaint, [&](ControlState& c) { c.item_height = pixels; });
}

int ListBox::ItemHeight() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.item_height; });
}

void ListBox::SetHorizontalExtent(int pixels)
{
    m_dialog.ChangeControl(m_id, what::Options, [&](ControlState& c) { c.horizontal_extent = pixels; });
}

void ListBox::SetRedraw(bool on)
{
    m_dialog.ChangeControl(m_id, on ? what::Items | what::Selection : 0u, [&](ControlState& c) { c.redraw = on; });
}

bool ListBox::Redraw() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.redraw; });
}

void ListBox::SetCount(int count)
{
    m_dialog.ChangeControl(m_id, what::Items | what::Selection, [&](ControlState& c) {
        c.rows.assign(static_cast<std::size_t>(std::max(0, count)), Row{});
        c.cur_sel = c.caret_index = -1;
        c.top_index = 0;
    });
}

void ListBox::SetBackground(std::optional<Color> color)
{
    m_dialog.ChangeControl(m_id, what::Options | what::Repaint, [&](ControlState& c) {
        c.has_background = color.has_value();
        c.background = color.value_or(0);
    });
}

}  // namespace platform::ui
