#pragma once
// CPurgeStatusDlg: the modeless window "Purge Details:" with the log and the counters of the purge job, from
// which the user starts it. It lives for the whole run, shown and hidden; the purge reaches it through the
// status channel ("PAL %s" for a line, "UPDATE_PURGE" for the counters).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/control_layout.h"
#include "platform/ui/dialog.h"

namespace mailproc {

class CPurgeStatusDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kHide = 2,
        kStart = 3,
        kClear = 4,
        kHelp = 9,
        kLogList = 1002,
        kNotProcAsaved = 1581,
        kDeleteSeenBy = 1596,
        kMailsTotal = 1079,
        kMailsRemoved = 1082,
        kBytesTotal = 1080,
        kBytesSaved = 1081,
        kAreas = 1087,
        kProgress = 1085,
        kMailsTotalLabel = 1242,
        kMailsRemovedLabel = 1243,
        kBytesTotalLabel = 1244,
        kBytesSavedLabel = 1245,
        kAreasLabel = 1246,
    };
    static constexpr const char* kDialogKey = "IDD_STAT_PURGE";
    static constexpr int kHelpTopic = 9;
    // The main menu's entry that shows and hides the window.
    static constexpr int kMenuEntry = 32976;

    CPurgeStatusDlg();
    static const platform::ui::DialogTemplate& Template();

    // The main menu's check mark and the focus going back to the main window, bound by the program.
    std::function<void(bool shown)> visibility_changed;

    // The text up to its first LF behind the time and two blanks; the last two lines stay in view.
    void AddLine(std::string_view text);
    // The purge's counters: "%d of %d" areas, the four counts, the bar at the area reached.
    void RefreshStatus();
    // Start: the purge job.
    void OnStart();
    // Hiding remembers the window's rectangle (and that the user hid it), showing puts it back there.
    void ShowStatusWindow(bool show);
    bool HiddenByUser() const { return m_hidden_by_user; }
    void Localize();
    void SaveWindowPos();

    bool OnInitDialog() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    void OnCancel() override;
    void OnSize(int client_width, int client_height) override;
    void OnPaint(platform::ui::Painter& painter) override;

private:
    void OnClear();

    bool m_hidden_by_user = false;
    platform::ui::Rect m_hidden_rect{};
    std::vector<core::ControlLayout> m_layout;
};

// "%d of %d" ("%d из %d" in the Russian UI).
std::string FormatPurgeAreas(int current, int total);

}  // namespace mailproc
