#include "mailer/setup/income_times_dlg.h"

#include <cstdlib>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lines/line_lists.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CIncomeTimesDlg;

constexpr int kTranslated[] = {
    D::kFromLabel,
    D::kToLabel,
    D::kDevicesFrame,
    D::kModem1,
    D::kModem2,
    D::kIsdn,
    D::kCallsFrame,
    D::kMailbox,
    D::kEmsi,
    D::kFax,
    D::kVoice,
    D::kDaysFrame,
    D::kMonday,
    D::kMonday + 1,
    D::kMonday + 2,
    D::kMonday + 3,
    D::kMonday + 4,
    D::kMonday + 5,
    D::kSunday,
    D::kDisableAll,
    D::kSplitterFrame,
    D::kSplitterUseLabel,
    D::kSplitterModem1,
    D::kSplitterModem2,
    D::kSplitterIntervalLabel,
    D::kSplitterToLabel,
    D::kSplitterSecondsLabel,
    D::kAdd,
    D::kSet,
    D::kDelete,
    D::kSave,
    D::kCancel,
    D::kHelp,
};
const platform::ui::TemplateRegistration kRegistration{&CIncomeTimesDlg::Template, kTranslated};

constexpr int kSplitterModem1Bit = 1;
constexpr int kSplitterModem2Bit = 2;

core::CConfigList LoadedTimes()
{
    core::CConfigList list;
    (void)list.LoadList(core::kIncomingTimesFile, 0);
    return list;
}

// "%d" of a text: its leading number, 0 when it has none.
int LeadingNumber(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

CIncomeTimesDlg::CIncomeTimesDlg() : Dialog(Template())
{
    On(kEntries, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CIncomeTimesDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kEntries).SetTabStops({50, 300});
    m_times = core::IncomingTimesListCopy();
    SetCheck(kDisableAll, m_times.INT1 ? 1 : 0);
    SetCheck(kSplitterModem1, (m_times.INT3 & kSplitterModem1Bit) ? 1 : 0);
    SetCheck(kSplitterModem2, (m_times.INT3 & kSplitterModem2Bit) ? 1 : 0);
    SetText(kSplitterLower, std::to_string(m_times.INT4));
    SetText(kSplitterUpper, std::to_string(m_times.INT5));
    FillList(-1);
    return true;
}

void CIncomeTimesDlg::FillList(int select)
{
    ui::ListBox list(*this, kEntries);
    list.ResetContent();
    for (const std::string& line : m_times)
        list.AddString(line);
    list.SetCurSel(select < list.Count() ? select : -1);
}

void CIncomeTimesDlg::OnSelect()
{
    const int index = ui::ListBox(*this, kEntries).CurSel();
    if (index < 0 || index >= m_times.GetCount())
        return;
    const core::IncomingEntry e = core::ParseIncomingLine(m_times.GetAt(index));
    SetText(kFrom, e.from);
    SetText(kTo, e.to);
    SetCheck(kModem1, e.modem1);
    SetCheck(kModem2, e.modem2);
    SetCheck(kIsdn, e.isdn);
    SetCheck(kMailbox, e.mailbox);
    SetCheck(kEmsi, e.emsi);
    for (std::size_t d = 0; d < e.days.size(); ++d)
        SetCheck(kMonday + static_cast<int>(d), e.days[d]);
    SetCheck(kFax, e.fax);
    SetCheck(kVoice, e.voice);
}

bool CIncomeTimesDlg::BuildLine(std::string& line)
{
    core::IncomingEntry e;
    e.from = Text(kFrom);
    e.to = Text(kTo);
    e.modem1 = GetCheck(kModem1) != 0;
    e.modem2 = GetCheck(kModem2) != 0;
    e.isdn = GetCheck(kIsdn) != 0;
    e.mailbox = GetCheck(kMailbox) != 0;
    e.emsi = GetCheck(kEmsi) != 0;
    for (std::size_t d = 0; d < e.days.size(); ++d)
        e.days[d] = GetCheck(kMonday + static_cast<int>(d)) != 0;
    e.fax = GetCheck(kFax) != 0;
    e.voice = GetCheck(kVoice) != 0;
    if (const char* refused = core::MakeIncomingLine(e, line)) {
        (void)core::ShowMessage(refused);
        return false;
    }
    return true;
}

void CIncomeTimesDlg::OnAdd()
{
    std::string line;
    if (!BuildLine(line))
        return;
    m_times.AddTail(line);
    FillList(m_times.GetCount() - 1);
}

void CIncomeTimesDlg::OnSet()
{
    const int index = ui::ListBox(*this, kEntries).CurSel();
    if (index < 0 || index >= m_times.GetCount())
        return;
    std::string line;
    if (!BuildLine(line))
        return;
    m_times.SetItem(index, line);
    FillList(index);
}

void CIncomeTimesDlg::OnDelete()
{
    const int index = ui::ListBox(*this, kEntries).CurSel();
    if (index < 0 || index >= m_times.GetCount())
        return;
    m_times.RemoveItem(index);
    FillList(index < m_times.GetCount() ? index : 0);
    OnSelect();
}

void CIncomeTimesDlg::OnOK()
{
    const int devices =
        (GetCheck(kSplitterModem1) ? kSplitterModem1Bit : 0) | (GetCheck(kSplitterModem2) ? kSplitterModem2Bit : 0);
    const int lower = LeadingNumber(Text(kSplitterLower));
    const int upper = LeadingNumber(Text(kSplitterUpper));
    if (const char* refused = core::CheckLineSplitter(devices, lower, upper)) {
        (void)core::ShowMessage(refused);
        return;
    }
    m_times.INT1 = GetCheck(kDisableAll) ? 1 : 0;
    m_times.INT3 = devices;
    m_times.INT4 = lower;
    m_times.INT5 = upper;
    (void)m_times.SaveList(core::kIncomingTimesFile, 0);
    core::SetIncomingTimesList(m_times);
    core::NoteIncomingTimesChanged();
    EndDialog(kSave);
}

void CIncomeTimesDlg::OnCancel()
{
    core::SetIncomingTimesList(LoadedTimes());
    EndDialog(kCancel);
}

}  // namespace mailer
