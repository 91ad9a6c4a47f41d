#include "mailer/setup/remote_cfg_dlg.h"

#include "core/catalog/tcpip_errors.h"
#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/remote/remote_link.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

using D = CRemoteCfgDlg;

constexpr int kTranslated[] = {D::kEnable, D::kSave, D::kCancel, D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CRemoteCfgDlg::Template, kTranslated};

}  // namespace

CRemoteCfgDlg::CRemoteCfgDlg() : Dialog(Template())
{
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CRemoteCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::CConfigList list;
    (void)list.LoadList(kRemoteSettingsFile, 0);
    SetCheck(kEnable, list.INT1 ? 1 : 0);
    return true;
}

void CRemoteCfgDlg::OnOK()
{
    core::CConfigList list;
    list.AddTail("dummy");
    list.INT1 = GetCheck(kEnable) ? 1 : 0;
    (void)list.SaveList(kRemoteSettingsFile, 0);
    core::TheRemoteLink().SetEnabled(list.INT1 != 0);
    if (!list.INT1)
        (void)core::StopRemoteLink();
    else if (!core::StartRemoteLink())
        (void)core::ShowTcpIpError(core::RemoteLinkErrorCode());
    EndDialog(kSave);
}

void CRemoteCfgDlg::OnCancel()
{
    core::LoadRemoteLinkSettings();
    EndDialog(kCancel);
}

}  // namespace mailer
