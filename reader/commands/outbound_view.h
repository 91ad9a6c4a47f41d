#pragma once
// ViewOutbound: the outbound view of the mailer, refused while a mailer session runs (the menu's command and the
// script command OUTBOUNDVIEW).

namespace mailer {
class MailerStatusService;
}

namespace reader {

class MainWindowPort;

// "W_STOPFIRST" while the mailer is busy; else the outbound view, and the focus back to the main window.
void ViewOutbound(MainWindowPort& window, mailer::MailerStatusService& mailer);

}  // namespace reader
