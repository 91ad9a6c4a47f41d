#pragma once
// The nodelist compiler's status window as the main window's job status window.

#include "mailproc/status/nodelist_status_dlg.h"
#include "mailproc/status/status_window_adapter.h"

namespace mailproc {

using NodelistStatusWindow = StatusWindowAdapter<CNodelistStatusDlg>;

}  // namespace mailproc
