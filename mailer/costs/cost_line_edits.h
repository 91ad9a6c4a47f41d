#pragma once
// Add (1046), Set (1055) and Delete (1047) of the dialogs that edit the lines of a cost list: Add appends the
// line built from the controls, Set puts it in place of the selected line, Delete removes the selected line
// when allowed; after each change the dialog shows the list again with the given line selected.

#include <functional>
#include <string>

#include "core/config/config_list.h"

namespace platform::ui {
class Dialog;
}

namespace mailer {

struct CostLineEdits
{
    std::function<std::string()> built;
    std::function<int()> selected;        // -1 when no line is
    std::function<bool(int)> may_delete;  // empty: every line may go
    std::function<void(int select)> changed;
};

inline constexpr int kCostLineAdd = 1046;
inline constexpr int kCostLineDelete = 1047;
inline constexpr int kCostLineSet = 1055;

// The list must outlive the dialog's handlers.
void WireCostLineEdits(platform::ui::Dialog& dialog, core::CConfigList& lines, CostLineEdits edits);

}  // namespace mailer
