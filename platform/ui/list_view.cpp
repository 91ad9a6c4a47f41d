#include "platform/ui/list_view.h"

#include <algorithm>

#include "platform/ui/dialog.h"

namespace platform::ui {

namespace {

bool ValidRow(const ControlState& c, int row)
{
    return row >= 0 && row < static_cast<int>(c.rows.size());
}
bool ValidColumn(const ControlState& c, int col)
{
    return col >= 0 && col < static_cast<int>(c.columns.size());
}

}  // namespace

int ListView::InsertColumn(int index, std::string_view title, int width, int align)
{
    return m_dialog.ChangeControl(m_id, what::Columns | what::Items, [&](ControlState& c) {
        const int at =
            index < 0 || index > static_cast<int>(c.columns.size()) ? static_cast<int>(c.columns.size()) : index;
        c.columns.insert(c.columns.begin() + at, Column{std::string(title), width, align});
        for (auto& row : c.rows) {
            if (static_cast<int>(row.cells.size()) > at)
                row.cells.insert(row.cells.begin() + at, std::string());
        }
        return at;
    });
}

int ListView::ColumnCount() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return static_cast<int>(c.columns.size()); });
}

void ListView::SetColumnWidth(int column, int width)
{
    m_dialog.ChangeControl(m_id, what::Columns, [&](ControlState& c) {
        if (ValidColumn(c, column))
            c.columns[column].width = width;
    });
}

int ListView::ColumnWidth(int column) const
{
    return m_dialog.ReadControl(
        m_id, [&](const ControlState& c) { return ValidColumn(c, column) ? c.columns[column].width : 0; });
}

void ListView::SetColumnTitle(int column, std::string_view title)
{
    m_dialog.ChangeControl(m_id, what::Columns, [&](ControlState& c) {
        if (ValidColumn(c, column))
            c.columns[column].title = std::string(title);
    });
}

std::string ListView::ColumnTitle(int column) const
{
    return m_dialog.ReadControl(
        m_id, [&](const ControlState& c) { return ValidColumn(c, column) ? c.columns[column].title : std::string(); });
}

void ListView::DeleteAllColumns()
{
    m_dialog.ChangeControl(m_id, what::Columns | what::Items, [](ControlState& c) { c.columns.clear(); });
}

void ListView::SetExtendedStyle(bool full_row_select, bool grid_lines)
{
    m_dialog.ChangeControl(m_id, what::Options | what::Repaint, [&](ControlState& c) {
        c.style = full_row_select ? (c.style | style::FullRowSelect) : (c.style & ~style::FullRowSelect);
        c.style = grid_lines ? (c.style | style::GridLines) : (c.style & ~style::GridLines);
    });
}

int ListView::InsertItem(int index, std::string_view text)
{
    return m_dialog.ChangeControl(m_id, what::Items | what::Selection, [&](ControlState& c) {
        const int at = index < 0 || index > static_cast<int>(c.rows.size()) ? static_cast<int>(c.rows.size()) : index;
        Row row;
        row.cells.emplace_back(text);
        c.rows.insert(c.rows.begin() + at, std::move(row));
        if (c.cur_sel >= at)
            ++c.cur_sel;
        if (c.caret_index >= at)
            ++c.caret_index;
        return at;
    });
}

bool ListView::SetItemText(int row, int column, std::string_view text)
{
    return m_dialog.ChangeControl(m_id, what::Items, [&](ControlState& c) {
        if (!ValidRow(c, row) || column < 0)
            return false;
        auto& cells = c.rows[row].cells;
        if (static_cast<int>(cells.size()) <= column)
            cells.resize(static_cast<std::size_t>(column) + 1);
        cells[column] = std::string(text);
        return true;
    });
}

std::string ListView::ItemText(int row, int column) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        if (!ValidRow(c, row) || column < 0 || column >= static_cast<int>(c.rows[row].cells.size()))
            return std::string();
        return c.rows[row].cells[column];
    });
}

bool ListView::DeleteItem(int row)
{
    return m_dialog.ChangeControl(m_id, what::Items | what::Selection, [&](ControlState& c) {
        if (!ValidRow(c, row))
            return false;
        c.rows.erase(c.rows.begin() + row);
        auto fix = [&](int& i) { i = i == row ? -1 : (i > row ? i - 1 : i); };
        fix(c.cur_sel);
        fix(c.caret_index);
        return true;
    });
}

void ListView::DeleteAllItems()
{
    m_dialog.ChangeControl(m_id, what::Items | what::Selection, [](ControlState& c) {
        c.rows.clear();
        c.cur_sel = c.caret_index = -1;
        c.top_index = 0;
    });
}

int ListView::Count() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return static_cast<int>(c.rows.size()); });
}

void ListView::SetItemData(int row, std::intptr_t data)
{
    m_dialog.ChangeControl(m_id, 0, [&](ControlState& c) {
        if (ValidRow(c, row))
            c.rows[row].data = data;
    });
}

std::intptr_t ListView::ItemData(int row) const
{
    return m_dialog.ReadControl(
        m_id, [&](const ControlState& c) { return ValidRow(c, row) ? c.rows[row].data : std::intptr_t{0}; });
}

void ListView::SetSelected(int row, bool selected)
{
    m_dialog.ChangeControl(m_id, what::Selection, [&](ControlState& c) {
        if (row == -1) {
            for (auto& r : c.rows)
                r.selected = selected;
        } else if (ValidRow(c, row)) {
            if (selected && (c.style & style::SingleSel)) {
                for (auto& r : c.rows)
                    r.selected = false;
            }
            c.rows[row].selected = selected;
        }
        c.cur_sel = -1;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            if (c.rows[i].selected) {
                c.cur_sel = static_cast<int>(i);
                break;
            }
        }
    });
}

bool ListView::IsSelected(int row) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) { return ValidRow(c, row) && c.rows[row].selected; });
}

void ListView::SetFocused(int row)
{
    m_dialog.ChangeControl(m_id, what::Selection,
                           [&](ControlState& c) { c.caret_index = ValidRow(c, row) ? row : -1; });
}

int ListView::Focused() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.caret_index; });
}

int ListView::NextSelected(int after) const
{
    return m_dialog.ReadControl(m_id, [&](const ControlState& c) {
        for (int i = std::max(0, after + 1); i < static_cast<int>(c.rows.size()); ++i) {
            if (c.rows[i].selected)
                return i;
        }
        return -1;
    });
}

std::vector<int> ListView::SelectedRows() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) {
        std::vector<int> out;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            if (c.rows[i].selected)
                out.push_back(static_cast<int>(i));
        }
        return out;
    });
}

void ListView::EnsureVisible(int row)
{
    m_dialog.ChangeControl(m_id, what::Selection, [&](ControlState& c) {
        if (ValidRow(c, row) && row < c.top_index)
            c.top_index = row;
    });
}

int ListView::TopIndex() const
{
    return m_dialog.ReadControl(m_id, [](const ControlState& c) { return c.top_index; });
}

}  // namespace platform::ui
