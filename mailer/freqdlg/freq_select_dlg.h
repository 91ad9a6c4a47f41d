#pragma once
// CFreqSelectDlg: "Please select:", the address and the file names found in a mail. OK makes them the presets
// of the file request dialog: the selected address line and the selected names joined by blanks.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace mailer {

class CFreqSelectDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kHelp = 9,
        kAddresses = 1036,
        kFiles = 1169,
        kAddressesLabel = 1300,
        kFilesLabel = 1301,
    };
    static constexpr const char* kDialogKey = "IDD_FREQ_SELECT";
    static constexpr int kHelpContext = 6;
    static constexpr int kMaxSelections = 1000;

    CFreqSelectDlg(std::vector<std::string> addresses, std::vector<std::string> files);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<std::string> m_addresses;
    std::vector<std::string> m_files;
};

}  // namespace mailer
