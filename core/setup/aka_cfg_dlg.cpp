#include "core/setup/aka_cfg_dlg.h"

#include <string>

#include "core/address/address_resolution.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace core {
namespace {

constexpr int kTranslated[] = {CAkaCfgDlg::kListLabel, CAkaCfgDlg::kAddressLabel, CAkaCfgDlg::kAdd, CAkaCfgDlg::kDelete,
                               CAkaCfgDlg::kSave,      CAkaCfgDlg::kCancel,       CAkaCfgDlg::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CAkaCfgDlg::Template, kTranslated};

}  // namespace

CAkaCfgDlg::CAkaCfgDlg() : Dialog(Template())
{
    On(kAdd, platform::ui::Notify::Clicked, [this] { OnAdd(); });
    On(kDelete, platform::ui::Notify::Clicked, [this] { OnDelete(); });
    WireHelp(*this, kHelp, kHelpContext);
}

bool CAkaCfgDlg::OnInitDialog()
{
    TranslateDialog(*this, Key(), kTranslated);
    m_akas = OwnAkaListCopy();
    ShowList();
    return true;
}

void CAkaCfgDlg::ShowList()
{
    platform::ui::ListBox list(*this, kList);
    list.ResetContent();
    for (const std::string& aka : m_akas)
        list.AddString(aka);
}

void CAkaCfgDlg::OnAdd()
{
    const std::string address = Text(kAddress);
    if (!CheckAddressText(address))
        return;
    m_akas.AddTail(address);
    ShowList();
    SetText(kAddress, "");
    SetFocus(kAddress);
}

void CAkaCfgDlg::OnDelete()
{
    const int sel = platform::ui::ListBox(*this, kList).CurSel();
    if (sel < 0 || sel >= m_akas.GetCount())
        return;
    m_akas.RemoveItem(sel);
    ShowList();
}

void CAkaCfgDlg::OnOK()
{
    std::string joined;
    m_akas.Join(joined, ',');
    ProfileWriteString(ProfileSection::Common, "Akas", joined, false);
    SetOwnAkaList(m_akas);
    EndDialog(platform::ui::kIdOk);
}

void CAkaCfgDlg::OnCancel()
{
    // The run's list comes back from the profile as it was saved last.
    CConfigList saved;
    const std::string akas = ProfileGetString(ProfileSection::Common, "Akas", "");
    if (!akas.empty())
        saved.SplitByChar(akas, ',', false);
    SetOwnAkaList(saved);
    EndDialog(platform::ui::kIdCancel);
}

}  // namespace core
