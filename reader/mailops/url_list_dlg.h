#pragma once
// CUrlListDlg offers the Internet addresses found in the mail being answered and gives back the one the user
// picks or edits (ChosenInternetAddress, trimmed; empty on Cancel).

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace reader {

// The address chosen by the last run. The UI thread's.
std::string& ChosenInternetAddress();

class CUrlListDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kUse = 1,
        kCancel = 2,
        kList = 2001,
        kAddressLabel = 2002,
        kAddress = 2003,
    };
    static constexpr const char* kDialogKey = "IDD_INADR_FOUND";

    explicit CUrlListDlg(std::vector<std::string> addresses);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    std::vector<std::string> m_addresses;
};

}  // namespace reader
