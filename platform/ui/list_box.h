#pragma once
// A list box of a dialog, by id: items with data, single or multiple selection, tab stops in dialog units,
// a fixed item height and owner drawing (Dialog::SetDrawItem).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform::ui {

class Dialog;

class ListBox
{
public:
    ListBox(Dialog& dialog, int id) : m_dialog(dialog), m_id(id) {}

    int AddString(std::string_view text);                // index of the new item (sorted lists keep order)
    int InsertString(int index, std::string_view text);  // -1 appends
    bool DeleteString(int index);
    void ResetContent();
    int Count() const;
    std::string Text(int index) const;               // empty outside the list
    bool SetText(int index, std::string_view text);  // replaces an item's text, keeping its place and data
    int FindStringExact(std::string_view text, int start_after = -1) const;
    int FindPrefix(std::string_view prefix, int start_after = -1) const;

    void SetItemData(int index, std::intptr_t data);
    std::intptr_t ItemData(int index) const;

    // Single selection (also the caret item of multi-select lists); -1 clears.
    void SetCurSel(int index);
    int CurSel() const;
    // Multiple selection.
    void SetSel(int index, bool selected);  // -1: every item
    bool IsSelected(int index) const;
    std::vector<int> SelectedItems() const;
    int SelCount() const;

    void SetTopIndex(int index);
    int TopIndex() const;
    void SetTabStops(std::vector<int> dialog_units);
    void SetItemHeight(int pixels);
    int ItemHeight() const;
    void SetHorizontalExtent(int pixels);
    // Off: changes are not shown until it is switched on again.
    void SetRedraw(bool on);
    bool Redraw() const;
    // The number of items of a list whose owner keeps them (style::NoData): that many empty items, none
    // selected, the first at the top.
    void SetCount(int count);
    // The colour behind the items and below the last one; nullopt: the window's default.
    void SetBackground(std::optional<Color> color);

private:
    Dialog& m_dialog;
    int m_id;
};

}  // namespace platform::ui
