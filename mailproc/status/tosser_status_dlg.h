#pragma once
// CTosserStatusDlg: the modeless window "Tosser details:" that shows what the tosser does. It lives for the
// whole run, shown and hidden, never destroyed. The tosser thread reaches it through the status channel
// ("TOSSER_ADD_LISTBOX %s", "UPDATE_TOSSER", "TOSSER_PROZ ...") and by direct calls; every call is carried
// to the user-interface thread by the window layer.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"

namespace mailproc {

class CTosserStatusDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kLogList = 1000,
        kStatusText = 1001,
        kPacketsTotal = 1002,
        kMailsTotal = 1003,
        kBytesTotal = 1004,
        kProgress = 1005,
        kIgnoreErrors = 1006,
        kTossHidden = 1007,
        kStart = 1008,
        kClear = 1009,
        kHide = 1010,
        kHelp = 1011,
    };
    static constexpr const char* kDialogKey = "IDD_STAT_TOSS";
    static constexpr int kLogExtent = 1000;
    static constexpr int kProgressRange = 1000;
    // The window's page of the station's help; Help and F1 open it.
    static constexpr int kHelpTopic = 8;

    CTosserStatusDlg();
    static const platform::ui::DialogTemplate& Template();

    // What the window cannot do itself, bound by the program: starting the tosser job, and the main menu's
    // check mark of this window with the focus going back to the main window on hiding.
    std::function<void()> start_tosser;
    std::function<void(bool shown)> visibility_changed;

    // The text up to its first LF, behind the time "HH:MM:SS" and two blanks; the last two lines stay in view.
    void AddLine(std::string_view text);
    // The shared status text and the three counters.
    void RefreshStatus();
    // "TOSSER_PROZ done total" sets the range of the bar, "TOSSER_PROZ done" its position.
    void SetProgress(std::int64_t done);
    void SetProgressTotal(std::int64_t done, std::int64_t total);
    // Routes one status-channel command to the window; false when it is not one of the tosser's.
    bool HandleStatusCommand(std::string_view command);
    void OnStart();
    void Localize();
    void SaveWindowPos();
    // Hiding remembers the window's rectangle, showing puts it back there.
    void ShowStatusWindow(bool show);

    bool OnInitDialog() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    void OnCancel() override;

private:
    void OnClear();
    void OnHide();

    std::int64_t m_total = 0;
    platform::ui::Rect m_hidden_rect{};
};

}  // namespace mailproc
