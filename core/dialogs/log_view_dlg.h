#pragma once
// The log viewer: the tail of one of the five job logs in a read-only text field, chosen by a button. The
// window can be sized; its controls follow through the dialog layout table.

#include <array>
#include <string>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace core {

class CLogViewDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kHeading = 1193,
        kText = 1078,
        kMailerLog = 1218,
        kTosserLog = 1219,
        kPurgerLog = 1220,
        kEventsLog = 1221,
        kNodelistLog = 1222,
        kExit = 1,
        kHelp = 9,
    };
    static constexpr int kHelpContext = 50;
    // Opening a log busy elsewhere is tried this often, this many milliseconds apart.
    static constexpr int kOpenAttempts = 20;
    static constexpr int kOpenRetryMs = 10;

    CLogViewDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

    // Shows the log of a button (one of kMailerLog .. kNodelistLog).
    void ShowLog(int button);

private:
    void Close();

    std::array<ControlLayout, 10> m_layout;
};

}  // namespace core
