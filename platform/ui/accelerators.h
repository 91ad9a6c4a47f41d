#pragma once
// Accelerator tables: a key with its modifiers gives a command id, dispatched like a menu command.

#include <optional>
#include <vector>

#include "platform/ui/input.h"

namespace platform::ui {

struct Accelerator
{
    int key = 0;        // key code (input.h)
    unsigned mods = 0;  // mod flags that must be held, exactly
    int command = 0;
};

using AcceleratorTable = std::vector<Accelerator>;

// The command of the first entry that matches a key press; nullopt for releases and unknown keys.
std::optional<int> FindAccelerator(const AcceleratorTable& table, const KeyEvent& event);

}  // namespace platform::ui
