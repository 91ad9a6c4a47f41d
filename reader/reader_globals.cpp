#include "reader/reader_globals.h"

#include <atomic>

namespace reader {

namespace {
std::atomic<CMainReaderDlg*> g_main_window{nullptr};
}

CMainReaderDlg* MainReaderWindow()
{
    return g_main_window;
}

void SetMainReaderWindow(CMainReaderDlg* window)
{
    g_main_window = window;
}

}  // namespace reader
