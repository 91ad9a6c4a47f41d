// The main window's construction, its initialisation step by step in the order of the start-up, its command
// table, the timer, and the way out.
#include "reader/mainwnd/main_reader_dlg.h"

#include <utility>

#include "core/config/defaults_file.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/language_setting.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "core/logs/mailer_log.h"
#include "core/mail/reader_marks.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/setup/area_cfg_dlg.h"
#include "core/ui_helpers/mailer_tooltips.h"
#include "core/util/file_helpers.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/scripts/script_runner_service.h"
#include "mailproc/scripts/script_window_port.h"
#include "mailproc/status/nodelist_status_window.h"
#include "mailproc/status/purge_status_window.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/text_metrics.h"
#include "platform/win/file_system.h"
#include "reader/editor/message_editor.h"
#include "reader/mainwnd/configuration_lists.h"
#include "reader/mainwnd/display_switches.h"
#include "reader/mainwnd/main_right_click.h"
#include "reader/mainwnd/main_script_port.h"
#include "reader/mainwnd/main_toolbar.h"
#include "reader/mainwnd/reader_keys.h"
#include "reader/mainwnd/search_windows_host.h"
#include "reader/mainwnd/toolbar_images.h"
#include "reader/mainwnd/tosser_window.h"
#include "reader/mainwnd/window_commands.h"
#include "reader/menus/menu_bars.h"
#include "reader/menus/reader_accelerators.h"
#include "reader/notices/splash_wnd.h"
#include "reader/reader_globals.h"
#include "reader/reading/reader_switches.h"
#include "reader/uu/uu_decoder.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr const char* kUpdateIniFile = "update.ini";
constexpr const char* kAreaDefaultsFile = "areadef.cfg";
constexpr int kExitNoticeMs = 400;

// The controls that Localize translates under the dialog key, in the order of the language table's block.
const int kTranslatedIds[] = {ctl::kFromLabel,  ctl::kToLabel,     ctl::kSubjectLabel,
                              ctl::kAttributes, ctl::kHiddenLines, ctl::kDeleted};
const platform::ui::TemplateRegistration kRegistration{&CMainReaderDlg::Template, kTranslatedIds};

}  // namespace

MainWindowServices CMainReaderDlg::WithOwnWindows(MainWindowServices services, TosserWindow* tosser,
                                                  MainSearchWindows* search, mailproc::JobStatusWindow* purge,
                                                  mailproc::JobStatusWindow* nodelist)
{
    if (!services.tosser_window)
        services.tosser_window = tosser;
    if (!services.extended_search_window)
        services.extended_search_window = search;
    if (!services.purge_window)
        services.purge_window = purge;
    if (!services.nodelist_window)
        services.nodelist_window = nodelist;
    return ResolveServices(std::move(services));
}

CMainReaderDlg::CMainReaderDlg(std::vector<std::string> args, MainWindowServices services)
    : Dialog(Template()), m_args(std::move(args)), m_switches(ParseMainWindowSwitches(m_args)),
      m_own_tosser(services.tosser_window ? nullptr : std::make_unique<TosserWindow>()),
      m_own_search(services.extended_search_window ? nullptr : std::make_unique<MainSearchWindows>(*this)),
      m_own_purge(services.purge_window ? nullptr : std::make_unique<mailproc::PurgeStatusWindow>()),
      m_own_nodelist(services.nodelist_window ? nullptr : std::make_unique<mailproc::NodelistStatusWindow>()),
      m_services(WithOwnWindows(std::move(services), m_own_tosser.get(), m_own_search.get(), m_own_purge.get(),
                                m_own_nodelist.get()))
{
    m_reader.Attach();
    AddCommands();
    OnTimer(kTimerId, [this] { OnTimerTick(); });
}

CMainReaderDlg::~CMainReaderDlg()
{
    *m_self = nullptr;
    RemoveMessageEditor();
    m_status_receiver.Close();
    if (MainReaderWindow() == this)
        SetMainReaderWindow(nullptr);
    core::SetAreaJobsRunningTest({});
}

