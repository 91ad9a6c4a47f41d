#include "reader/editor/typing_replacements_dlg.h"

#include <string>

#include "core/catalog/show_message.h"
#include "core/config/program_lists.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/text/text_trim.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CTypingReplacementsDlg;

constexpr int kTranslated[] = {D::kAdd,        D::kDelete,    D::kSet,        D::kHelp, D::kListLabel,
                               D::kShortLabel, D::kLongLabel, D::kEntryFrame, D::kSave, D::kCancel};
const ui::TemplateRegistration kRegistration{&CTypingReplacementsDlg::Template, kTranslated};

constexpr int kTabStop = 100;
constexpr int kExtent = 1000;

}  // namespace

CTypingReplacementsDlg::CTypingReplacementsDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CTypingReplacementsDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kList);
    list.SetTabStops({kTabStop});
    list.SetHorizontalExtent(kExtent);
    ShowList();
    return true;
}

void CTypingReplacementsDlg::ShowList()
{
    ui::ListBox list(*this, kList);
    const int selected = list.CurSel();
    list.ResetContent();
    for (const std::string& item : core::TypingReplacementList())
        list.AddString(item);
    if (selected >= 0 && selected < list.Count())
        list.SetCurSel(selected);
}

void CTypingReplacementsDlg::OnSelect()
{
    const int n = ui::ListBox(*this, kList).CurSel();
    const core::CConfigList& items = core::TypingReplacementList();
    if (n < 0 || n >= items.GetCount())
        return;
    SetText(kShort, items.GetItemField(n, 0));
    std::string long_form = items.GetItemField(n, 1);
    SetText(kLong, core::UnescapeCrLf(long_form));
}

bool CTypingReplacementsDlg::Item(std::string& item) const
{
    const std::string short_form = Text(kShort);
    std::string long_form = Text(kLong);
    if (short_form.empty() || long_form.empty()) {
        ui::MessageBeep();
        return false;
    }
    item = short_form + "\t" + core::EscapeCrLf(long_form);
    return true;
}

void CTypingReplacementsDlg::OnAdd()
{
    if (Text(kLong).size() > kMaxReplacement) {
        core::ShowMessage("E_MTRPSO");
        return;
    }
    std::string item;
    if (!Item(item))
        return;
    core::TypingReplacementList().AddTail(item);
    ShowList();
}

void CTypingReplacementsDlg::OnSet()
{
    const int n = ui::ListBox(*this, kList).CurSel();
    std::string item;
    if (n < 0 || n >= core::TypingReplacementList().GetCount() || !Item(item))
        return;
    core::TypingReplacementList().SetItem(n, item);
    ShowList();
    ui::ListBox(*this, kList).SetCurSel(n);
}

void CTypingReplacementsDlg::OnDelete()
{
    const int n = ui::ListBox(*this, kList).CurSel();
    if (n < 0 || n >= core::TypingReplacementList().GetCount())
        return;
    core::TypingReplacementList().RemoveItem(n);
    ShowList();
}

void CTypingReplacementsDlg::OnOK()
{
    core::TypingReplacementList().SaveTextList(kTypingReplacementsFile, 0, '\t');
    EndDialog(ui::kIdOk);
}

void CTypingReplacementsDlg::OnCancel()
{
    // The run's list as the file holds it, without the changes made here.
    (void)core::TypingReplacementList().LoadTextList(kTypingReplacementsFile, 0, '\t');
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
