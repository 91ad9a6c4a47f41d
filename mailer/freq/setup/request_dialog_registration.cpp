#include "mailer/freq/setup/request_dialog_registration.h"

#include "mailer/freq/setup/ext_freq_cfg_dlg.h"
#include "mailer/freq/setup/magic_cfg_dlg.h"
#include "mailer/freq/setup/req_path_cfg_dlg.h"
#include "mailer/setup/mailer_dialogs.h"

namespace mailer {

void RegisterRequestDialogs(core::CConfigList& request_tool)
{
    MailerDialogs().Register(kRequestPaths, [](const core::DialogCall&) {
        CReqPathCfgDlg dialog;
        return dialog.DoModal();
    });
    MailerDialogs().Register(kMagicNames, [](const core::DialogCall&) {
        CMagicCfgDlg dialog;
        return dialog.DoModal();
    });
    MailerDialogs().Register(kExternalRequestTool, [&request_tool](const core::DialogCall&) {
        CExtFreqCfgDlg dialog(request_tool);
        return dialog.DoModal();
    });
}

}  // namespace mailer
