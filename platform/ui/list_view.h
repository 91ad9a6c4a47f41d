#pragma once
// A report-mode list view of a dialog, by id: columns with widths (a negative width hides the column), rows of
// cell texts with data, single or multiple selection, full-row selection and grid lines (template styles).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class Dialog;

class ListView
{
public:
    ListView(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}

    int InsertColumn(int index, std::string_view title, int width, int align = 0);
    int ColumnCount() const;
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const;
    void SetColumnTitle(int column, std::string_view title);
    std::string ColumnTitle(int column) const;
    void DeleteAllColumns();
    // Full-row selection and grid lines, as the program switches them on after creation.
    void SetExtendedStyle(bool full_row_select, bool grid_lines);

    int InsertItem(int index, std::string_view text);  // -1 or past the end appends
    bool SetItemText(int row, int column, std::string_view text);
    std::string ItemText(int row, int column) const;
    bool DeleteItem(int row);
    void DeleteAllItems();
    int Count() const;
    void SetItemData(int row, std::intptr_t data);
    std::intptr_t ItemData(int row) const;

    void SetSelected(int row, bool selected);  // -1: every row
    bool IsSelected(int row) const;
    void SetFocused(int row);  // -1: none
    int Focused() const;
    // The first selected row after `after` (-1: from the start); -1 when none.
    int NextSelected(int after = -1) const;
    std::vector<int> SelectedRows() const;
    void EnsureVisible(int row);
    int TopIndex() const;

private:
    Dialog& m_dialog;
    int m_id;
};

}  // namespace platform::ui
