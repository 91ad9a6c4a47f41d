#pragma once
// The modem and line setup dialogs offered to the reader's menus through the mailer's dialogs: the modem setup
// (DialogCall::number 0 the first modem, 1 the second), ISDN, incoming times, rings, remote monitor and the
// dialling time-outs.

namespace mailer {

// Registers the six dialogs with MailerDialogs (again: the same runners).
void RegisterLineSetupDialogs();

}  // namespace mailer
