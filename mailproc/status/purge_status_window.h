#pragma once
// The purge job's status window as the main window's job status window.

#include "mailproc/status/purge_status_dlg.h"
#include "mailproc/status/status_window_adapter.h"

namespace mailproc {

using PurgeStatusWindow = StatusWindowAdapter<CPurgeStatusDlg>;

}  // namespace mailproc
