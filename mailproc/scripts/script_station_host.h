#pragma once
// The station's script host: the services of the run, and the main window's port for its own windows and
// commands.

#include "mailproc/scripts/script_host.h"

namespace mailproc {

ScriptHost& StationScriptHost();

}  // namespace mailproc
