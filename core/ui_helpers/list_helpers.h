#pragma once
// Report-style list views whose rows are TAB lines of a configuration list: columns, rows, selection, and
// the plain list file that a list view is saved to and loaded from.

#include <span>
#include <string>
#include <string_view>

namespace platform::ui {
class ListView;
}

namespace core {

struct ListColumn
{
    int width;          // pixels
    const char* title;  // ANSI text
};

// Full-row selection, then the columns with width and title; returns count.
int InsertListColumns(platform::ui::ListView& list, const ListColumn* columns, int count);
// Titles of the existing columns in the UI language: entry 2i is column i's English title, 2i + 1 its
// Russian one. Columns the table does not cover keep their titles.
void SetListHeaderTexts(platform::ui::ListView& list, std::span<const char* const> titles);

// For a row of the list: selected, focused and scrolled into view / focused with its selection cleared.
void SelectListItem(platform::ui::ListView& list, int row);
void FocusListItem(platform::ui::ListView& list, int row);

// A new last row whose column i shows TAB field i of the line.
void AppendListRow(platform::ui::ListView& list, std::string_view tab_line);
// Replaces every column text of an existing row from the TAB fields.
void SetListRow(platform::ui::ListView& list, int row, std::string_view tab_line);
// Every column text of the row followed by a TAB; empty for a row outside the list.
void GetListRow(const platform::ui::ListView& list, int row, std::string& out);
// The first selected row, -1 when none.
int GetSelectedListItem(const platform::ui::ListView& list);

// One line per row, each column followed by the separator, LF line ends. conversion > 0 turns OEM into ANSI,
// < 0 ANSI into OEM. Nothing is written when the file cannot be created.
void SaveListCtrlFile(const platform::ui::ListView& list, const std::string& path, int conversion, char separator);
// Empties the list and appends a row per line (at most 998 characters; the separator read as TAB). 0 when the
// file cannot be opened, else 1.
int LoadListCtrlFile(platform::ui::ListView& list, const std::string& path, int conversion, char separator);

}  // namespace core
