#pragma once
// The small window shown while the base is backed up or restored: a notice, the entry being worked on, a bar of
// its progress, and a Cancel button (only for a backup) that asks before it stops the work. The work runs behind
// it (platform/ui/work_window.h): each Progress call pumps, and there the Cancel button can be pressed.

#include <string>

#include "basetool/base_archive_progress.h"
#include "basetool/tool_paths.h"
#include "platform/ui/dialog.h"

namespace basetool {

class ArchiveProgressDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kNotice = 1001,
        kFile = 1002,
        kBar = 1003,
        kCancel = 1004,
        kHelp = 1005,
    };
    static constexpr int kHelpContext = 80;
    static constexpr const char* kDialogKey = "VESKTOOL_ARCHIVE";

    ArchiveProgressDlg(ToolPaths paths, bool cancellable);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnCancel() override;  // no close box: Escape does nothing
    void OnOK() override;      // nor Return, unless on a button: the window stays until the work is done

    // Shows the step and the entry; true once the user chose to stop.
    bool Progress(ArchiveStep step, const std::string& entry, int percent);
    ArchiveProgress Callback()
    {
        return [this](ArchiveStep s, const std::string& e, int p) { return Progress(s, e, p); };
    }
    bool Aborted() const { return m_abort; }

private:
    void AskToStop();

    ToolPaths m_paths;
    bool m_cancellable;
    bool m_abort = false;
};

// The verb the window shows in front of an entry's name.
const char* ArchiveStepVerb(ArchiveStep step);

}  // namespace basetool
