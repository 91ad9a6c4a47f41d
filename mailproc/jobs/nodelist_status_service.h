#pragma once
// The nodelist compiler's status window (template 175, "IDD_STAT_NLCOMP"), as the main window creates and
// feeds it. Until the window is built, the stand-in of this room creates none and notes so once in the log.

#include "mailproc/jobs/job_status_window.h"

namespace mailproc {

// The window service of the run; nullptr puts the stand-in back.
JobStatusWindow& NodelistStatus();
void SetNodelistStatusService(JobStatusWindow* service);

}  // namespace mailproc
