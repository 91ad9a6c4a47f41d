#pragma once
// CExtFreqCfgDlg: "Configure external FileRequest Tool", the tool the file request dialog can start instead of
// its own requests ("exfrtool.cfg": line 0 the command line without a folder, line 1 "1" for a 16-bit program).
// It edits the run's tool list, which its opener hands in.

#include <string_view>

#include "core/config/config_list.h"
#include "platform/ui/dialog.h"

namespace mailer {

inline constexpr const char* kRequestToolFile = "exfrtool.cfg";

// A command line names no folder: it holds neither '\' nor ':'.
bool IsRequestToolCommand(std::string_view command);

class CExtFreqCfgDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kCommand = 1428,
        kSixteenBit = 1429,
        kCommandLabel = 1300,
    };
    static constexpr const char* kDialogKey = "IDD_CFG_EXTFREQ";

    explicit CExtFreqCfgDlg(core::CConfigList& tool);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    core::CConfigList& m_tool;
};

}  // namespace mailer
