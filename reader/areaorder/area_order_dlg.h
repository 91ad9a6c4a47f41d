#pragma once
// CAreaOrderDlg: "Manual area order", the tags of echo areas to order from an uplink, typed by hand. Order puts
// them into the process-wide order list (emptied first); Cancel leaves that list as it was.

#include <string>

#include "platform/ui/dialog.h"

namespace reader {

class CAreaOrderDlg : public platform::ui::Dialog
{
public:
    enum : int { kOrder = 1, kCancel = 2, kHelp = 9, kText = 1000 };
    static constexpr const char* kDialogKey = "IDD_MANUAL_AREA_ORDER";
    static constexpr int kHelpContext = 30;
    static constexpr int kMaxText = 9999;

    explicit CAreaOrderDlg(platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    std::string text;

    bool OnInitDialog() override;
    void OnOK() override;
};

}  // namespace reader
