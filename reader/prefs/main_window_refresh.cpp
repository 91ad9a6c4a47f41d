#include "reader/prefs/main_window_refresh.h"

#include "mailer/status/mailer_status_service.h"
#include "reader/mainwnd/display_switches.h"
#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/reader_globals.h"

namespace reader {

void RefreshMainWindowDisplay(bool fonts)
{
    CMainReaderDlg* window = MainReaderWindow();
    if (!window || !window->HasWindow())
        return;
    if (fonts)
        window->Layout().CreateReaderFonts();
    window->Layout().ApplyLineDistances();
    window->Layout().ApplyListColours();
    window->Layout().LayoutWindow(false);
    window->Invalidate();
}

void RefreshMainWindowSwitches()
{
    CMainReaderDlg* window = MainReaderWindow();
    if (!window || !window->HasWindow())
        return;
    ApplyDisplaySwitches(*window);
    window->UpdateDisplay();
}

void EnableMainWindowToolTips(bool on)
{
    CMainReaderDlg* window = MainReaderWindow();
    if (!window || !window->HasWindow())
        return;
    mailer::EnableWindowToolTips(window, on);
    if (window->Services().mailer)
        mailer::EnableWindowToolTips(window->Services().mailer->Window(), on);
}

}  // namespace reader
