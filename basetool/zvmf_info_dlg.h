#pragma once
// The description of a ZVMF archive: its "descript.txt" in a memo, loaded from a text file on request, taken
// over with OK.

#include <string>

#include "basetool/tool_paths.h"
#include "platform/ui/dialog.h"

namespace basetool {

class ZvmfInfoDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kDescription = 1001,
        kLoad = 1002,
        kHelp = 1003,
    };
    static constexpr const char* kDialogKey = "VESKTOOL_ZVMF_INFO";

    // caption: the archive's name; description: CR LF lines; folder: where the open dialog starts.
    ZvmfInfoDlg(ToolPaths paths, std::string caption, std::string description, std::string folder);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    // The memo's text as the archive keeps it (CR LF lines), set by OK.
    const std::string& Description() const { return m_description; }

private:
    void Load();

    ToolPaths m_paths;
    std::string m_caption;
    std::string m_description;
    std::string m_folder;
};

}  // namespace basetool
