#pragma once
// The TIC echo setup and the hatch dialog offered to the reader's menus through mail processing's dialogs.

namespace mailproc {

// Registers the two dialogs with MailProcessingDialogs (again: the same runners).
void RegisterTicDialogs();

}  // namespace mailproc
