#pragma once
// The window of the check of areas: its options, the protocol, the two progress bars and the start button that
// stops a run while one goes. Its options and its protocol live for the program's run, from one opening of the
// window to the next.

#include <functional>
#include <vector>

#include "basetool/check_protocol.h"
#include "basetool/check_run.h"
#include "platform/ui/dialog.h"

namespace basetool {

class ToolProgram;

struct CheckSession
{
    CheckProtocol protocol;
    CheckOptions options;
};

class CheckDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kAuto = 1001,
        kRead = 1002,
        kScanned = 1003,
        kFullProtocol = 1004,
        kCheckAll = 1005,
        kProtocol = 1010,
        kStage = 1020,
        kMails = 1021,
        kAreas = 1022,
        kStart = 1030,
        kClearLog = 1031,
        kSaveProtocol = 1032,
        kExit = 1033,
        kHelp = 1034,
    };
    static constexpr int kHelpContext = 60;
    static constexpr const char* kDialogKey = "VESKTOOL_CHECK";

    // selection: per record, whether the main window's list selects it; refill: the main window fills its list.
    CheckDlg(ToolProgram& program, CheckSession& session, std::function<std::vector<bool>()> selection,
             std::function<void()> refill);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnCancel() override;  // the close box: not while a run goes
    void OnOK() override;      // Return off the buttons: not while a run goes either

    bool Running() const { return m_running; }

private:
    void StartOrStop();
    void Start();
    void ClearLog();
    void SaveProtocol();
    void ShowButtons();
    void KeepOptions();

    ToolProgram& m_program;
    std::function<std::vector<bool>()> m_selection;
    std::function<void()> m_refill;
    CheckProtocol& m_protocol;
    CheckOptions& m_options;
    bool m_running = false;
    bool m_stop = false;
};

}  // namespace basetool
