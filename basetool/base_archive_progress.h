#pragma once
// What the backup and the restore of the base tell while they work, and how they are stopped: they run without
// a window and call this for every step of an entry.

#include <functional>
#include <string>

namespace basetool {

enum class ArchiveStep {
    Extract,  // an entry is written from the archive
    Add,      // a file goes into the archive
    Other,    // an entry is read back and tested
};

// The step, the entry's name (in the ANSI page) and the percentage of the entry done; true stops the work.
using ArchiveProgress = std::function<bool(ArchiveStep step, const std::string& entry, int percent)>;

}  // namespace basetool
