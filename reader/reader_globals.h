#pragma once
// The reader's process-wide state that every subsystem reaches: the main window of the run and the shown area
// and mail (`CurrentArea`, kept with the mail operations it serves). Both are written on the user-interface
// thread: the pointer first thing in the main window's initialisation and cleared when the window goes away.

#include "core/mail/reader_state.h"

namespace reader {

class CMainReaderDlg;

CMainReaderDlg* MainReaderWindow();
void SetMainReaderWindow(CMainReaderDlg* window);

using core::CurrentArea;
using core::CurrentAreaState;

}  // namespace reader
