#pragma once
// The purger thread's body: every area of a range is purged, except auto-save areas when `NotProcAsaved` is
// set and areas that are locked (the reader shows them, or a job works on them), which go to the pending-purge
// list and are purged at exit. Each step is a line in the purge log and in the purge window. The caller holds
// the job mutex.

namespace reader {

// The areas first .. last - 1.
void PurgeAreas(int first, int last);

}  // namespace reader
