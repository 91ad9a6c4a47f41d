#include "platform/ui/accelerators.h"

namespace platform::ui {

std::optional<int> FindAccelerator(const AcceleratorTable& table, const KeyEvent& event)
{
    if (!event.down)
        return std::nullopt;
    for (const auto& entry : table) {
        if (entry.key == event.key && entry.mods == event.mods)
            return entry.command;
    }
    return std::nullopt;
}

}  // namespace platform::ui