bool CMainReaderDlg::OnInitDialog()
{
    // 1. The window of the run; its keys and icon.
    Dialog::OnInitDialog();
    SetMainReaderWindow(this);
    ui::SetMainWindow(this);
    SetAccelerators(ReaderAccelerators());
    RegisterToolbarImages();
    SetIcon(kMainWindowIcon);
    // 2. The message-base marker is a constant of the record formats (kMsgBaseMarker).
    // 3. Settings left by an update.
    if (platform::win::IsFile(kUpdateIniFile) && m_services.migrate_settings)
        m_services.migrate_settings();
    // 4. The splash screen.
    if (!m_switches.no_splash)
        (void)ShowSplash(this);
    // 5. The defaults of new areas.
    if (!platform::win::IsFile(kAreaDefaultsFile))
        (void)core::RestoreDefaultFile(kAreaDefaultsFile, kAreaDefaultsFile);
    // 6. The serial library's owner window.
    m_services.lines->SetOwnerWindow(this);
    // 7. The switches of the command line.
    core::SetDiagnosticLevel(m_switches.diagnostic_level);
    core::SetRecycleOption(m_switches.recycle);
    // 8. The UI language, the menu and the window's texts.
    core::SetMainWindowLanguageHook([this](int language) {
        SetMenuLanguage(language);
        Localize();
    });
    core::LoadLanguageSetting();
    // 9. The configuration lists; the job threads reach the window from now on.
    LoadConfiguration();
    m_services.jobs->BindHost(m_job_host);
    // 10. The modeless windows of the run; from now on the status commands have their windows.
    CreateLongLivedWindows();
    m_status_receiver.Install();
    // 11. The toolbar and the two-state buttons.
    m_toolbar.Bind(*this);
    ApplyDisplaySwitches(*this);
    // 12. The three lists (bound at construction) serve the mail operations from now on.
    core::SetSubjectListPort(&m_reader);
    core::SetUserScriptRunner(this);
    InstallUuDecoder(this);
    InstallMessageEditor({this, &StartupLists().receivers, &StartupLists().address_book,
                          &StartupLists().header_templates, &StartupLists().footer_templates,
                          &StartupLists().origin_templates, [this](int area) {
                              if (area >= 0)
                                  RequestReloadAfterSave(area);
                          }});
    // 13. Fonts and layout.
    CenterWindow();
    m_layout.CreateReaderFonts();
    m_layout.LayoutWindow(true);
    // 14. Item heights, tab stops, the text list's width, the list colours.
    m_layout.ApplyListColours();
    ui::ListBox(*this, ctl::kSubjectList).SetTabStops({10, 110, 200, 400, 1900});
    ui::ListBox(*this, ctl::kTextList).SetHorizontalExtent(82 * ui::MeasureText(m_layout.TextFont(), "W").width);
    // 15. The timer.
    SetTimer(kTimerId, kTimerMs);
    // 16. The display filter; a rule in force switches the structured display off.
    m_reader.LoadStartupFilter();
    SetCheck(ctl::kFilter, m_reader.ActiveFilter().Active() ? 1 : 0);
    // 17. The saved placement.
    if (!IsIconic())
        RestorePlacement();
    // 18., 19. The split and the toolbar column.
    m_layout.LayoutWindow(false);
    if (core::ProfileGetInt(core::ProfileSection::Common, "LeftToolbar", 0) == 0)
        m_layout.ToggleToolbar();
    // 20. Area 0.
    m_reader.SelectAreaByIndex(0);
    // 21. The outbound queue.
    if (core::ProfileGetInt(core::ProfileSection::Common, "RescanStart", 1) != 0)
        m_services.mailer->RescanQueue();
    else
        core::MailerLogLine("Autorescan option disabled");
    // 22. The split menu.
    m_layout.SetScaleMenu();
    // 23. Events.
    m_events_enabled = core::ProfileGetInt(core::ProfileSection::Common, "EnableEvents", 1) != 0;
    if (m_events_enabled)
        m_services.mailer->UpdateEventButtons();
    // 24. "autoexec.vks".
    RunAutoexecScript();
    // 25. Tooltips of the run's windows.
    const bool tooltips = core::ToolTipsWanted();
    mailer::EnableWindowToolTips(this, tooltips);
    if (platform::ui::Dialog* mailer_window = m_services.mailer->Window())
        mailer_window->SetToolTipProvider(core::GetMailerToolTip);
    mailer::EnableWindowToolTips(m_services.mailer->Window(), tooltips);
    // 26. The threads of the run.
    StartRunThreads();
    return true;
}

void CMainReaderDlg::LoadConfiguration()
{
    m_layout.LoadScale(LoadStartupConfiguration(m_services, m_run));
}

