#include "reader/prefs/kludges_cfg_dlg.h"

#include <string>

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/mail/kludge_lists.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_trim.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CKludgesCfgDlg;
using core::ProfileSection;

constexpr int kTranslated[] = {D::kSave,         D::kCancel,   D::kHelp,        D::kExtraLabel,
                               D::kHiddenLabel,  D::kAddExtra, D::kDeleteExtra, D::kAddHidden,
                               D::kDeleteHidden, D::kHideAll,  D::kHideSelected};
const ui::TemplateRegistration kRegistration{&CKludgesCfgDlg::Template, kTranslated};

std::string Joined(const core::CConfigList& names)
{
    std::string out;
    names.Join(out, ';');
    return out;
}

}  // namespace

bool AddKludgeName(core::CConfigList& list, std::string_view name)
{
    const std::string trimmed = core::Trimmed(name);
    if (trimmed.empty())
        return false;
    for (const std::string& entry : list)
        if (platform::win::EqualsNoCaseAnsi(entry, trimmed))
            return false;
    list.AddTail(trimmed);
    return true;
}

CKludgesCfgDlg::CKludgesCfgDlg() : Dialog(Template())
{
    On(kAddExtra, ui::Notify::Clicked, [this] { OnAdd(m_extra, kExtraName, kExtraList); });
    On(kDeleteExtra, ui::Notify::Clicked, [this] { OnDelete(m_extra, kExtraList); });
    On(kAddHidden, ui::Notify::Clicked, [this] { OnAdd(m_hidden, kHiddenName, kHiddenList); });
    On(kDeleteHidden, ui::Notify::Clicked, [this] { OnDelete(m_hidden, kHiddenList); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CKludgesCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    m_extra.RemoveAll();
    const std::string extra = core::ProfileGetString(ProfileSection::Editor, "ExtraKludges", "");
    if (!extra.empty())
        m_extra.SplitByChar(extra, ';', false);
    core::LoadHiddenKludges(m_hidden, false);
    Show(kExtraList, m_extra);
    Show(kHiddenList, m_hidden);
    const bool selected = core::ProfileGetInt(ProfileSection::Editor, "HiddenMode", 0) != 0;
    SetCheck(kHideAll, selected ? 0 : 1);
    SetCheck(kHideSelected, selected ? 1 : 0);
    return true;
}

void CKludgesCfgDlg::Show(int list_id, const core::CConfigList& names)
{
    ui::ListBox list(*this, list_id);
    list.ResetContent();
    for (const std::string& name : names)
        list.AddString(name);
}

void CKludgesCfgDlg::OnAdd(core::CConfigList& names, int edit_id, int list_id)
{
    if (AddKludgeName(names, Text(edit_id)))
        Show(list_id, names);
}

void CKludgesCfgDlg::OnDelete(core::CConfigList& names, int list_id)
{
    const int n = ui::ListBox(*this, list_id).CurSel();
    if (n < 0 || n >= names.GetCount())
        return;
    names.RemoveItem(n);
    Show(list_id, names);
}

void CKludgesCfgDlg::OnOK()
{
    core::SetExtraKludges(m_extra);
    core::ProfileWriteString(ProfileSection::Editor, "ExtraKludges", Joined(m_extra), false);
    core::SetHiddenKludges(m_hidden);
    core::ProfileWriteString(ProfileSection::Editor, "HiddenKludges", Joined(m_hidden), false);
    core::ProfileWriteInt(ProfileSection::Editor, "HiddenMode", GetCheck(kHideSelected) != 0 ? 1 : 0, false);
    EndDialog(ui::kIdOk);
}

}  // namespace reader
