#pragma once
// The fax setup and the two fax viewers of a notice, offered through the mailer's dialogs.

namespace mailer {

// Registers them with MailerDialogs (again: the same runners).
void RegisterFaxDialogs();

}  // namespace mailer
