#pragma once
// The folder chooser: the platform's folder browser, file-system folders only.

#include <string>

namespace platform::ui {
class Dialog;
}

namespace core {

// Titled "Select a folder" ("Выберите папку" in the Russian UI). 1 and the chosen path in out, 0 on cancel.
int ChooseFolder(std::string& out, platform::ui::Dialog* owner);

}  // namespace core
