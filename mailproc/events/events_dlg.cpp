#include "mailproc/events/events_dlg.h"

#include "core/address/address_resolution.h"
#include "core/address/address_text.h"
#include "core/address/node_lookup_service.h"
#include "core/address/online_times.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/setup/select_boss_dlg.h"
#include "core/text/text_trim.h"
#include "mailer/status/mailer_status_service.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/events/event_list.h"
#include "mailproc/events/event_log.h"
#include "mailproc/events/event_record.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/scripts/script_file_filter.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CEventsDlg;

constexpr int kTranslated[] = {
    D::kEnabled,
    D::kMonday,
    D::kMonday + 1,
    D::kMonday + 2,
    D::kMonday + 3,
    D::kMonday + 4,
    D::kMonday + 5,
    D::kSunday,
    D::kSet,
    D::kDelete,
    D::kAdd,
    D::kHelp,
    D::kEnableEvents,
    D::kDisableEvents,
    D::kEventGroup,
    D::kNameLabel,
    D::kTimeLabel,
    D::kConnectGroup,
    D::kTargetLabel,
    D::kAlt1Label,
    D::kAlt2Label,
    D::kInwaitLabel,
    D::kOutwaitLabel,
    D::kMaxTriesLabel,
    D::kConditionGroup,
    D::kConditionLabel,
    D::kActionsGroup,
    D::kOkLabel,
    D::kFailedLabel,
    D::kRestart,
    D::kControlGroup,
    D::kDeleteAfterSuccess,
    D::kAbortEvent,
    D::kDescriptionGroup,
    D::kDefault,
    D::kStatusReport,
    D::kSave,
    D::kCancel,
};
const ui::TemplateRegistration kRegistration{&CEventsDlg::Template, kTranslated};

constexpr int kListTabStop = 300;
constexpr int kSavedNoticeMs = 500;
constexpr int kRestartNoticeMs = 400;
constexpr int kAbortNoticeMs = 300;

}  // namespace

CEventsDlg::CEventsDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { ShowLine(ui::ListBox(*this, kList).CurSel()); });
    On(kAdd, ui::Notify::Clicked, [this] {
        if (AddFromControls())
            SetFocus(kSave);
    });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDefault, ui::Notify::Clicked, [this] { OnDefault(); });
    On(kBrowseOk, ui::Notify::Clicked, [this] { Browse(kOkScript); });
    On(kBrowseFailed, ui::Notify::Clicked, [this] { Browse(kFailedScript); });
    On(kPickBoss, ui::Notify::Clicked, [this] { OnPickBoss(); });
    On(kEnableEvents, ui::Notify::Clicked, [this] { SetEvents(true); });
    On(kDisableEvents, ui::Notify::Clicked, [this] { SetEvents(false); });
    On(kRestart, ui::Notify::Clicked, [this] { OnRestart(); });
    On(kStatusReport, ui::Notify::Clicked, [] { ReportEventStatus(); });
    On(kAbortEvent, ui::Notify::Clicked, [this] { OnAbortEvent(); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

void CEventsDlg::SetFileRequestMode(const std::string& address)
{
    m_file_request = true;
    m_address = core::Trimmed(address);
}

bool CEventsDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kList).SetTabStops({kListTabStop});
    m_dirty = false;
    {
        EventList& list = RunEventList();
        std::lock_guard lock(list.Lock());
        (void)list.List().SaveList(kEventListFile, 0);
    }
    EventManagerFlags().setup_open = 1;
    FillList(0);
    UpdateButtons();
    if (!m_file_request)
        return true;

    core::CConfigList defaults;
    (void)defaults.LoadList(kEventDefaultsFile, 0);
    std::string from, to;
    if (defaults.IsEmpty()) {
        std::string address, info;
        int error = 0;
        core::NodeInfo node;
        int zone = 0, net = 0, number = 0, point = 0;
        if (core::ResolveAddress(m_address, address, info, true, true, true, &error, false, false) &&
            core::ParseAddress(address, zone, net, &number, &point) >= 3 &&
            core::NodeLookup().FindNodeByAddress(zone, net, number, point, node))
            core::GetOnlineTimes(node.rest, from, to);
    }
    const EventFields fields =
        FileRequestEventFields(m_address, defaults.GetHead(), RunEventList().Copy().Items(), from, to);
    WriteFields(fields);
    if (AddFromControls())
        FillList(ui::ListBox(*this, kList).Count() - 1);
    return true;
}

void CEventsDlg::FillList(int select)
{
    ui::ListBox list(*this, kList);
    list.ResetContent();
    for (const std::string& line : RunEventList().Copy())
        list.AddString(line);
    if (select >= list.Count())
        select = list.Count() - 1;
    list.SetCurSel(select);
    if (!m_file_request || select >= 0)
        ShowLine(select);
}

void CEventsDlg::ShowLine(int index)
{
    if (index < 0)
        return;
    WriteFields(EventFieldsOfLine(ui::ListBox(*this, kList).Text(index)));
}

EventFields CEventsDlg::ReadFields()
{
    EventFields f;
    f.name = Text(kName);
    f.enabled = GetCheck(kEnabled) != 0;
    f.start = Text(kStart);
    f.end = Text(kEnd);
    for (int d = 0; d < 7; ++d)
        f.days[static_cast<std::size_t>(d)] = GetCheck(kMonday + d) != 0;
    f.delete_after_success = GetCheck(kDeleteAfterSuccess) != 0;
    f.target = Text(kTarget);
    f.alt_number1 = Text(kAltNumber1);
    f.alt_number2 = Text(kAltNumber2);
    f.max_tries = Text(kMaxTries);
    f.condition = Text(kCondition);
    f.inwait = Text(kInwait);
    f.outwait = Text(kOutwait);
    f.ok_script = Text(kOkScript);
    f.failed_script = Text(kFailedScript);
    return f;
}

