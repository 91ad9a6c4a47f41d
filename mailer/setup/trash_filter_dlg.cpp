#include "mailer/setup/trash_filter_dlg.h"

#include "core/catalog/show_message.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CTrashFilterDlg;

constexpr int kTranslated[] = {D::kTextLabel, D::kAreasLabel, D::kFrom, D::kTo,     D::kSubject,
                               D::kAdd,       D::kDelete,     D::kSave, D::kCancel, D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CTrashFilterDlg::Template, kTranslated};

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

}  // namespace

TrashRuleResult MakeTrashRuleLine(std::string_view text, int flags, std::string_view areas, std::string& line)
{
    line.clear();
    if (text.size() <= 1)
        return TrashRuleResult::TooShort;
    if ((flags & (kTrashFrom | kTrashTo | kTrashSubject)) == 0)
        return TrashRuleResult::NoPart;
    std::string names;
    if (flags & kTrashFrom)
        names += core::LangText2("FROM ", "ОТ ");
    if (flags & kTrashTo)
        names += core::LangText2("TO ", "КОМУ ");
    if (flags & kTrashSubject)
        names += core::LangText2("SUBJECT ", "ТЕМА ");
    line.append(text).append("\t").append(names).append("\t").append(std::to_string(flags)).append("\t").append(areas);
    return TrashRuleResult::Made;
}

CTrashFilterDlg::CTrashFilterDlg() : Dialog(Template())
{
    On(kRules, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CTrashFilterDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kRules).SetTabStops({100, 300});
    m_rules.RemoveAll();
    (void)m_rules.LoadList(kTrashFilterFile, 0);
    FillList(-1);
    return true;
}

void CTrashFilterDlg::OnOK()
{
    (void)m_rules.SaveList(kTrashFilterFile, 0);
    EndDialog(kSave);
}

void CTrashFilterDlg::FillList(int select)
{
    ui::ListBox list(*this, kRules);
    list.ResetContent();
    for (int i = 0; i < m_rules.GetCount(); ++i)
        list.AddString(m_rules.GetAt(i));
    list.SetCurSel(select < list.Count() ? select : -1);
}

void CTrashFilterDlg::OnSelect()
{
    const int index = ui::ListBox(*this, kRules).CurSel();
    if (index < 0 || index >= m_rules.GetCount())
        return;
    const std::string& line = m_rules.GetAt(index);
    SetText(kText, Field(line, 0));
    SetText(kAreas, Field(line, 3));
    const int flags = core::GetFieldInt(line, 2);
    SetCheck(kFrom, (flags & kTrashFrom) ? 1 : 0);
    SetCheck(kTo, (flags & kTrashTo) ? 1 : 0);
    SetCheck(kSubject, (flags & kTrashSubject) ? 1 : 0);
}

void CTrashFilterDlg::OnAdd()
{
    int flags = 0;
    if (GetCheck(kFrom))
        flags |= kTrashFrom;
    if (GetCheck(kTo))
        flags |= kTrashTo;
    if (GetCheck(kSubject))
        flags |= kTrashSubject;
    std::string line;
    switch (MakeTrashRuleLine(Text(kText), flags, Text(kAreas), line)) {
    case TrashRuleResult::TooShort: return;
    case TrashRuleResult::NoPart: (void)core::ShowMessage("E_ATLOGBMBS"); return;
    case TrashRuleResult::Made: break;
    }
    m_rules.AddTail(line);
    FillList(m_rules.GetCount() - 1);
}

void CTrashFilterDlg::OnDelete()
{
    const int index = ui::ListBox(*this, kRules).CurSel();
    if (index < 0 || index >= m_rules.GetCount())
        return;
    m_rules.RemoveItem(index);
    FillList(-1);
}

}  // namespace mailer
