#include "reader/prefs/char_conversion_dlg.h"

#include <string>

#include "core/catalog/show_message.h"
#include "core/config/program_lists.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CCharConvDlg;

constexpr int kTranslated[] = {D::kSave,      D::kCancel,         D::kHelp,
                               D::kAdd,       D::kDelete,         D::kDefaultOn,
                               D::kListLabel, D::kCharacterLabel, D::kReplacementLabel};
const ui::TemplateRegistration kRegistration{&CCharConvDlg::Template, kTranslated};

constexpr int kTabStop = 40;

}  // namespace

CCharConvDlg::CCharConvDlg() : Dialog(Template())
{
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CCharConvDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kList).SetTabStops({kTabStop});
    ShowList();
    SetCheck(kDefaultOn, core::ProfileGetInt(core::ProfileSection::Common, "CharConversion", 0) != 0 ? 1 : 0);
    return true;
}

void CCharConvDlg::ShowList()
{
    ui::ListBox list(*this, kList);
    list.ResetContent();
    for (const std::string& item : core::CharConversionList())
        list.AddString(item);
}

void CCharConvDlg::OnAdd()
{
    const std::string character = Text(kCharacter);
    const std::string replacement = Text(kReplacement);
    if (character.size() > 1) {
        core::ShowMessage("E_PIOCO");
        return;
    }
    if (replacement.size() > kMaxReplacement) {
        core::ShowMessage("E_PINOMTENC");
        return;
    }
    if (character.empty() || replacement.empty()) {
        ui::MessageBeep();
        return;
    }
    core::CharConversionList().AddTail(character + "\t" + replacement);
    ShowList();
}

void CCharConvDlg::OnDelete()
{
    const int n = ui::ListBox(*this, kList).CurSel();
    if (n < 0 || n >= core::CharConversionList().GetCount())
        return;
    core::CharConversionList().RemoveItem(n);
    ShowList();
}

void CCharConvDlg::OnOK()
{
    core::ProfileWriteInt(core::ProfileSection::Common, "CharConversion", GetCheck(kDefaultOn) != 0 ? 1 : 0, false);
    core::CharConversionList().SaveTextList(core::kCharConversionFile, 0, '\t');
    EndDialog(ui::kIdOk);
}

void CCharConvDlg::OnCancel()
{
    core::CharConversionList().RemoveAll();
    (void)core::CharConversionList().LoadTextList(core::kCharConversionFile, 0, '\t');
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
