#pragma once
// The echo list dialog and the areafix dialog offered to the menus by their dialog keys.

namespace mailproc {

// IDD_ECHO_FILELIST; IDD_VALUE_AREAFIX with texts[0] the text selected in the shown mail and texts[1] the
// address of the system whose boss is chosen first (missing: the writer of the mail the reader shows).
void RegisterAreafixDialogs();

}  // namespace mailproc
