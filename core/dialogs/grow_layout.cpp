#include "core/dialogs/grow_layout.h"

#include <algorithm>

#include "platform/ui/dialog_template.h"

namespace core {

std::vector<ControlLayout> GrowOneControlLayout(const platform::ui::DialogTemplate& dialog, int growing,
                                                std::initializer_list<int> moving_right)
{
    std::vector<ControlLayout> table = {{0, {}, {}, 0, 0, 0, 0, 0}};
    for (const platform::ui::ControlTemplate& c : dialog.controls) {
        const bool right = std::find(moving_right.begin(), moving_right.end(), c.id) != moving_right.end();
        if (c.id == growing)
            table.push_back({c.id, {}, {}, 0, 0, kFollowWidth, kFollowHeight, 0});
        else
            table.push_back(
                {c.id, {}, {}, kFollowHeight, right ? kFollowWidth : 0, right ? kFollowWidth : 0, kFollowHeight, 0});
    }
    return table;
}

}  // namespace core
