#pragma once
// Work on an archive with the archive progress window shown meanwhile, for the windows that open or write
// archives in the middle of their own work (export, import).

#include <functional>

#include "basetool/base_archive_progress.h"

namespace platform::ui {
class Dialog;
}

namespace basetool {

struct ToolPaths;

// The work, handed the progress to report to (empty when the window could not be made).
using ArchiveWork = std::function<void(const ArchiveProgress&)>;
// Runs the work with the window shown above the owner (without a Cancel button); the work's exceptions pass
// through once the window is gone.
void WithArchiveWindow(const ToolPaths& paths, platform::ui::Dialog* owner, const ArchiveWork& work);

}  // namespace basetool
