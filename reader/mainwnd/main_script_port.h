#pragma once
// What the main window offers the script commands: its status text, the tosser window and the reader's own
// operations, carried to the user-interface thread.

#include <memory>

namespace mailproc {
class ScriptWindowPort;
}

namespace reader {

class CMainReaderDlg;

std::unique_ptr<mailproc::ScriptWindowPort> MakeMainScriptPort(CMainReaderDlg& window);

}  // namespace reader
