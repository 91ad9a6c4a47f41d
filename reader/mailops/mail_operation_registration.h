#pragma once
// Puts the mail-operation dialogs that are built in place of their stand-ins, on the registries the menus and
// the other rooms run them from.

#include <functional>

namespace reader {

// update_display: the main window reloads the shown area (after delayed mails came back).
void RegisterMailOperationDialogs(std::function<void()> update_display);

}  // namespace reader
