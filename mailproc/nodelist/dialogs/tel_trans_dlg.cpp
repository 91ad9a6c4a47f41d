#include "mailproc/nodelist/dialogs/tel_trans_dlg.h"

#include "core/catalog/show_message.h"
#include "core/config/config_list_ui.h"
#include "core/config/program_lists.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "mailproc/nodelist/dialogs/nodelist_setup_rules.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailproc {

namespace {

namespace ui = platform::ui;
using D = CTelTransDlg;

const int kTranslated[] = {D::kPrefixLabel, D::kReplacementLabel, D::kAdd, D::kDelete, D::kSave, D::kCancel};
const platform::ui::TemplateRegistration kRegistration{&CTelTransDlg::Template, kTranslated};

constexpr const char* kListFile = "teltrans.cfg";

}  // namespace

CTelTransDlg::CTelTransDlg(ui::Dialog* parent) : Dialog(Template(), parent)
{
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
}

bool CTelTransDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kList).SetTabStops({100});
    core::PhoneTranslationList().SortByColumn(0, false);
    FillList();
    return true;
}

void CTelTransDlg::FillList()
{
    ui::ListBox list(*this, kList);
    core::FillListBox(core::PhoneTranslationList(), list);
}

void CTelTransDlg::OnAdd()
{
    const std::optional<std::string> line = TelTransLine(Text(kPrefix), Text(kReplacement));
    if (!line) {
        ui::MessageBeep();
        return;
    }
    core::PhoneTranslationList().AddTail(*line);
    FillList();
}

void CTelTransDlg::OnDelete()
{
    const int selected = ui::ListBox(*this, kList).CurSel();
    if (selected < 0 || selected >= core::PhoneTranslationList().GetCount())
        return;
    core::PhoneTranslationList().RemoveItem(selected);
    FillList();
}

void CTelTransDlg::OnOK()
{
    if (!core::PhoneTranslationList().SaveList(kListFile, 0)) {
        (void)core::ShowMessage("E_FILERROR");
        return;
    }
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdOk);
}

void CTelTransDlg::OnCancel()
{
    (void)core::PhoneTranslationList().LoadList(kListFile, 0);
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdCancel);
}

}  // namespace mailproc
