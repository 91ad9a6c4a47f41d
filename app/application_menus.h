#pragma once
// The application's commands by menu, and the rows of the table that only run a registered dialog.

#include <functional>

#include "app/application_commands.h"
#include "core/dialogs/dialog_registry.h"

namespace app {

// File and Setup.
void AddFileCommands(ApplicationTable& table);
void AddSetupCommands(ApplicationTable& table);
// Mails.
void AddMailCommands(ApplicationTable& table);
// Incoming calls, Service, Window and ?.
void AddStationCommands(ApplicationTable& table);

// A command that runs a dialog of a registry by key (greyed while nobody registered it), with a number for the
// dialog, then does what follows on OK (may be empty) and gives the focus back to the main window.
struct DialogCommand
{
    int id;
    core::DialogRegistry& (*registry)();
    const char* key;
    int number = 0;
    std::function<void(reader::CMainReaderDlg&)> on_ok = {};
};
void AddDialogCommand(ApplicationTable& table, const DialogCommand& command);

}  // namespace app
