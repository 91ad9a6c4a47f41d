#pragma once
// CSearchAreaSelectDlg: the choice of a local area as the destination of the extended search's copies. Its
// result is the program-wide choice: the tag, or empty.

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace reader {

// The lines of the local areas: "tag\tdescription", the description cut at its first LF and CR.
std::vector<std::string> LocalAreaLines();

// The tag the last selection chose, or empty.
const std::string& SearchAreaChoice();

class CSearchAreaSelectDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kUse = 1,
        kCancel = 2,
        kList = 1000,
    };
    static constexpr const char* kDialogKey = "IDD_SEARCH_AREA_SELECTION";

    CSearchAreaSelectDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

}  // namespace reader
