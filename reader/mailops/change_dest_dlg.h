#pragma once
// CChangeDestDlg: changes where a call goes. It edits the program-wide destination line, TAB fields 1 to 6:
// address, a field of the caller's, system name, phone, session password, a field of the caller's (field 0 is
// written empty); the caller's fields pass through unchanged. A phone that is no '#' number is taken as an
// address whose dial data are looked up. The password is masked unless the user asks to see it, and the line,
// which holds it, is never logged.

#include <string>

#include "platform/ui/dialog.h"

namespace reader {

// The destination line the caller fills before the dialog runs and reads afterwards. The UI thread's.
std::string& DestinationLine();

class CChangeDestDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kOk = 1,
        kCancel = 2,
        kSystemLabel = 1701,
        kSystem = 1702,
        kPhoneLabel = 1703,
        kPhone = 1704,
        kPasswordLabel = 1705,
        kPassword = 1706,
        kPasswordShown = 1707,
        kReveal = 1708,
        kOtherLines = 1709,
    };
    static constexpr const char* kDialogKey = "IDD_CHANGEDEST";
    static constexpr std::size_t kMaxText = 100;
    static constexpr std::size_t kMaxPassword = 8;

    CChangeDestDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Completes the phone and rebuilds the line; false (the phone edit selected) when no dial data are found.
    bool Apply();
    void OtherLines();
    std::string Password() const;

    std::string m_fields[7];
};

}  // namespace reader
