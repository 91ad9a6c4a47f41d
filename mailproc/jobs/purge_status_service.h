#pragma once
// The purge status window (template 152, "IDD_STAT_PURGE"), as the main window creates and
// feeds it. Until the window is built, the stand-in of this room creates none and notes so once in the log.

#include <mutex>
#include <string>

#include "mailproc/jobs/job_status_window.h"

namespace mailproc {

// What the purge job shares with its window: the area it is at, of how many, and the line the next refresh
// appends (with its time) to the window's list. The job writes it; the window reads it when refreshed.
struct PurgeProgress
{
    int current = 0;
    int total = 0;
    std::string pending_line;
};
void SetPurgeProgress(const PurgeProgress& progress);
PurgeProgress GetPurgeProgress();

// The window service of the run; nullptr puts the stand-in back.
JobStatusWindow& PurgeStatus();
void SetPurgeStatusService(JobStatusWindow* service);

}  // namespace mailproc