// Every command of the window; those whose part comes later say so.
void CMainReaderDlg::AddCommands()
{
    MainWindowCommands& c = m_commands;
    c.Add(ctl::kAutoSave, [this] { m_reader.AutoSave(); });
    // The toolbar arrows step as the arrow keys do.
    const auto alt_arrows = [] { return core::CurrentEditorSettings().golded_comp != 0; };
    c.Add(ctl::kPreviousMail, [this, alt_arrows] {
        HandleReaderListKey(m_reader, {alt_arrows() ? ui::key::Left : ui::key::Up, 0, ctl::kSubjectList});
    });
    c.Add(ctl::kNextMail, [this, alt_arrows] {
        HandleReaderListKey(m_reader, {alt_arrows() ? ui::key::Right : ui::key::Down, 0, ctl::kSubjectList});
    });
    for (const int button : {ctl::kAttributes, ctl::kHiddenLines, ctl::kDeleted})
        c.Add(button, [this, button] { OnDisplaySwitch(*this, m_reader, button); });
    c.Add(kAreaSelectionCommand, [this] { (void)m_reader.OpenAreaSelection(0); });
    c.Add(kPreviousAreaCommand, [this] { m_reader.PreviousArea(); });
    c.Add(kNextAreaCommand, [this] { m_reader.NextArea(); });
    const int users[] = {ctl::kUser1, ctl::kUser2, ctl::kUser3, ctl::kUser4, ctl::kUser5};
    for (int n = 0; n < 5; ++n)
        c.Add(users[n], [this, n] { StartUserScript("User", n + 1); });
    c.Add(ctl::kExit, [this] { ExitCommand(); });
    c.Add(ctl::kStopScript, [this] { StopScript(); });
    for (const int job : {ctl::kMailerJob, ctl::kTosserJob, ctl::kPurgerJob}) {
        c.Add(job, [this, job] { RunJobButton(job, false); });
        c.Add(
            job, [this, job] { RunJobButton(job, true); }, ui::Notify::RightClicked);
    }
    c.Add(kHelpCommand, [this] { ShowHelp(kHelpFinderTopic); });
    // The reader's own commands, then the application's table behind them.
    AddWindowCommands(*this);
    if (m_services.application_commands)
        m_services.application_commands(c, *this);
}

void CMainReaderDlg::CreateLongLivedWindows()
{
    m_services.mailer->Create(this);
    core::SetMailerWindow(m_services.mailer->Window());
    m_services.tosser_window->Create(this);
    m_services.purge_window->Create(this);
    m_services.nodelist_window->Create(this);
    for (ReaderWindow* window : ReaderWindowsInCreationOrder())
        window->Create(this);
    core::ClearLongLivedWindows();
    core::RegisterLongLivedWindow([this] { m_services.mailer->Localize(); });
    core::RegisterLongLivedWindow([this] { m_services.tosser_window->Localize(); });
    core::RegisterLongLivedWindow([this] { m_services.purge_window->Localize(); });
    core::RegisterLongLivedWindow([this] { m_services.nodelist_window->Localize(); });
    for (ReaderWindow* window : ReaderWindowsInCreationOrder())
        core::RegisterLongLivedWindow([window] { window->Localize(); });
    core::RelocalizeWindows();
}

std::vector<ReaderWindow*> CMainReaderDlg::ReaderWindowsInCreationOrder() const
{
    std::vector<ReaderWindow*> windows;
    for (ReaderWindow* window :
         {m_services.picture_window, m_services.extended_search_window, m_services.floating_toolbar})
        if (window)
            windows.push_back(window);
    return windows;
}

void CMainReaderDlg::StartRunThreads()
{
    m_script_port = MakeMainScriptPort(*this);
    mailproc::SetScriptWindowPort(m_script_port.get());
    m_services.events->Start(this);
    m_services.listener->Start(this);
    m_services.start_remote_receiver(this);
}

void CMainReaderDlg::RestorePlacement()
{
    const std::string text = core::ProfileGetString(core::ProfileSection::Dialogs, kDialogKey, "");
    ui::WindowPlacement placement;
    if (ui::ParsePlacement(text, placement))
        SetWindowPlacement(placement);
}

void CMainReaderDlg::Localize()
{
    core::TranslateDialog(*this, kDialogKey, kTranslatedIds);
    SetCaption(core::GetVersionText(0));
}

void CMainReaderDlg::SetMenuLanguage(int language)
{
    SetMenu(MainMenuBar(language));
    if (ui::Menu* bar = MenuBar())
        m_commands.GreyUnavailable(*bar);
    m_layout.CheckMenus();
    DrawMenuBar();
    if (SystemMenuItems().empty())
        AddSystemMenuItem(kAboutSysCommand, core::LangText3("Über Vesk...", "About Vesk...", "О программе..."));
}

