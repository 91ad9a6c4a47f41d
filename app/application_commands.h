#pragma once
// The application's command table of the menu bar: every menu command that the main window does not handle
// in its own table reaches one handler here (157 commands: the items of the three menu bars, "save the selected
// lines" without an item, and the framework's help). Most run a dialog modally and give the focus back to the
// main window; the others call an operation of the main window, start or show a job, or do a small piece of
// work. A command whose dialog belongs to a room not built yet is greyed until that room registers it.

#include <vector>

namespace reader {
class CMainReaderDlg;
class MainWindowCommands;
}  // namespace reader

namespace app {

void AddApplicationCommands(reader::MainWindowCommands& commands, reader::CMainReaderDlg& window);

// What the table holds of each menu (application_menus.h fills them).
struct ApplicationTable
{
    reader::MainWindowCommands& commands;
    reader::CMainReaderDlg& window;
};

}  // namespace app
