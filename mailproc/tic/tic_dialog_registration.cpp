#include "mailproc/tic/tic_dialog_registration.h"

#include "mailproc/setup/mail_processing_dialogs.h"
#include "mailproc/tic/hatch_dlg.h"
#include "mailproc/tic/tic_cfg_dlg.h"

namespace mailproc {

void RegisterTicDialogs()
{
    MailProcessingDialogs().Register(kTicSetup, [](const core::DialogCall&) {
        CTicCfgDlg dialog;
        return dialog.DoModal();
    });
    MailProcessingDialogs().Register(kHatchFile, [](const core::DialogCall&) {
        CHatchDlg dialog;
        return dialog.DoModal();
    });
}

}  // namespace mailproc
