#pragma once
// CScriptEditorDlg: "Script editor" for script files (".vks"), with a palette of the commands to insert, and the
// scripts of the five user pushbuttons and the function keys of the main window (section Scripts).

#include <array>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailproc {

// The palette's entries, in their order.
const std::vector<std::string>& ScriptPaletteEntries();
// The script text's lines as a file keeps them: split at CR LF (or LF), each cut to 299 characters.
std::vector<std::string> ScriptLinesOfText(const std::string& text);

class CScriptEditorDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSaveAssignments = 1,
        kCancel = 2,
        kHelp = 9,
        kText = 1000,
        kSaveScript = 1017,
        kPalette = 1035,
        kLoad = 1174,
        kName = 1700,
        // Labels.
        kUser1Label = 1242,  // 1242-1246 the pushbuttons, 1247 F2
        kPaletteLabel = 1476,
        kF3Label = 1248,  // 1248-1254 F3 to F9, 1255 F11
        kF12Label = 1256,
        kScriptLabel = 1258,
        kAssignmentsLabel = 1259,
    };
    static constexpr const char* kDialogKey = "IDD_SCRIPT_EDITOR";
    static constexpr int kHelpTopic = 43;

    // One assignment: its profile key, its edit and its "..." button.
    struct Assignment
    {
        const char* key;
        int edit;
        int button;
        int label;
        const char* text;
    };
    static const std::array<Assignment, 15>& Assignments();

    // script: the file to open, or empty for a new script.
    explicit CScriptEditorDlg(std::string script = {});
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void LoadScript(const std::string& path);
    void OnLoad();
    void OnSaveScript();
    void InsertPaletteEntry();

    std::string m_script;
};

}  // namespace mailproc
