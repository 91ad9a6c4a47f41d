#pragma once
// CToolWaitDlg: the modal wait for the external file-request tool. Every 250 ms it looks for the tool's start
// mark (30 looks, 7.5 s), then for its ready mark (at most 1200 looks, 300 s); the user may cancel at any time.
// The window stays responsive while it waits.

#include <string>

#include "platform/ui/dialog.h"

namespace mailer {

enum class ToolWaitResult {
    Ready,       // the ready mark was found
    NotStarted,  // no start mark in time
    TimedOut,    // started, but no ready mark in time
    Cancelled,
};

class CToolWaitDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kCancel = 2,
        kText = 1300,
    };
    static constexpr const char* kDialogKey = "IDD_EXFRTOOL_WAIT";
    static constexpr int kTimer = 1;
    static constexpr int kPollMs = 250;
    static constexpr int kStartLooks = 30;
    static constexpr int kReadyLooks = 1200;

    CToolWaitDlg(std::string start_mark, std::string ready_mark);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnCancel() override;

    ToolWaitResult Result() const { return m_result; }

private:
    void OnPoll();
    void Finish(ToolWaitResult result);

    std::string m_start_mark;
    std::string m_ready_mark;
    bool m_started = false;
    int m_looks = 0;
    ToolWaitResult m_result = ToolWaitResult::Cancelled;
};

}  // namespace mailer