void CEventsDlg::WriteFields(const EventFields& f)
{
    SetText(kName, f.name);
    SetCheck(kEnabled, f.enabled ? 1 : 0);
    SetText(kStart, f.start);
    SetText(kEnd, f.end);
    for (int d = 0; d < 7; ++d)
        SetCheck(kMonday + d, f.days[static_cast<std::size_t>(d)] ? 1 : 0);
    SetCheck(kDeleteAfterSuccess, f.delete_after_success ? 1 : 0);
    SetText(kTarget, f.target);
    SetText(kAltNumber1, f.alt_number1);
    SetText(kAltNumber2, f.alt_number2);
    SetText(kMaxTries, f.max_tries);
    SetText(kCondition, f.condition);
    SetText(kInwait, f.inwait);
    SetText(kOutwait, f.outwait);
    SetText(kOkScript, f.ok_script);
    SetText(kFailedScript, f.failed_script);
}

bool CEventsDlg::AddFromControls()
{
    const EventFields fields = ReadFields();
    const std::string missing = MissingEventField(fields);
    if (!missing.empty()) {
        (void)core::ShowMessage("E_NAMEREQ", missing);
        return false;
    }
    const std::string line = EventLineOfFields(fields);
    RunEventList().Edit([&line](core::CConfigList& list) { list.AddTail(line); });
    FillList(ui::ListBox(*this, kList).CurSel());
    return true;
}

void CEventsDlg::RemoveLine(int index)
{
    RunEventList().Edit([index](core::CConfigList& list) { list.RemoveItem(index); });
}

void CEventsDlg::OnDelete()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    if (index < 0)
        return;
    RemoveLine(index);
    FillList(0);
}

void CEventsDlg::OnSet()
{
    // The fields are checked before the event they replace is taken out, so a failed check loses nothing.
    const int index = ui::ListBox(*this, kList).CurSel();
    if (index < 0)
        return;
    const EventFields fields = ReadFields();
    const std::string missing = MissingEventField(fields);
    if (!missing.empty()) {
        (void)core::ShowMessage("E_NAMEREQ", missing);
        return;
    }
    const std::string line = EventLineOfFields(fields);
    RunEventList().Edit([index, &line](core::CConfigList& list) {
        list.RemoveItem(index);
        list.AddTail(line);
    });
    FillList(ui::ListBox(*this, kList).Count());
}

void CEventsDlg::OnDefault()
{
    if (core::ShowMessage("DY_SAVDSFR") != ui::kIdYes)
        return;
    core::CConfigList defaults;
    defaults.AddTail(EventDefaultsLine(ReadFields()));
    (void)defaults.SaveList(kEventDefaultsFile, 0);
    core::ShowNotice2("Saved", "Сохранено", kSavedNoticeMs);
}

void CEventsDlg::Browse(int edit)
{
    ui::FileDialogRequest request;
    request.filter = kScriptFileFilter;
    if (const auto path = ui::RunFileDialog(request, this))
        SetText(edit, *path);
}

void CEventsDlg::OnPickBoss()
{
    core::CSelectBossDlg picker;
    if (picker.DoModal() != ui::kIdOk)
        return;
    std::string address;
    (void)core::GetField(core::SelectedBossRow(), 0, address);
    if (!address.empty())
        SetText(kTarget, address);
}

void CEventsDlg::SetEvents(bool on)
{
    SetEventsEnabled(on);
    UpdateButtons();
}

void CEventsDlg::OnRestart()
{
    m_dirty = true;
    EventManagerFlags().enabled = 0;
    EventManagerFlags().restart = 1;
    core::ShowNotice3("Resetted all events", "Neustart aller Events", "Перезапуск событий", kRestartNoticeMs);
    ResetAllEvents();
    EventManagerFlags().restart = 0;
    UpdateButtons();
    FillList(ui::ListBox(*this, kList).CurSel());
}

void CEventsDlg::OnAbortEvent()
{
    EventManagerFlags().abort_event = 1;
    core::ShowNotice2("Aborting event", "Событие прервано", kAbortNoticeMs);
}

void CEventsDlg::UpdateButtons()
{
    const bool on = EventManagerFlags().enabled != 0;
    Enable(kDisableEvents, on);
    Enable(kEnableEvents, !on);
    mailer::MailerStatus().UpdateEventButtons();
}

void CEventsDlg::OnOK()
{
    {
        EventList& list = RunEventList();
        std::lock_guard lock(list.Lock());
        (void)list.List().SaveList(kEventListFile, 0);
    }
    Close(ui::kIdOk);
}

void CEventsDlg::OnCancel()
{
    if (m_dirty && core::ShowMessage("DY_MSFERS") != ui::kIdYes)
        return;
    // The file holds the list as it was when the dialog opened.
    RunEventList().Edit([](core::CConfigList& list) {
        list.RemoveAll();
        (void)list.LoadList(kEventListFile, 0);
    });
    Close(ui::kIdCancel);
}

void CEventsDlg::Close(int result)
{
    EventManagerFlags().setup_open = 0;
    EndDialog(result);
}

}  // namespace mailproc
