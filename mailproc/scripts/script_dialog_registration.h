#pragma once
// The script editor offered to the menus by its dialog key.

namespace mailproc {

// IDD_SCRIPT_EDITOR: texts[0], when given and not empty, is the script it opens.
void RegisterScriptDialogs();

}  // namespace mailproc
