#pragma once
// CMainReaderDlg: the one main window of the station (template 102, "IDD_MAIN_WINDOW"), run modally for the
// whole run. It holds the reader (subject list with its side list, header fields, mail text, toolbar), owns the
// modeless windows that live for the whole run, starts the threads of the run, does all periodic work in its
// 250 ms timer, receives the status commands of the jobs, and is the only road out of the program.
// Its rooms: main_reader_dlg.cpp (construction, start-up), main_reader_config.cpp (the configuration lists),
// main_reader_exit.cpp (closing), main_reader_timer.cpp (timer, Enter, status commands), main_reader_areas.cpp
// (areas and the shown mail), main_reader_keys.cpp (keys and mouse), main_reader_layout.cpp (fonts, layout).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_list.h"
#include "core/logs/status_channel.h"
#include "core/mail/reader_state.h"
#include "core/remote/remote_monitor.h"
#include "core/ui_helpers/window_helpers.h"
#include "mailer/lines/line_library_service.h"
#include "platform/ui/dialog.h"
#include "platform/win/sync.h"
#include "reader/lists/mail_text_list_box.h"
#include "reader/lists/subject_list_box.h"
#include "reader/mainwnd/command_line.h"
#include "reader/mainwnd/main_window_services.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/mainwnd/status_commands.h"
#include "reader/mainwnd/timer_rules.h"
#include "reader/reading/display_filter.h"
#include "reader/reading/subject_list_model.h"

namespace reader {

class TosserWindow;
struct MailFields;

class CMainReaderDlg : public platform::ui::Dialog,
                       public core::StatusReceiver,
                       public core::SubjectListPort,
                       public core::RemoteCommandSink,
                       public core::UserScriptRunner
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
    };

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

    // ---- start-up and closing
    void LoadConfiguration();
    // 1 when the user agrees to end every running job ("DN_REALYABORT..." for each), else 0.
    int ConfirmJobsAbort();
    void SaveWindowPositions();
    // The Exit command: the questions, then the placement is saved and the window ends.
    void ExitCommand();
    void SetScaleMenu();
    void Localize();
    void SetMenuLanguage(int language);
    bool Closing() const { return m_closing; }

    // ---- status commands and the timer
    int OnStatusCommand(const std::string& text) override;
    void OnTimerTick();
    // A script asks for the exit countdown.
    void RequestScriptExit() { m_exit_countdown = 1; }
    // The message editor stored a mail in that area: the timer reloads it when it is shown.
    void RequestReloadAfterSave(int area_index) { m_reload_area = area_index; }
    // The deferred display: 0 none, 1 pending, 2 due (the area selection dialog turns 1 into 2 when it closes).
    int DeferralState() const { return m_deferral_state; }
    void SetDeferralState(int state) { m_deferral_state = state; }
    bool AreaSelectionOpen() const { return m_area_selection_open; }

    // ---- areas and the shown mail
    // ask 0: the area selection dialog first (0 when nothing is chosen); then the area of CurrentArea is locked
    // and its record read. 1 or 0.
    int SelectArea(int ask, int mode);
    int OpenArea(int area_index);
    void SelectAreaByIndex(int index);
    int ShowSelectedMail();
    void SelectFirstMail();
    void OnSubjectSelectionChanged();
    void SaveMailPosition(int slot);
    void RestoreMailPosition(int slot);
    void UpdateDisplay();
    void PreviousArea();
    void NextArea();
    int AutoSave();
    void MarkCurrentAreaRead();
    void RemoveAllUserMarks();
    int RunAutoexecScript();
    int StartScript(const std::string& path);
    // Starts the script of key "%s%d" of section Scripts when none runs and the value is longer than one
    // character; 1 when started.
    int StartUserScript(std::string_view key_base, int number);

    // ---- layout
    bool CreateReaderFonts();
    void LayoutToolbar();
    void LayoutWindow(bool first);
    void ToggleToolbar();
    bool ToolbarShown() const { return m_toolbar_shown; }
    int Scale() const { return m_scale; }
    // A split command: the new share of the subject list, laid out at once.
    void SetScale(int scale);

    // ---- what the reader shows, for the reader commands and the tests
    const SubjectListModel& SubjectLines() const { return m_model; }
    const core::CConfigList& TextLines() const { return m_text_lines; }
    const DisplayFilter& ActiveFilter() const { return m_filter; }
    const MainWindowSwitches& Switches() const { return m_switches; }
    mailproc::JobStatusWindow& TosserStatus() { return *m_services.tosser_window; }

    // core::SubjectListPort
    std::vector<int> SelectedRows() const override;
    int CurrentRow() const override;
    int HeaderNumberOfRow(int row) const override;
    void RefreshSelection() override;
    void SelectRowAndShowMail(int row) override;
    void RedrawSideList() override;
    void FocusMainWindow() override;
    void SetAreaCaption(const std::string& text) override;

    // core::RemoteCommandSink (the receiver's thread)
    void PostMailerCommand(int command) override;
    void PostMainCommand(int command) override;
    void SetQueueSelection(const std::vector<int>& indexes) override;

    // core::UserScriptRunner (the function keys)
    void RunUserScript(std::string_view key_base, int number) override;

