#pragma once
// The outbound systems view offered to the reader's menus through the mailer's dialogs.

namespace mailer {

// Registers the view with MailerDialogs (again: the same runner).
void RegisterOutboundDialogs();

}  // namespace mailer
