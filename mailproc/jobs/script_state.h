#pragma once
// The state of the one script that runs: the abort request of the stop-script button, tested before each line,
// and the path of the script being run, for the runner's recursion test. Any thread.

#include <string>

#include "platform/win/shared_flag.h"

namespace mailproc {

platform::win::SharedFlag& ScriptAbortRequest();
std::string CurrentScriptPath();
void SetCurrentScriptPath(const std::string& path);

}  // namespace mailproc
