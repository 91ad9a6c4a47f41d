#pragma once
// What the purge job shares with its status window: the area it is at, of how many. The job writes it; the window
// reads it when refreshed ("UPDATE_PURGE"). The job's lines come to the window's list one by one ("PAL %s"),
// since refreshes that follow each other may be merged into one.

namespace mailproc {

struct PurgeProgress
{
    int current = 0;
    int total = 0;
};
void SetPurgeProgress(const PurgeProgress& progress);
PurgeProgress GetPurgeProgress();

}  // namespace mailproc
