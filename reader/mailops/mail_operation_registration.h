#pragma once
// Puts the mail-operation dialogs that are built in place of their stand-ins, on the registries the menus and
// the other rooms run them from.

namespace reader {

void RegisterMailOperationDialogs();

}  // namespace reader
