#pragma once
// The backup and the restore of the base as the user runs them: the progress window around the work, and the
// boxes that ask and that tell what went wrong.

#include <string>

#include "platform/ui/dialog.h"

namespace basetool {

class ToolProgram;

// Backs up the base in the folder with the progress window; true when the archive was made (a box said why not).
bool RunBaseBackup(ToolProgram& program, const std::string& folder, platform::ui::Dialog* parent);
// Restores the archive into the folder of the loaded area list after the questions; true when every chosen file
// was written. A restored area list is loaded again from the disk.
bool RunBaseRestore(ToolProgram& program, const std::string& archive, platform::ui::Dialog* parent);

}  // namespace basetool