void CMainReaderDlg::RunJobButton(int control_id, bool right)
{
    switch (control_id) {
    case ctl::kMailerJob:
        if (!right) {
            m_services.mailer->ToggleWindow();
        } else {
            m_services.mailer->RebuildQueue();
            m_services.mailer->StartMailer();
        }
        break;
    case ctl::kTosserJob:
        if (right)
            m_services.jobs->StartTosser();
        else
            m_services.tosser_window->ToggleWindow();
        break;
    case ctl::kPurgerJob:
        if (right)
            m_services.jobs->StartPurger();
        else
            m_services.purge_window->ToggleWindow();
        break;
    default: break;
    }
    m_reader.FocusMainWindow();
}

void CMainReaderDlg::StopScript()
{
    // Without a script runner there is no script to stop (its stand-in says so).
    if (!m_services.scripts->Available())
        return;
    m_services.scripts->RequestBreak();
    SetText(ctl::kStopScript, "wait");
}

void CMainReaderDlg::ShowHelp(int topic)
{
    if (core::HelpPageInstalled(topic))
        core::ShowHelpTopic(topic);
    else
        m_status_line.Show(core::LangText3("Es ist keine Hilfeseite installiert", "No help page is installed",
                                           "Страница справки не установлена"));
}

// ---- scripts --------------------------------------------------------------------------------------------------

int CMainReaderDlg::RunAutoexecScript()
{
    constexpr const char* kAutoexec = "autoexec.vks";
    if (!platform::win::IsFile(kAutoexec) || m_services.scripts->Running() || !mailproc::AutoexecScriptAllowed())
        return 0;
    return StartScript(platform::win::GetCurrentDirectory() + "/" + kAutoexec);
}

int CMainReaderDlg::StartScript(const std::string& path)
{
    if (m_services.scripts->Running())
        return 0;
    return m_services.scripts->Start(path) ? 1 : 0;
}

int CMainReaderDlg::StartUserScript(std::string_view key_base, int number)
{
    // Without a script runner no key can start one (its stand-in says so).
    if (!m_services.scripts->Available())
        return 0;
    const std::string key = std::string(key_base) + std::to_string(number);
    const std::string script = core::ProfileGetString(core::ProfileSection::Scripts, key, "");
    if (m_services.scripts->Running() || script.size() <= 1)
        return 0;
    return StartScript(script);
}

void CMainReaderDlg::RunUserScript(std::string_view key_base, int number)
{
    (void)StartUserScript(key_base, number);
}

// ---- keys, Enter and the timer --------------------------------------------------------------------------------

bool CMainReaderDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    MailReader::KeyModsScope mods(m_reader, event.mods);
    if (Dialog::PreTranslateKey(event))
        return true;
    // F2 to F12 run the user's scripts, as commands of the window.
    if (event.down && event.key >= ui::key::F2 && event.key <= ui::key::F12 &&
        m_commands.RunAsCommand([&] { return core::HandleFunctionKey(event) != 0; }))
        return true;
    if (!event.down || !IsReaderList(event.control_id))
        return false;
    return HandleReaderListKey(m_reader, event);
}

bool CMainReaderDlg::PreTranslateMouse(const ui::MouseEvent& event)
{
    // A click on the area caption or the mail counter.
    if (event.down && event.button == ui::MouseButton::Left &&
        (event.control_id == ctl::kAreaCaption || event.control_id == ctl::kMailCounter))
        return m_commands.Run(event.control_id);
    return OnMainWindowRightClick(*this, event, m_commands) != 0;
}

void CMainReaderDlg::OnOK()
{
    if (m_skip_once) {
        m_skip_once = false;
        m_reader.ShowSelectedNow();
        return;
    }
    if (m_layout.Scale() == 100) {
        m_layout.SetScale(10);
    } else if (m_layout.Scale() == 10) {
        m_layout.SetScale(100);
    } else if (core::CurrentEditorSettings().imm_update) {
        m_reader.OnSelectionChanged();
        return;
    }
    m_reader.ShowSelectedNow();
}

