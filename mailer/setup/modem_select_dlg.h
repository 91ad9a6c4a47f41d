#pragma once
// CModemSelectDlg: "Modem Selection", the choice among the modems installed on the system. Each line is a
// model, a TAB and the modem's key; only the model shows. "Use" keeps the selected line as the choice.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailer {

class CModemSelectDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kUse = 1,
        kCancel = 2,
        kModems = 1001,
        kModemsLabel = 1300,
    };
    static constexpr const char* kDialogKey = "IDD_SELECT_MODEM";

    explicit CModemSelectDlg(std::vector<std::string> lines, platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

    // The chosen line; empty when none was chosen.
    const std::string& Choice() const { return m_choice; }

private:
    std::vector<std::string> m_lines;
    std::string m_choice;
};

}  // namespace mailer
