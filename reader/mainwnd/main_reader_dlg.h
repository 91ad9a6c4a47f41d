#pragma once
// CMainReaderDlg: the one main window of the station (template 102, "IDD_MAIN_WINDOW"), run modally for the
// whole run. It starts the run in the order of its initialisation, owns the modeless windows and starts the
// threads that live for the whole run, does the periodic work of its 250 ms timer, and reaches every command
// through its command table. Its collaborators hold the rest, each with its own state: the reading state
// (MailReader: areas, subject list, shown mail), the layout (MainWindowLayout), the caption row with the status
// text (StatusLine), the status receiver (MainStatusReceiver) and the exit path (ExitPath).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/remote/remote_monitor.h"
#include "core/ui_helpers/window_helpers.h"
#include "platform/ui/dialog.h"
#include "reader/commands/main_window_port.h"
#include "reader/mainwnd/command_line.h"
#include "reader/mainwnd/exit_path.h"
#include "reader/mainwnd/mail_reader.h"
#include "reader/mainwnd/main_job_host.h"
#include "reader/mainwnd/main_status_receiver.h"
#include "reader/mainwnd/main_toolbar.h"
#include "reader/mainwnd/main_window_commands.h"
#include "reader/mainwnd/main_window_layout.h"
#include "reader/mainwnd/main_window_services.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/startup_configuration.h"
#include "reader/mainwnd/status_line.h"
#include "reader/mainwnd/timer_rules.h"

namespace mailproc {
class JobStatusWindow;
class ScriptWindowPort;
}  // namespace mailproc