void CMainReaderDlg::OnTimerTick()
{
    // 1. Nothing more once the window goes away.
    if (m_exit.ShuttingDown())
        return;
    // 2. The mailer's lamps.
    m_services.mailer->UpdateIndicators(false);
    // 3. The deferred display of the selected mail: Enter shows it.
    if (m_reader.TakeDeferredDisplay()) {
        m_skip_once = true;
        OnOK();
    }
    // 4. A reload after the editor stored a mail.
    m_reader.ReloadAfterEditorSave();
    // 5. The exit countdown a script asked for. Declined questions keep the program running, with its timer.
    if (mailproc::ScriptExitRequested()) {
        mailproc::ClearScriptExitRequest();
        RequestScriptExit();
    }
    if (m_exit.CountdownDue()) {
        core::ShowNotice("Exiting ...", kExitNoticeMs);
        KillTimer(kTimerId);
        ExitCommand();
        if (!m_exit.Closing())
            SetTimer(kTimerId, kTimerMs);
        return;
    }
    // 6. The script of "-s", at the second tick.
    ++m_tick;
    if (m_tick == 2 && !m_switches.script.empty()) {
        const std::string script = std::exchange(m_switches.script, {});
        (void)StartScript(script);
    }
    // 7. The side list goes with the subject list.
    ui::ListBox(*this, ctl::kSideList).SetTopIndex(m_reader.Subjects().TopRow());
    // 8. The mail counter, every second tick.
    if (m_tick % 2 == 0 && !m_services.scripts->Running())
        m_status_line.SetCounter(m_reader.MailCounterText());
    // 9. The Scroll Lock light.
    bool light = false;
    if (m_scroll_lock.Tick(
            CurrentReaderSwitches().blink_scroll_lock, [] { return core::IsMailWaiting() != 0; }, light))
        core::SetScrollLockLed(light);
}

void CMainReaderDlg::OnSize(int, int)
{
    if (HasWindow())
        m_layout.LayoutWindow(false);
}

// ---- the way out ----------------------------------------------------------------------------------------------

void CMainReaderDlg::ExitCommand()
{
    if (m_exit.ConfirmExit())
        EndDialog(ui::kIdCancel);
}

void CMainReaderDlg::OnClose()
{
    if (m_exit.ConfirmClose())
        OnCancel();
}

void CMainReaderDlg::OnCancel()
{
    // Escape never ends the main window by itself: only a confirmed close does.
    if (m_exit.Closing())
        EndDialog(ui::kIdCancel);
}

void CMainReaderDlg::OnDestroy()
{
    // 1., 2. Whether the toolbar column was shown; the stop flags of the timer, the event scheduler and the
    // listener.
    m_exit.BeginShutDown(m_layout.ToolbarShown());
    KillTimer(kTimerId);
    mailproc::SetScriptWindowPort(nullptr);
    // 3., 4. The waits for the two threads; the status commands have no windows from now on.
    m_exit.StopRunThreads();
    m_status_receiver.Close();
    // 5. to 7. The event list, the pending purges and the final clean-up.
    m_exit.CleanUp(m_layout.Scale(), [this] { m_reader.ReleaseArea(); });
    // 8.
    DetachFromRun();
}

void CMainReaderDlg::DetachFromRun()
{
    m_services.jobs->BindHost(nullptr);
    if (m_own_tosser) {
        if (ui::Dialog* window = m_own_tosser->Window())
            window->DestroyWindow();
    }
    if (m_own_search)
        m_own_search->Detach();
    core::SetSubjectListPort(nullptr);
    core::SetUserScriptRunner(nullptr);
    core::SetMailerWindow(nullptr);
    // The mailer window is the service's; as a child of this window it ends before it.
    m_services.mailer->Destroy();
    core::ClearLongLivedWindows();
    core::SetMainWindowLanguageHook({});
    if (ui::MainWindow() == this)
        ui::SetMainWindow(nullptr);
    SetMainReaderWindow(nullptr);
}

// ---- the remote monitor's commands ----------------------------------------------------------------------------

void CMainReaderDlg::PostToWindow(std::function<void(CMainReaderDlg&)> call)
{
    std::shared_ptr<CMainReaderDlg*> self = m_self;
    ui::PostToUiThread([self, call = std::move(call)] {
        if (*self)
            call(**self);
    });
}

void CMainReaderDlg::PostMailerCommand(int command)
{
    PostToWindow([command](CMainReaderDlg& w) { w.m_services.mailer->PressButton(command); });
}

void CMainReaderDlg::PostMainCommand(int command)
{
    PostToWindow([command](CMainReaderDlg& w) {
        if (command == ctl::kExit)
            w.ExitCommand();
    });
}

void CMainReaderDlg::SetQueueSelection(const std::vector<int>& indexes)
{
    PostToWindow([indexes](CMainReaderDlg& w) { w.m_services.mailer->SetQueueSelection(indexes); });
}

}  // namespace reader
