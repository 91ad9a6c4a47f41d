#pragma once
// The main window's own command table: the reader's commands that its keys, toolbar buttons, lists and context
// menus reach (the menu bar's commands are the application's table). Each entry calls its body in the reader's
// command rooms; an entry whose part is built later is greyed until then.

namespace reader {

class CMainReaderDlg;

// System-menu command of the About box (the window menu's ids 16 to 31 are its own).
inline constexpr int kAboutSysCommand = 16;

void AddWindowCommands(CMainReaderDlg& window);

}  // namespace reader
