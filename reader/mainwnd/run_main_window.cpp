#include "reader/mainwnd/run_main_window.h"

#include <utility>

#include "reader/mainwnd/main_reader_dlg.h"
#include "reader/notices/notice_windows.h"
#include "reader/notices/splash_wnd.h"

namespace reader {

int RunMainWindow(const std::vector<std::string>& args, MainWindowServices services)
{
    InstallNoticeWindows();
    EnableSplash(true);
    CMainReaderDlg window(args, std::move(services));
    return window.DoModal();
}

}  // namespace reader
