// The main window's construction and its initialisation, step by step in the order of the start-up.
#include "reader/mainwnd/main_reader_dlg.h"

#include <utility>

#include "core/config/defaults_file.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/language_setting.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "core/logs/mailer_log.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/setup/area_cfg_dlg.h"
#include "core/util/file_helpers.h"
#include "mailer/listener/call_listener_service.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_status_window.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/scripts/script_runner_service.h"
#include "platform/ui/application.h"
#include "platform/ui/images.h"
#include "platform/ui/list_box.h"
#include "platform/ui/painter.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/text_metrics.h"
#include "platform/win/file_system.h"
#include "reader/mainwnd/toolbar_images.h"
#include "reader/mainwnd/tosser_window.h"
#include "reader/notices/splash_wnd.h"
#include "reader/reader_globals.h"
#include "reader/uu/uu_decoder.h"

namespace reader {

namespace ui = platform::ui;

namespace {

constexpr const char* kUpdateIniFile = "update.ini";
constexpr const char* kAreaDefaultsFile = "areadef.cfg";

// The controls that Localize translates under the dialog key, in the order of the language table's block.
const int kTranslatedIds[] = {ctl::kFromLabel,  ctl::kToLabel,     ctl::kSubjectLabel,
                              ctl::kAttributes, ctl::kHiddenLines, ctl::kDeleted};
const platform::ui::TemplateRegistration kRegistration{&CMainReaderDlg::Template, kTranslatedIds};

// The toolbar's icon buttons (the two-state buttons A, H and D carry letters).
const int kToolbarButtons[] = {ctl::kAutoSave,  ctl::kPreviousMail,   ctl::kNextMail,      ctl::kSearch,
                               ctl::kAnswer,    ctl::kAnswerOriginal, ctl::kAreaSelection, ctl::kFileRequest,
                               ctl::kUser1,     ctl::kUser2,          ctl::kUser3,         ctl::kUser4,
                               ctl::kUser5,     ctl::kExit,           ctl::kStopScript,    ctl::kFilter,
                               ctl::kMailerJob, ctl::kTosserJob,      ctl::kPurgerJob};

// A flat button face with its picture in the middle (or its text, while it has one), sunken while pushed or
// checked.
void DrawIconButton(ui::Painter& p, const ui::DrawItemInfo& item, int bitmap, const std::string& text)
{
    const ui::Rect& r = item.rect;
    p.FillRect(r, ui::kButtonFace);
    if (item.selected)
        p.FillHalftone({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, ui::kButtonHighlight, ui::kButtonFace);
    p.Edge(r, item.selected, true);
    if (!text.empty()) {
        p.SetTextBackground(std::nullopt);
        p.SetTextColor(ui::kWindowText);
        const ui::Size size = p.TextExtent(text);
        p.Text(r.left + (r.Width() - size.width) / 2, r.top + (r.Height() - size.height) / 2, text);
    } else if (const auto size = ui::ImageSize(bitmap)) {
        const int shift = item.selected ? 1 : 0;
        p.DrawImage(bitmap, r.left + (r.Width() - size->width) / 2 + shift,
                    r.top + (r.Height() - size->height) / 2 + shift, item.disabled);
    }
}

// The tooltips of the tools the main window hands its tooltip control (German, English, Russian).
std::string ToolTipOf(int control_id)
{
    switch (control_id) {
    case ctl::kMailerJob:
        return core::LangText3("L - Mailer Status Fenster (Ctrl-1)\r\nR - Start queue",
                               "L - Mailer status window (Ctrl-1)\r\nR - Start queue",
                               "Л - Показать/скрыть окно мэйлера (Ctrl-1)\r\nП - Запустить очередь");
    case ctl::kTosserJob:
        return core::LangText3("L - Tosser Status Fenster (Ctrl-2)\r\nR - Start tossing",
                               "L - Tosser status window (Ctrl-2)\r\nR - Start tossing",
                               "Л - Показать/скрыть окно тоссера (Ctrl-2)\r\nП - Запустить тоссинг");
    case ctl::kPurgerJob:
        return core::LangText3("L - Purger Status Fenster (Ctrl-3)\r\nR - Start purging",
                               "L - Purge status window (Ctrl-3)\r\nR - Start purging",
                               "Л - Показать/скрыть окно пуржера (Ctrl-3)\r\nП - Запустить сжатие базы");
    case ctl::kFilter:
        return core::LangText3("L - Nur die letzten X Nachrichten anzeigen\r\nR - Filter setup",
                               "L - Display limit for messages\r\nR - Filter setup",
                               "Л - Переключение фильтра отображения\r\nП - Настройка фильтра");
    default: return {};
    }
}

}  // namespace

// Where the status commands go: the job windows and the mailer window of the run.
class CMainReaderDlg::StatusTargets final : public StatusWindows
{
public:
    explicit StatusTargets(CMainReaderDlg& owner) : m_owner(owner) {}
    void RefreshPurge() override { m_owner.m_services.purge_window->RefreshStatus(); }
    void RefreshMailer() override { m_owner.m_services.mailer->RefreshStatus(); }
    void RefreshTosser() override { m_owner.m_services.tosser_window->RefreshStatus(); }
    void TosserProgress(std::int64_t position, std::optional<std::int64_t> maximum) override
    {
        m_owner.m_services.tosser_window->SetProgress(position, maximum);
    }
    void MailerLine(const std::string& text) override { m_owner.m_services.mailer->AddListLine(text); }
    void TosserLine(const std::string& text) override { m_owner.m_services.tosser_window->AddLine(text); }
    void PurgeLine(const std::string& text) override { m_owner.m_services.purge_window->AddLine(text); }
    void NodelistLine(const std::string& text) override { m_owner.m_services.nodelist_window->AddLine(text); }

private:
    CMainReaderDlg& m_owner;
};

CMainReaderDlg::CMainReaderDlg(std::vector<std::string> args, MainWindowServices services)
    : Dialog(Template()), m_args(std::move(args)), m_switches(ParseMainWindowSwitches(m_args))
{
    if (!services.tosser_window) {
        m_own_tosser = std::make_unique<TosserWindow>();
        services.tosser_window = m_own_tosser.get();
    }
    m_services = ResolveServices(std::move(services));
    m_status_targets = std::make_unique<StatusTargets>(*this);
    m_status_queue = std::make_unique<StatusCommandQueue>(*m_status_targets);
    BindControls();
}

CMainReaderDlg::~CMainReaderDlg()
{
    *m_self = nullptr;
    if (core::GetStatusReceiver() == this)
        core::SetStatusReceiver(nullptr);
    m_status_queue->Close();
    if (core::GetSubjectListPort() == this)
        core::SetSubjectListPort(nullptr);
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
    SetAccelerators({
        {ui::key::Left, ui::mod::Alt, kPreviousAreaCommand},
        {ui::key::Right, ui::mod::Alt, kNextAreaCommand},
        {ui::key::Tab, 0, kAreaSelectionCommand},
        {'A', ui::mod::Alt, kAreaSelectionCommand},
        {ui::key::F10, 0, ctl::kExit},
    });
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
    // 9. The configuration lists.
    LoadConfiguration();
    // 10. The modeless windows of the run; from now on the status commands have their windows.
    CreateLongLivedWindows();
    core::SetStatusReceiver(this);
    // 11. The toolbar and the two-state buttons.
    BindToolbar();
    ApplyTwoStateButtons();
    // 12. The three lists (bound at construction) serve the mail operations from now on.
    core::SetSubjectListPort(this);
    core::SetUserScriptRunner(this);
    InstallUuDecoder(this);
    // 13. Fonts and layout.
    CenterWindow();
    CreateReaderFonts();
    LayoutWindow(true);
    // 14. Item heights, tab stops, the text list's width, the list colours.
    ApplyListColours();
    ui::ListBox(*this, ctl::kSubjectList).SetTabStops({10, 110, 200, 400, 1900});
    ui::ListBox(*this, ctl::kTextList).SetHorizontalExtent(82 * ui::MeasureText(m_text_font, "W").width);
    // 15. The timer.
    SetTimer(kTimerId, kTimerMs);
    // 16. The display filter; a rule in force switches the structured display off.
    m_filter = LoadStartupDisplayFilter();
    m_saved_filter = m_filter;
    if (m_filter.Active()) {
        core::EditorSettings editor = core::CurrentEditorSettings();
        editor.struct_display = 0;
        core::SetEditorSettings(editor);
    }
    SetCheck(ctl::kFilter, m_filter.Active() ? 1 : 0);
    // 17. The saved placement.
    if (!IsIconic())
        RestorePlacement();
    // 18., 19. The split and the toolbar column.
    LayoutWindow(false);
    if (core::ProfileGetInt(core::ProfileSection::Common, "LeftToolbar", 0) == 0)
        ToggleToolbar();
    // 20. Area 0.
    SelectAreaByIndex(0);
    // 21. The outbound queue.
    if (core::ProfileGetInt(core::ProfileSection::Common, "RescanStart", 1) != 0)
        m_services.mailer->RescanQueue();
    else
        core::MailerLogLine("Autorescan option disabled");
    // 22. The split menu.
    SetScaleMenu();
    // 23. Events.
    m_events_enabled = core::ProfileGetInt(core::ProfileSection::Common, "EnableEvents", 1) != 0;
    if (m_events_enabled)
        m_services.mailer->UpdateEventButtons();
    // 24. "autoexec.vks".
    RunAutoexecScript();
    // 25. Tooltips of the run's windows.
    const bool tooltips = core::ProfileGetInt(core::ProfileSection::Common, "NoTooltips", 0) == 0;
    mailer::EnableWindowToolTips(this, tooltips);
    mailer::EnableWindowToolTips(m_services.mailer->Window(), tooltips);
    // 26. The threads of the run.
    StartRunThreads();
    return true;
}

void CMainReaderDlg::BindControls()
{
    m_subject_list.Attach(
        *this, ctl::kSubjectList, [this](int row) -> std::string_view { return m_model.Line(row); },
        [] { return core::CurrentEditorSettings().struct_display != 0; });
    m_side_list.Attach(*this, ctl::kSideList, nullptr, nullptr);
    m_text_list.Attach(*this, ctl::kTextList, [this](int row) -> std::string_view {
        return row >= 0 && row < m_text_lines.GetCount()
                   ? std::string_view(m_text_lines.Items()[static_cast<std::size_t>(row)])
                   : std::string_view();
    });
    On(ctl::kSubjectList, ui::Notify::SelChange, [this] { OnSubjectSelectionChanged(); });
    On(ctl::kSubjectList, ui::Notify::DoubleClicked, [this] { ShowSelectedNow(); });
    On(ctl::kSideList, ui::Notify::SelChange, [this] { ui::ListBox(*this, ctl::kSideList).SetCurSel(-1); });
    OnTimer(kTimerId, [this] { OnTimerTick(); });

    On(ctl::kAutoSave, ui::Notify::Clicked, [this] { AutoSave(); });
    On(ctl::kPreviousMail, ui::Notify::Clicked, [this] {
        HandleListKey({AltArrows() ? ui::key::Left : ui::key::Up, 0, ctl::kSubjectList});
    });
    On(ctl::kNextMail, ui::Notify::Clicked, [this] {
        HandleListKey({AltArrows() ? ui::key::Right : ui::key::Down, 0, ctl::kSubjectList});
    });
    for (const int button : {ctl::kAttributes, ctl::kHiddenLines, ctl::kDeleted})
        On(button, ui::Notify::Clicked, [this, button] { OnTwoStateButton(button); });
    On(ctl::kAreaSelection, ui::Notify::Clicked, [this] { OpenAreaSelection(0); });
    On(kAreaSelectionCommand, ui::Notify::Clicked, [this] { OpenAreaSelection(0); });
    On(kPreviousAreaCommand, ui::Notify::Clicked, [this] { PreviousArea(); });
    On(kNextAreaCommand, ui::Notify::Clicked, [this] { NextArea(); });
    const int users[] = {ctl::kUser1, ctl::kUser2, ctl::kUser3, ctl::kUser4, ctl::kUser5};
    for (int n = 0; n < 5; ++n)
        On(users[n], ui::Notify::Clicked, [this, n] { StartUserScript("User", n + 1); });
    On(ctl::kExit, ui::Notify::Clicked, [this] { ExitCommand(); });
    On(ctl::kStopScript, ui::Notify::Clicked, [this] {
        m_services.scripts->RequestBreak();
        SetText(ctl::kStopScript, "wait");
    });
    for (const int job : {ctl::kMailerJob, ctl::kTosserJob, ctl::kPurgerJob}) {
        On(job, ui::Notify::Clicked, [this, job] { RunJobButton(job, false); });
        On(job, ui::Notify::RightClicked, [this, job] { RunJobButton(job, true); });
    }
}

void CMainReaderDlg::BindToolbar()
{
    for (const int id : kToolbarButtons) {
        const int bitmap = ToolbarBitmap(id);
        SetImage(id, bitmap);
        SetDrawItem(id, [this, id, bitmap](ui::Painter& p, const ui::DrawItemInfo& item) {
            DrawIconButton(p, item, bitmap, Text(id));
        });
    }
    SetToolTipProvider(ToolTipOf);
}

void CMainReaderDlg::ApplyListColours()
{
    // With colouring on, the lists stand on the background colours of the preferences.
    const core::ColorSettings colors = core::CurrentColorSettings();
    const bool colored = core::CurrentEditorSettings().colored != 0;
    ui::ListBox(*this, ctl::kTextList)
        .SetBackground(colored ? std::optional<ui::Color>(colors.text_bgr_color) : std::nullopt);
    for (const int id : {ctl::kSubjectList, ctl::kSideList})
        ui::ListBox(*this, id).SetBackground(colored ? std::optional<ui::Color>(colors.subj_bgr_color) : std::nullopt);
}

void CMainReaderDlg::ApplyTwoStateButtons()
{
    const core::EditorSettings editor = core::CurrentEditorSettings();
    SetCheck(ctl::kAttributes, editor.show_attributes ? 1 : 0);
    SetCheck(ctl::kHiddenLines, (editor.show_seen_by || editor.show_kludges) ? 1 : 0);
    SetCheck(ctl::kDeleted, editor.hide_deleted ? 0 : 1);
}

void CMainReaderDlg::OnTwoStateButton(int control_id)
{
    using core::ProfileSection;
    const bool pressed = GetCheck(control_id) != 0;
    core::EditorSettings editor = core::CurrentEditorSettings();
    if (control_id == ctl::kDeleted) {
        // Pressed: deleted mails are shown.
        editor.hide_deleted = pressed ? 0 : 1;
        core::ProfileWriteInt(ProfileSection::Editor, "HideDeleted", editor.hide_deleted, false);
        core::SetEditorSettings(editor);
        UpdateDisplay();
        return;
    }
    if (control_id == ctl::kAttributes) {
        editor.show_attributes = pressed ? 1 : 0;
        core::ProfileWriteInt(ProfileSection::Editor, "ShowAttributes", editor.show_attributes, false);
    } else {
        // Pressed: SEEN-BY and kludge lines are shown.
        editor.show_seen_by = editor.show_kludges = pressed ? 1 : 0;
        core::ProfileWriteInt(ProfileSection::Editor, "HideSeenBy", pressed ? 0 : 1, false);
        core::ProfileWriteInt(ProfileSection::Editor, "HideTags", pressed ? 0 : 1, false);
    }
    core::SetEditorSettings(editor);
    // Shown again at once, even while Ctrl is held (a key of the command table).
    const unsigned mods = std::exchange(m_key_mods, 0u);
    ShowSelectedNow();
    m_key_mods = mods;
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

void CMainReaderDlg::SetMenuLanguage(int)
{
    // The menu bars of the three languages (129, 130, 131) come with the application's command table; the
    // window has none of its own yet.
}

void CMainReaderDlg::SetScaleMenu()
{
    static constexpr int kScaleCommands[] = {32777, 32779, 32780, 32781, 32782, 32783, 32784, 32785, 32786, 32787};
    for (int i = 0; i < 10; ++i)
        CheckMenuItem(kScaleCommands[i], m_scale == (i + 1) * 10);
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
    FocusMainWindow();
}

int CMainReaderDlg::RunAutoexecScript()
{
    constexpr const char* kAutoexec = "autoexec.vks";
    if (!platform::win::IsFile(kAutoexec) || m_services.scripts->Running())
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
