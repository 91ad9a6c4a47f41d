#pragma once
// The filter of the file dialogs that pick a script.

namespace mailproc {

inline constexpr const char* kScriptFileFilter = "Vesk Script Files (*.vks)|*.vks|All Files (*.*)|*.*||";

}  // namespace mailproc
