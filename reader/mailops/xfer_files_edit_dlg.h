#pragma once
// CXferFilesEditDlg: edits the list of files queued for a system ("xfer.fls", one entry per line). The whole
// list is shown, however long; OK writes the edited lines through a file beside it that replaces it, so a
// failure leaves the old list, and a list left empty deletes the file.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"

namespace reader {

// The lines of the file as the edit shows them: CR and LF cut, joined with CR LF.
std::string XferListEditText(std::string_view file_bytes);
// The lines to keep of an edited text: split at LF, each cut at its first CR and trimmed; only lines longer
// than one character.
std::vector<std::string> XferListLines(std::string_view edit_text);

class CXferFilesEditDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kFiles = 1501,
    };
    static constexpr const char* kDialogKey = "IDD_XFERFLS_EDIT";
    static constexpr int kHelpContext = 52;

    explicit CXferFilesEditDlg(std::string path);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_path;
};

}  // namespace reader
