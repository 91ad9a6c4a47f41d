#pragma once
// The tool's context help: the page of a topic is "help/<topic>.html" in the tool's help folder (ToolPaths),
// shown by the desktop's viewer. Where no page is installed the tool says so once a run on the standard error and
// goes on.

#include "basetool/tool_paths.h"

namespace basetool {

// false when the topic has no page or the viewer could not be started.
bool ShowToolHelp(const ToolPaths& paths, int topic);

}  // namespace basetool
