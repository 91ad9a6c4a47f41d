#pragma once
// CTicEditorDlg: "TIC Editor", opened on an outbound folder: its TIC files in a list, the selected one in an edit
// field. A changed text is saved back on leaving it when the user agrees; a TIC can be deleted.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailproc {

// The longest line the editor shows; longer lines are cut.
constexpr std::size_t kTicEditorLineMax = 399;

// The TIC's lines as the edit field shows them: each cut to kTicEditorLineMax, joined by CR LF.
std::string TicEditorText(const std::vector<std::string>& lines);
// The edited text as it is written back: its lines (CR LF or LF) trimmed, the empty ones left out.
std::vector<std::string> TicEditorLines(std::string_view text);

class CTicEditorDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kClose = 2,
        kFiles = 1000,
        kText = 1001,
        kDelete = 1002,
    };
    static constexpr const char* kDialogKey = "IDD_TIC_EDITOR";

    explicit CTicEditorDlg(std::string directory);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void FillList(int select);
    void ShowFile(int index);
    // Asks to save a changed text and saves it on Yes; false when it could not be written.
    bool LeaveFile();
    void OnSelect();
    void OnDelete();

    std::string m_directory;
    std::string m_path;    // the file shown, empty for none
    std::string m_loaded;  // its text as shown
};

}  // namespace mailproc
