#include "core/setup/area_cfg_dlg.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_setup_gate.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/setup/area_defaults_dlg.h"
#include "core/setup/area_multiple_dlg.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/list_view.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace core {
namespace {

using Dlg = CAreaCfgDlg;

constexpr int kTranslated[] = {
    Dlg::kTagLabel,       Dlg::kDescriptionLabel,
    Dlg::kAkaLabel,       Dlg::kUplinkLabel,
    Dlg::kGroupLabel,     Dlg::kNumberLabel,
    Dlg::kCreationRule,   Dlg::kReceptionRule,
    Dlg::kMailLimitRule,  Dlg::kCarbonCopy,
    Dlg::kExtraDaysLabel, Dlg::kSet,
    Dlg::kDelete,         Dlg::kScan,
    Dlg::kRenumber,       Dlg::kDefaults,
    Dlg::kMultiple,       Dlg::kSave,
    Dlg::kCancel,         Dlg::kHelp,
};
const platform::ui::TemplateRegistration kRegistration{&CAreaCfgDlg::Template, kTranslated};

struct ColumnSpec
{
    const char* english;
    const char* russian;
    int width;
};
constexpr ColumnSpec kColumns[kAreaColumns] = {
    {"Area", "Область", 200}, {"Description", "Описание", 200},
    {"AKA", "AKA", 100},      {"Uplink", "Аплинк", 80},
    {"Group", "Группа", 80},  {">C", ">C", 50},
    {">R", ">R", 50},         {"Max", "Макс", 50},
    {"C", "C", 25},           {"R", "R", 25},
    {"M", "M", 25},           {"CC", "CC", 25},
    {"+D", "+D", 40},         {"Number", "Номер", 70},
};

constexpr std::size_t kMaxAka = 20;
constexpr std::size_t kMaxTag = 100;
constexpr std::size_t kMaxDescription = 128;
constexpr std::size_t kMaxGroup = 10;
constexpr std::size_t kMaxExtraDays = 5;
constexpr std::size_t kMaxNumber = 8;
constexpr std::size_t kMaxUplink = 30;
constexpr int kNoticeMs = 400;
constexpr int kFixedAreas = 2;  // NETMAIL and LOCALMAIL stand first and stay

struct OpenState
{
    std::atomic<CAreaCfgDlg*> dialog{nullptr};
    std::mutex lock;
    std::function<bool()> jobs_running;
};

OpenState& Open()
{
    static OpenState state;
    return state;
}

// Publishes the dialog (or none) and opens or closes the area setup for the jobs that wait for it. The dialog
// changes only on the user-interface thread.
void PublishDialog(CAreaCfgDlg* expected, CAreaCfgDlg* dialog)
{
    if (expected && Open().dialog != expected)
        return;
    Open().dialog = dialog;
    SetAreaSetupOpen(dialog != nullptr);
}

bool JobsRunning()
{
    std::lock_guard lock(Open().lock);
    return Open().jobs_running && Open().jobs_running();
}

int TextInt(const std::string& text)
{
    return std::atoi(text.c_str());
}

std::string Cut(std::string text, std::size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

}  // namespace

CAreaCfgDlg* OpenAreaDialog()
{
    return Open().dialog;
}

bool AreaDialogOpen()
{
    return Open().dialog != nullptr;
}

void SetAreaJobsRunningTest(std::function<bool()> test)
{
    std::lock_guard lock(Open().lock);
    Open().jobs_running = std::move(test);
}

CAreaCfgDlg::CAreaCfgDlg() : Dialog(Template())
{
    using platform::ui::Notify;
    // Entry 0 is the client area; the list grows with the window, everything below it moves down.
    m_layout.push_back(ControlLayout{});
    for (const auto& control : Template().controls) {
        ControlLayout entry;
        entry.id = control.id;
        if (control.id == kList) {
            entry.right_edge = kFollowWidth;
            entry.bottom_edge = kFollowHeight;
        } else {
            entry.top_edge = kFollowHeight;
            entry.bottom_edge = kFollowHeight;
        }
        m_layout.push_back(entry);
    }
    On(kList, Notify::SelChange, [this] { FillForm(SelectedRow()); });
    On(kSet, Notify::Clicked, [this] { OnSet(); });
    On(kDelete, Notify::Clicked, [this] { OnDelete(); });
    On(kScan, Notify::Clicked, [this] { OnScan(); });
    On(kRenumber, Notify::Clicked, [this] { OnRenumber(); });
    On(kDefaults, Notify::Clicked, [this] { OnDefaults(); });
    On(kMultiple, Notify::Clicked, [this] { OnMultiple(); });
    WireHelp(*this, kHelp, kHelpContext);
}

CAreaCfgDlg::~CAreaCfgDlg()
{
    PublishDialog(this, nullptr);
}

bool CAreaCfgDlg::OnInitDialog()
{
    RestoreDialogLayout(Key(), *this, m_layout);
    TranslateDialog(*this, Key(), kTranslated);
    platform::ui::ListView list(*this, kList);
    list.SetExtendedStyle(true, false);
    for (int c = 0; c < kAreaColumns; ++c)
        list.InsertColumn(c, LangText2(kColumns[c].english, kColumns[c].russian), kColumns[c].width);
    PublishDialog(nullptr, this);

    platform::ui::Edit(*this, kAka).LimitText(kMaxAka);
    platform::ui::Edit(*this, kTag).LimitText(kMaxTag);
    platform::ui::Edit(*this, kDescription).LimitText(kMaxDescription);
    platform::ui::Edit(*this, kGroup).LimitText(kMaxGroup);
    platform::ui::Edit(*this, kExtraDays).LimitText(kMaxExtraDays);
    platform::ui::Edit(*this, kNumber).LimitText(kMaxNumber);

    (void)DbLoadAreas(true);
    int count = 0;
    (void)DbGetAreaCount(count);
    m_rows.clear();
    m_keys.clear();
    for (int i = 0; i < count; ++i) {
        AreaRecord record;
        if (DbGetAreaByIndex(i, record) != AREADB_OK)
            continue;
        m_rows.push_back(AreaRowFromRecord(record));
        m_keys.push_back(record.base_name.Get());
    }

    platform::ui::ComboBox uplinks(*this, kUplink);
    std::string line;
    for (int n = 0; GetBossLine(n, line); ++n)
        uplinks.AddString(BossLineField(line, kBossAddress));
    uplinks.SetCurSel(0);

    ShowRows(0);
    FillForm(0);
    return true;
}

void CAreaCfgDlg::ShowRows(int select)
{
    platform::ui::ListView list(*this, kList);
    list.DeleteAllItems();
    for (const AreaRow& row : m_rows) {
        const auto cells = AreaRowCells(row);
        const int at = list.InsertItem(-1, cells[0]);
        for (int c = 1; c < kAreaColumns; ++c)
            list.SetItemText(at, c, cells[static_cast<std::size_t>(c)]);
    }
    if (select >= 0 && select < static_cast<int>(m_rows.size())) {
        list.SetSelected(select, true);
        list.SetFocused(select);
        list.EnsureVisible(select);
    }
}

int CAreaCfgDlg::SelectedRow() const
{
    const int row = platform::ui::ListView(const_cast<CAreaCfgDlg&>(*this), kList).NextSelected();
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CAreaCfgDlg::FillForm(int index)
{
    if (index < 0 || index >= static_cast<int>(m_rows.size()))
        return;
    const AreaRow& row = m_rows[static_cast<std::size_t>(index)];
    SetText(kTag, row.tag);
    SetText(kDescription, row.description);
    SetText(kAka, row.aka);
    SetText(kUplink, row.uplink);
    SetText(kGroup, row.group);
    SetInt(kCreationDays, row.creation_age_days);
    SetInt(kReceptionDays, row.reception_age_days);
    SetInt(kMailLimit, row.mail_limit);
    SetCheck(kCreationRule, row.creation_rule);
    SetCheck(kReceptionRule, row.reception_rule);
    SetCheck(kMailLimitRule, row.mail_limit_rule);
    SetCheck(kCarbonCopy, row.carbon_copy);
    SetInt(kExtraDays, row.extra_days_unread);
    SetText(kNumber, row.number);
}

AreaRow CAreaCfgDlg::FormRow() const
{
    AreaRow row;
    row.tag = Cut(Text(kTag), kMaxTag);
    row.description = Cut(Text(kDescription), kMaxDescription);
    row.aka = Cut(Text(kAka), kMaxAka);
    row.uplink = Cut(Text(kUplink), kMaxUplink);
    row.group = Cut(Text(kGroup), kMaxGroup);
    row.creation_age_days = TextInt(Text(kCreationDays));
    row.reception_age_days = TextInt(Text(kReceptionDays));
    row.mail_limit = TextInt(Text(kMailLimit));
    row.creation_rule = GetCheck(kCreationRule) ? 1 : 0;
    row.reception_rule = GetCheck(kReceptionRule) ? 1 : 0;
    row.mail_limit_rule = GetCheck(kMailLimitRule) ? 1 : 0;
    row.carbon_copy = GetCheck(kCarbonCopy) ? 1 : 0;
    row.extra_days_unread = TextInt(Cut(Text(kExtraDays), kMaxExtraDays));
    return row;
}

void CAreaCfgDlg::OnSet()
{
    if (JobsRunning()) {
        (void)ShowMessage("E_PMNCWTR");
        return;
    }
    AreaRow row = FormRow();
    if (row.tag.empty()) {
        (void)ShowMessage("E_INVALIDECHO");
        return;
    }
    int at = FindRowByTag(m_rows, row.tag);
    if (at < 0) {
        // A new area: it joins the list at OK, where it gets its file base name.
        m_rows.push_back(row);
        m_keys.emplace_back();
        at = static_cast<int>(m_rows.size()) - 1;
    } else {
        row.number = m_rows[static_cast<std::size_t>(at)].number;
        m_rows[static_cast<std::size_t>(at)] = row;
    }
    ShowRows(at);
    FillForm(at);
    SetFocus(kList);
}

void CAreaCfgDlg::OnDelete()
{
    const int at = SelectedRow();
    if (at < 0)
        return;
    if (at < kFixedAreas) {
        (void)ShowMessage("E_CDALON");
        return;
    }
    AreaRow& row = m_rows[static_cast<std::size_t>(at)];
    if (IsDeletedRow(row)) {
        row.tag.erase(0, 1);
        ShowRows(at);
        FillForm(at);
        ShowNotice2("Area restored", "Область восстановлена", kNoticeMs);
        return;
    }
    if (row.tag.starts_with(kAutoSavePrefix)) {
        const std::string name = row.tag.substr(kAutoSavePrefix.size());
        if (ShowMessage("DN_DELAUTO", name) != platform::ui::kIdYes)
            return;
    }
    // The area and its files go at the next start, when the list is loaded.
    row.tag.insert(0, 1, '#');
    ShowRows(at);
    FillForm(at);
}

void CAreaCfgDlg::OnScan()
{
    const std::string tag = Text(kTag);
    if (tag.empty())
        return;
    std::string description;
    if (FindEchoDescription(tag, description)) {
        SetText(kDescription, platform::win::OemToAnsi(description));
        OnSet();
        return;
    }
    ShowNotice2("Not found", "Не найдено", kNoticeMs);
    platform::ui::MessageBeep();
}

bool CAreaCfgDlg::BaseNameInUse(const std::string& name, int except_row) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (static_cast<int>(i) != except_row && platform::win::EqualsNoCaseAnsi(m_rows[i].number, name))
            return true;
    // Areas the jobs created while the dialog is open, and files left by areas that are gone.
    int count = 0;
    (void)DbGetAreaCount(count);
    for (int i = 0; i < count; ++i) {
        AreaRecord record;
        if (DbGetAreaByIndex(i, record) == AREADB_OK && platform::win::EqualsNoCaseAnsi(record.base_name.Get(), name))
            return true;
    }
    const std::string folder = MsgBasePath();
    return platform::win::PathExists(MakePath(folder, name + ".hdr")) ||
           platform::win::PathExists(MakePath(folder, name + ".mes"));
}

void CAreaCfgDlg::OnRenumber()
{
    const int at = SelectedRow();
    if (at < 0)
        return;
    AreaRow& row = m_rows[static_cast<std::size_t>(at)];
    const std::string name = FormatBaseNumber(Text(kNumber));
    if (name.empty()) {
        // Not a file number: the edit is undone for the user to try again.
        SetText(kNumber, row.number);
        SetFocus(kNumber);
        return;
    }
    if (platform::win::EqualsNoCaseAnsi(name, row.number)) {
        SetText(kNumber, row.number);
        return;
    }
    const std::string own = at < static_cast<int>(m_keys.size()) ? m_keys[static_cast<std::size_t>(at)] : "";
    if (!platform::win::EqualsNoCaseAnsi(name, own) && BaseNameInUse(name, at)) {
        SetText(kNumber, row.number);
        (void)ShowMessage("E_AREAEXISTS");
        SetFocus(kNumber);
        return;
    }
    row.number = name;
    ShowRows(at);
    FillForm(at);
}

void CAreaCfgDlg::OnDefaults()
{
    CAreaDefaultsDlg defaults;
    (void)defaults.DoModal();
}

void CAreaCfgDlg::OnMultiple()
{
    CAreaMultipleDlg multiple(*this);
    (void)multiple.DoModal();
}

void CAreaCfgDlg::OnOK()
{
    std::vector<AreaEdit> edits;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const AreaRow& row = m_rows[i];
        const std::string& key = m_keys[i];
        if (key.empty() && IsDeletedRow(row))
            continue;  // added and deleted again before it ever reached the list
        edits.push_back(AreaEdit{key, [row](AreaRecord& r) {
                                     ApplyAreaRow(row, r);
                                     r.base_name.Set(row.number);
                                 }});
    }
    (void)DbApplyAreaEdits(edits);
    Close(platform::ui::kIdOk);
}

void CAreaCfgDlg::OnCancel()
{
    // Nothing of the dialog reached the list; what other jobs did meanwhile stays.
    Close(platform::ui::kIdCancel);
}

void CAreaCfgDlg::Close(int result)
{
    PublishDialog(nullptr, nullptr);
    SaveDialogPos(Key(), this);
    EndDialog(result);
}

void CAreaCfgDlg::OnSize(int, int)
{
    ResizeDialogLayout(*this, m_layout);
}

void CAreaCfgDlg::OnPaint(platform::ui::Painter& painter)
{
    DrawSizeGrip(*this, painter);
}

}  // namespace core
