#include "reader/commands/outbound_view.h"

#include "core/catalog/show_message.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailer/status/mailer_status_service.h"
#include "reader/commands/main_window_port.h"

namespace reader {

void ViewOutbound(MainWindowPort& window, mailer::MailerStatusService& mailer)
{
    if (mailer.MailerBusy()) {
        core::ShowMessage("W_STOPFIRST");
        return;
    }
    (void)mailer::MailerDialogs().Run(mailer::kOutboundView);
    window.FocusMainWindow();
}

}  // namespace reader
