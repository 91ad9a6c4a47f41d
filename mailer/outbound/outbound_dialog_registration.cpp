#include "mailer/outbound/outbound_dialog_registration.h"

#include "core/settings/base_paths.h"
#include "mailer/outbound/outbound_view_dlg.h"
#include "mailer/setup/mailer_dialogs.h"

namespace mailer {

void RegisterOutboundDialogs()
{
    MailerDialogs().Register(kOutboundView, [](const core::DialogCall&) {
        COutboundViewDlg dialog(core::OutboundPath());
        return dialog.DoModal();
    });
}

}  // namespace mailer
