#pragma once
// The layout table of a resizable dialog in which one control (a list) grows both ways with the window while
// every other control of its template moves down with the growth in height, and some also to the right.

#include <initializer_list>
#include <vector>

#include "core/dialogs/control_layout.h"

namespace platform::ui {
struct DialogTemplate;
}

namespace core {

// Entry 0, then one entry per control of the template in its order.
std::vector<ControlLayout> GrowOneControlLayout(const platform::ui::DialogTemplate& dialog, int growing,
                                                std::initializer_list<int> moving_right);

}  // namespace core
