#pragma once
// The purge status window (template 152, "IDD_STAT_PURGE"), as the main window creates and
// feeds it. Until the window is built, the stand-in of this room creates none and notes so once in the log.

#include <mutex>
#include <string>

#include "mailproc/jobs/job_status_window.h"

namespace mailproc {

// What the purge job shares with its window: the area it is at, of how many. The job writes it; the window
// reads it when refreshed ("UPDATE_PURGE"). The job's lines come to the window's list one by one ("PAL %s"),
// since refreshes that follow each other may be merged into one.
struct PurgeProgress
{
    int current = 0;
    int total = 0;
};
void SetPurgeProgress(const PurgeProgress& progress);
PurgeProgress GetPurgeProgress();

// The window service of the run; nullptr puts the stand-in back.
JobStatusWindow& PurgeStatus();
void SetPurgeStatusService(JobStatusWindow* service);

}  // namespace mailproc
