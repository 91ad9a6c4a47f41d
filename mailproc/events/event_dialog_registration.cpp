#include "mailproc/events/event_dialog_registration.h"

#include "mailproc/events/events_dlg.h"
#include "mailproc/setup/mail_processing_dialogs.h"

namespace mailproc {

void RegisterEventDialogs()
{
    // A runner registered already (a test's recorder) stays.
    if (MailProcessingDialogs().Offers(kEventManager))
        return;
    MailProcessingDialogs().Register(kEventManager, [](const core::DialogCall& call) {
        CEventsDlg dialog;
        if (call.number == 1 && !call.texts.empty())
            dialog.SetFileRequestMode(call.texts[0]);
        return dialog.DoModal();
    });
}

}  // namespace mailproc
