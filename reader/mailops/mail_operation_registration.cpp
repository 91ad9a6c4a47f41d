#include "reader/mailops/mail_operation_registration.h"

#include "reader/mailops/choose_autosave_dlg.h"
#include "reader/mailops/crosspost_dlg.h"
#include "reader/mailops/mail_operation_dialogs.h"

namespace reader {

void RegisterMailOperationDialogs()
{
    MailOperationDialogs().Register(kCrosspost, [](const core::DialogCall&) {
        CCrosspostDlg dialog;
        return dialog.DoModal();
    });
    MailOperationDialogs().Register(kChooseAutoSaveArea, [](const core::DialogCall&) {
        CChooseAutosaveDlg dialog;
        return dialog.DoModal();
    });
}

}  // namespace reader
