#pragma once
// A config list shown in window controls: a list box or a list view filled from its items, and a pop-up menu
// built from its menu rows ("english\tgerman\trussian\tid\tflags", see CConfigList::AddMenuRow). Kept apart
// from the list itself so that the list's library needs no window helpers.

#include "platform/ui/geometry.h"
#include "platform/ui/menu.h"

namespace platform::ui {
class Dialog;
class ListBox;
class ListView;
}  // namespace platform::ui

namespace core {

class CConfigList;

// The box emptied and every item added in order, with redraw off meanwhile; an empty list only empties it.
void FillListBox(const CConfigList& list, platform::ui::ListBox& box);
// Every row deleted, then one row per item with its TAB fields as columns.
void FillListView(const CConfigList& list, platform::ui::ListView& view);

// INT1 of a menu list: the menu opens 10 pixels further left and up.
constexpr int kPopupMenuShifted = 99;
// INT3 of a menu list: every item is greyed.
constexpr int kPopupMenuGreyed = 99;

// The menu of the rows: the text of the UI language (field 0 English, 1 German, 2 Russian), the id and the
// flags from fields 3 and 4; a row whose text is "SEPARATOR" is a separator.
platform::ui::Menu BuildPopupMenu(const CConfigList& list, int ui_language);
// Where the menu opens for a press at screen point x, y.
platform::ui::Point PopupMenuPoint(const CConfigList& list, int x, int y);
// Builds the menu of the UI language and tracks it at x, y; the chosen command goes to the owner as an
// ordinary command. Returns 1 (the menu is released).
int ShowPopupMenu(const CConfigList& list, int x, int y, platform::ui::Dialog* owner);

}  // namespace core
