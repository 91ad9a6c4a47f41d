#pragma once
// CNodelistStatusDlg: the modeless window "Nodelist compile:" with the log of the nodelist compiler, from which
// the user starts a compile or checks the CRC of every configured list. It lives for the whole run, shown and
// hidden; the compile job reaches it through the status channel ("NL_ADD_LISTBOX %s").

#include <atomic>
#include <functional>
#include <string_view>
#include <vector>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace mailproc {

class CNodelistStatusDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kHide = 2,
        kStart = 3,
        kClear = 4,
        kCheck = 6,
        kHelp = 9,
        kLogList = 1002,
    };
    static constexpr const char* kDialogKey = "IDD_STAT_NLCOMP";
    static constexpr int kHelpTopic = 32;
    static constexpr int kLogExtent = 400;
    // The main menu's entry that shows and hides the window.
    static constexpr int kMenuEntry = 32980;

    CNodelistStatusDlg();
    static const platform::ui::DialogTemplate& Template();

    // The main menu's check mark and the focus going back to the main window, bound by the program.
    std::function<void(bool shown)> visibility_changed;
    // The check of every list (empty: CheckNodelists), run on the user-interface thread.
    std::function<int()> check_nodelists;

    // The text up to its first LF behind the time and two blanks (an empty text as a blank); the last two lines
    // stay in view.
    void AddLine(std::string_view text);
    // Start: a beep while a compile runs, "E_NLCCIR" while a check runs, else the compile job.
    void OnStart();
    // Check: "E_NLCTR" while a compile runs, else the check of every list with Start disabled meanwhile.
    void OnCheck();
    bool CheckRunning() const { return m_checking.load(); }
    void ShowStatusWindow(bool show);
    void Localize();
    void SaveWindowPos();

    bool OnInitDialog() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    std::atomic<bool> m_checking{false};
    std::vector<core::ControlLayout> m_layout;
};

}  // namespace mailproc