private:
    class StatusTargets;

    void BindControls();
    void BindToolbar();
    void CreateLongLivedWindows();
    std::vector<ReaderWindow*> ReaderWindowsInCreationOrder() const;
    void StartRunThreads();
    void RestorePlacement();
    void ApplyTwoStateButtons();
    // A, H or D switched: its setting follows the button, and the mail or the area is shown again.
    void OnTwoStateButton(int control_id);
    void ApplyListColours();

    // Area steps: lock the new area (retrying while a job holds it), then let the old one go.
    bool LockArea(int index);
    void ClearShownMail();
    void FillTextList();
    void ShowHeaderFields(const MailFields& fields);
    void SelectRow(int row, bool show);
    void EnsureVisible(int row);
    int VisibleRows(int control_id) const;
    void ScrollText(int lines);
    void SetTextTop(int top);
    void ShowSelectedNow();
    void OpenAreaSelection(int mode);
    bool HandleListKey(const platform::ui::KeyEvent& event);
    void MoveSelection(int delta, bool ctrl);
    void LastMailStep(bool ctrl);
    bool AltArrows() const;
    void RunDeferredDisplay();
    void UpdateMailCounter();
    void ReloadAfterEditorSave();
    void RunJobButton(int control_id, bool right);
    void CleanUpAtExit();
    // Runs the call on the user-interface thread later, unless the window is gone by then.
    void PostToWindow(std::function<void(CMainReaderDlg&)> call);

    std::shared_ptr<CMainReaderDlg*> m_self = std::make_shared<CMainReaderDlg*>(this);
    std::vector<std::string> m_args;
    MainWindowSwitches m_switches;
    MainWindowServices m_services;
    std::unique_ptr<TosserWindow> m_own_tosser;
    std::unique_ptr<StatusTargets> m_status_targets;
    std::unique_ptr<StatusCommandQueue> m_status_queue;

    CSubjectListBox m_subject_list{CSubjectListBox::Mode::Subjects};
    CSubjectListBox m_side_list{CSubjectListBox::Mode::StatusLetters};
    CMailTextListBox m_text_list{true};
    SubjectListModel m_model;
    core::CConfigList m_text_lines;
    DisplayFilter m_filter;
    DisplayFilter m_saved_filter;

    platform::ui::FontSpec m_text_font;
    platform::ui::FontSpec m_subject_font;
    platform::ui::FontSpec m_label_font;
    platform::ui::FontSpec m_field_font;

    int m_scale = 40;
    bool m_toolbar_shown = true;
    bool m_closing = false;
    bool m_filling = false;
    int m_locked_area = -1;
    std::array<int, 2> m_slot_header{-1, -1};
    std::array<int, 2> m_slot_top{-1, -1};
    unsigned m_key_mods = 0;  // the modifiers of the key being handled

    // Timer state: plain values shared with workers and scripts (atomics on this platform).
    std::atomic<bool> m_shutdown{false};
    std::atomic<int> m_exit_countdown{0};
    std::atomic<int> m_reload_area{-1};
    std::atomic<int> m_deferral_state{0};
    std::atomic<bool> m_area_selection_open{false};
    std::uint64_t m_deferral_time = 0;
    bool m_skip_once = false;
    int m_tick = 0;
    std::string m_last_counter;
    ScrollLockSchedule m_scroll_lock;
    bool m_events_enabled = true;

    mailer::IsdnStatusBlock m_isdn_block{};
    mailer::ModemSettingsBlock m_modem_block{};
    core::CConfigList m_detected_modems;
    platform::win::JobMutex m_job_mutex;
};

}  // namespace reader
