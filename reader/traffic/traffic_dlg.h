#pragma once
// CTrafficDlg: "Area Traffic Display", the mails of each area by day from "traffic.log" in a list with one
// column per area tag. "Clear Statistics" deletes the log after asking; the window can be sized and OK keeps
// its place.

#include <array>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace reader {

class CTrafficDlg : public platform::ui::Dialog
{
public:
    enum : int { kOk = 1, kHelp = 9, kClear = 1016, kList = 1189 };
    static constexpr const char* kDialogKey = "IDD_TRAFFIC";
    static constexpr int kHelpContext = 2;
    static constexpr int kDateWidth = 60;
    static constexpr int kTagWidth = 80;

    explicit CTrafficDlg(platform::ui::Dialog* parent = nullptr);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    void Fill();
    void OnClear();

    std::array<core::ControlLayout, 5> m_layout;
};

// Registers the dialog on the preference dialogs under its key.
void RegisterTrafficDialog();

}  // namespace reader
