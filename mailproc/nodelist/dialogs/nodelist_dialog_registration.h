#pragma once
// The nodelist's dialogs as the program offers them: the nodelist setup for the menus, and the node picker as
// the address resolver's chooser among several systems.

#include "mailproc/nodelist/dialogs/nodelist_select_dlg.h"

namespace mailproc {

void RegisterNodelistDialogs(SortMenu picker_sort_menu);

}  // namespace mailproc
