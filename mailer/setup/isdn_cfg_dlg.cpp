#include "mailer/setup/isdn_cfg_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lines/line_lists.h"
#include "core/lines/modem_settings.h"
#include "core/text/text_trim.h"
#include "mailer/session/isdn_detection.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CIsdnCfgDlg;

constexpr int kTranslated[] = {D::kStringLabel, D::kAdd,  D::kDelete, D::kDetection, D::kSecondModem,
                               D::kMsnLabel,    D::kSave, D::kCancel, D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CIsdnCfgDlg::Template, kTranslated};

core::CConfigList LoadedMsnList()
{
    core::CConfigList list;
    (void)list.LoadList(core::kIsdnAcceptFile, 0);
    return list;
}

}  // namespace

CIsdnCfgDlg::CIsdnCfgDlg() : Dialog(Template())
{
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CIsdnCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    Load();
    FillList();
    SetCheck(kDetection, m_strings.INT2 ? 1 : 0);
    SetCheck(kSecondModem, m_strings.INT1 ? 1 : 0);
    SetText(kMsn, core::IsdnAcceptListCopy().GetAt(0));
    return true;
}

void CIsdnCfgDlg::Load()
{
    m_strings = core::CConfigList();
    (void)m_strings.LoadList(kIsdnListFile, 0);
}

void CIsdnCfgDlg::FillList()
{
    ui::ListBox list(*this, kStrings);
    list.ResetContent();
    for (const std::string& line : m_strings)
        list.AddString(line);
}

void CIsdnCfgDlg::OnAdd()
{
    const std::string text = core::Trimmed(Text(kString));
    if (text.empty()) {
        (void)core::ShowMessage("E_EMPTSANA");
        return;
    }
    m_strings.AddTail(text);
    FillList();
    SetText(kString, "");
    SetFocus(kString);
}

void CIsdnCfgDlg::OnDelete()
{
    const int index = ui::ListBox(*this, kStrings).CurSel();
    if (index < 0 || index >= m_strings.GetCount())
        return;
    m_strings.RemoveItem(index);
    FillList();
}

void CIsdnCfgDlg::OnOK()
{
    core::CConfigList msn = core::IsdnAcceptListCopy();
    msn.RemoveAll();
    msn.AddTail(core::Trimmed(Text(kMsn)));
    (void)msn.SaveList(core::kIsdnAcceptFile, 0);
    core::SetIsdnAcceptList(msn);
    m_strings.INT2 = GetCheck(kDetection) ? 1 : 0;
    m_strings.INT1 = GetCheck(kSecondModem) ? 1 : 0;
    (void)m_strings.SaveList(kIsdnListFile, 0);
    if (m_strings.INT1 && !platform::win::IsFile(core::ModemConfigPath(1)))
        (void)core::ShowMessage("W_NSMCY");
    EndDialog(kSave);
}

void CIsdnCfgDlg::OnCancel()
{
    Load();
    core::SetIsdnAcceptList(LoadedMsnList());
    EndDialog(kCancel);
}

}  // namespace mailer