namespace reader {

class TosserWindow;
class MainSearchWindows;

class CMainReaderDlg : public platform::ui::Dialog,
                       public core::RemoteCommandSink,
                       public core::UserScriptRunner,
                       public MainWindowPort
{
public:
    static constexpr int kTemplateId = 102;
    static constexpr const char* kDialogKey = "IDD_MAIN_WINDOW";
    static constexpr int kTimerId = 5463;
    static constexpr int kTimerMs = 250;
    static constexpr int kAcceleratorTable = 387;
    // Commands of the accelerator table that this window handles itself.
    enum Command : int {
        kPreviousAreaCommand = 108,
        kNextAreaCommand = 109,
        kAreaSelectionCommand = 1631,
        kHelpCommand = 33002,
    };
    // The help topics of the main screen and of the help's contents (its finder).
    static constexpr int kHelpTopic = 7;
    static constexpr int kHelpFinderTopic = 0;

    // The words of the command line behind the program name.
    explicit CMainReaderDlg(std::vector<std::string> args, MainWindowServices services = {});
    ~CMainReaderDlg() override;
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    bool PreTranslateKey(const platform::ui::KeyEvent& event) override;
    bool PreTranslateMouse(const platform::ui::MouseEvent& event) override;
    void OnSize(int client_width, int client_height) override;
    void OnDestroy() override;

    // ---- the collaborators
    MailReader& Reader() { return m_reader; }
    const MailReader& Reader() const { return m_reader; }
    MainWindowLayout& Layout() { return m_layout; }
    StatusLine& Status() { return m_status_line; }
    MainWindowCommands& Commands() { return m_commands; }
    MainStatusReceiver& StatusReceiver() { return m_status_receiver; }
    MainToolbar& Toolbar() { return m_toolbar; }
    const MainWindowServices& Services() const { return m_services; }

    // ---- start-up and closing
    void LoadConfiguration();
    int ConfirmJobsAbort() { return m_exit.ConfirmJobsAbort(); }
    void SaveWindowPositions() { m_exit.SaveWindowPositions(); }
    // The Exit command: the questions, then the placement is saved and the window ends.
    void ExitCommand();
    bool Closing() const { return m_exit.Closing(); }
    void Localize();
    void SetMenuLanguage(int language);
    // The help page of the topic, or the status text that none is installed.
    void ShowHelp(int topic);
    // The button that stops the running script (1175, "Abort current script ").
    void StopScript();

    // ---- status commands and the timer
    int OnStatusCommand(const std::string& text) { return m_status_receiver.OnStatusCommand(text); }
    void OnTimerTick();
    // A script asks for the exit countdown.
    void RequestScriptExit() { m_exit.RequestScriptExit(); }
    // The message editor stored a mail in that area: the timer reloads it when it is shown.
    void RequestReloadAfterSave(int area_index) { m_reader.RequestReloadAfterSave(area_index); }

    // ---- the reader's operations
    int SelectArea(int ask, int mode) { return m_reader.SelectArea(ask, mode); }
    int OpenArea(int area_index) { return m_reader.OpenArea(area_index); }
    void SelectAreaByIndex(int index) { m_reader.SelectAreaByIndex(index); }
    int ShowSelectedMail() { return m_reader.ShowSelectedMail(); }
    void UpdateDisplay() override { m_reader.UpdateDisplay(); }
    void PreviousArea() { m_reader.PreviousArea(); }
    void NextArea() { m_reader.NextArea(); }
    int AutoSave() override { return m_reader.AutoSave(); }
    void SaveMailPosition(int slot) override { m_reader.SaveMailPosition(slot); }
    void RestoreMailPosition(int slot) { m_reader.RestoreMailPosition(slot); }
    void MarkCurrentAreaRead() override { m_reader.MarkCurrentAreaRead(); }
    void RemoveAllUserMarks() override { m_reader.RemoveAllUserMarks(); }
    int RunAutoexecScript();
    int StartScript(const std::string& path);
    // Starts the script of key "%s%d" of section Scripts when none runs and the value is longer than one
    // character; 1 when started.
    int StartUserScript(std::string_view key_base, int number);

    // ---- layout
    void ToggleToolbar() override { m_layout.ToggleToolbar(); }
    bool ToolbarShown() const override { return m_layout.ToolbarShown(); }
    int Scale() const override { return m_layout.Scale(); }
    void SetScale(int scale) override { m_layout.SetScale(scale); }
    void SetScaleMenu() { m_layout.SetScaleMenu(); }

    // ---- what the reader shows, for the reader commands and the tests
    const SubjectListModel& SubjectLines() const { return m_reader.Subjects().Model(); }
    const core::CConfigList& TextLines() const override { return m_reader.Mail().Lines(); }
    const DisplayFilter& ActiveFilter() const { return m_reader.ActiveFilter(); }
    const MainWindowSwitches& Switches() const { return m_switches; }
    mailproc::JobStatusWindow& TosserStatus() { return *m_services.tosser_window; }

    // core::RemoteCommandSink (the receiver's thread)
    void PostMailerCommand(int command) override;
    void PostMainCommand(int command) override;
    void SetQueueSelection(const std::vector<int>& indexes) override;

    // core::UserScriptRunner (the function keys)
    void RunUserScript(std::string_view key_base, int number) override;

    // MainWindowPort: what the reader's commands see of the window (main_window_port.cpp)
    platform::ui::Dialog& Window() override { return *this; }
    ShownFields Fields() const override;
    core::SubjectListPort& SubjectRowsPort() override { return m_reader; }
    void SetSelectedRows(const std::vector<int>& rows) override { m_reader.SetSelectedRows(rows); }
    int RowCount() const override { return m_reader.Subjects().Count(); }
    void SubjectListKey(int key) override;
    std::vector<int> SelectedTextLines() const override;
    void SelectAllTextLines() override;
    void ReshowMail() override;
    void RedrawText() override;
    void SetRot13(bool on) override { m_reader.Mail().SetRot13(on); }
    bool Rot13Shown() const override { return m_reader.Mail().Rot13Shown(); }
    bool OpenAreaSelection(int mode) override;
    int ChooseReplyArea() override;
    void FocusMainWindow() override { m_reader.FocusMainWindow(); }
    void SwitchDisplayFilter(bool on) override;
    bool DisplayFilterOn() const override { return m_reader.ActiveFilter().Active(); }
    void RecreateFonts() override;

private:
    // The windows that the services do not name are the window's own.
    static MainWindowServices WithOwnWindows(MainWindowServices services, TosserWindow* tosser,
                                             MainSearchWindows* search, mailproc::JobStatusWindow* purge,
                                             mailproc::JobStatusWindow* nodelist);
    void AddCommands();
    void CreateLongLivedWindows();
    std::vector<ReaderWindow*> ReaderWindowsInCreationOrder() const;
    void StartRunThreads();
    void RestorePlacement();
    void RunJobButton(int control_id, bool right);
    // Nothing of the run reaches this window any more; the windows it owns go with it.
    void DetachFromRun();
    // Runs the call on the user-interface thread later, unless the window is gone by then.
    void PostToWindow(std::function<void(CMainReaderDlg&)> call);

    std::shared_ptr<CMainReaderDlg*> m_self = std::make_shared<CMainReaderDlg*>(this);
    std::vector<std::string> m_args;
    MainWindowSwitches m_switches;
    std::unique_ptr<TosserWindow> m_own_tosser;
    std::unique_ptr<MainSearchWindows> m_own_search;
    std::unique_ptr<mailproc::JobStatusWindow> m_own_purge;
    std::unique_ptr<mailproc::JobStatusWindow> m_own_nodelist;
    MainWindowServices m_services;
    RunBlocks m_run;

    StatusLine m_status_line{*this};
    MailReader m_reader{*this, m_status_line, m_services};
    MainWindowLayout m_layout{*this, m_reader.Subjects(), m_reader.Mail(), m_status_line};
    MainStatusReceiver m_status_receiver{m_services};
    ExitPath m_exit{*this, m_services, m_run.job_mutex};
    MainWindowCommands m_commands{*this, m_status_line};
    MainToolbar m_toolbar;
    std::shared_ptr<MainJobHost> m_job_host = std::make_shared<MainJobHost>(m_self);
    std::unique_ptr<mailproc::ScriptWindowPort> m_script_port;

    // The timer's own counters.
    bool m_skip_once = false;
    int m_tick = 0;
    ScrollLockSchedule m_scroll_lock;
    bool m_events_enabled = true;
};

}  // namespace reader
