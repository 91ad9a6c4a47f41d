#pragma once
// The export window: the folder for the files, two pages of options (text files and ZVMF archives), what becomes
// of the exported areas, the protocol, the progress of the area in work and the start button that stops a run
// while one goes. Its options and its protocol live for the program's run, from one opening to the next.

#include <string>
#include <vector>

#include "basetool/check_protocol.h"
#include "basetool/export_run.h"
#include "platform/ui/dialog.h"

namespace basetool {

class ToolProgram;

struct ExportSession
{
    CheckProtocol protocol;
    ExportOptions options;  // the format is the page shown
};

class ExportDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kFolderLabel = 1001,
        kFolder = 1002,
        kBrowse = 1003,
        kPages = 1010,  // the page control: page kTextPage, then kZvmfPage
        kCodePageFrame = 1020,
        kWindows = 1021,
        kDos = 1022,
        kKludgeFrame = 1023,
        kKludgesIn = 1024,
        kKludgesOut = 1025,
        kNamesFrame = 1030,
        kNamesDate = 1031,
        kNamesTag = 1032,
        kExistFrame = 1033,
        kAppend = 1034,
        kOverwrite = 1035,
        kAsk = 1036,
        kEmptyFrame = 1040,
        kKeep = 1041,
        kEmptyAsk = 1042,
        kEmptyAlways = 1043,
        kProtocol = 1050,
        kProgress = 1051,
        kStatus = 1052,
        kStart = 1060,
        kExit = 1061,
        kHelp = 1062,
    };
    static constexpr int kTextPage = 0;
    static constexpr int kZvmfPage = 1;
    static constexpr int kHelpContext = 20;
    static constexpr const char* kDialogKey = "VESKTOOL_EXPORT";

    // selected: per record of the area list, whether the main window's list selects it.
    ExportDlg(ToolProgram& program, ExportSession& session, std::vector<bool> selected);
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnCancel() override;  // the close box: not while a run goes
    void OnOK() override;      // Return: not while a run goes

    bool Running() const { return m_running; }

private:
    void StartOrStop();
    void Start();
    // The folder of the field, made when the user agrees; false ends the run.
    bool ReadyFolder(std::string& folder);
    void Browse();
    void ShowPage(ExportFormat format);
    void ShowOptions();
    void KeepOptions();
    void ShowRunState();
    void ClearProtocol();

    ToolProgram& m_program;
    ExportSession& m_session;
    std::vector<bool> m_selected;
    bool m_running = false;
    bool m_stop = false;
};

}  // namespace basetool
