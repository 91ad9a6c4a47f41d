#pragma once
// CCrosspostDlg: copies the shown mail into the chosen areas (every area from number 2 on that is not local),
// framed in the chosen crosspost style (`CrossStyle`, section Editor).

#include "platform/ui/dialog.h"

namespace reader {

class CCrosspostDlg final : public platform::ui::Dialog
{
public:
    enum : int {
        kCrosspost = 1,
        kCancel = 2,
        kHelp = 9,
        kAreasLabel = 1301,
        kList = 1302,
        kStyleFrame = 1303,
        kUnmodified = 1304,
        kSummary = 1305,
        kCrosspostedIn = 1306,
    };
    static constexpr const char* kDialogKey = "IDD_CROSSPOST";
    static constexpr int kHelpContext = 53;
    static constexpr int kMaxAreas = 999;

    CCrosspostDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    int Style() const;
    // Stores the copies; the number of areas they went to.
    int Crosspost(const std::vector<int>& areas);
};

}  // namespace reader
