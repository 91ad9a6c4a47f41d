#pragma once
// The trashcan filter, the sound setup and the browser start offered to the reader's menus through the
// mailer's dialogs.

namespace mailer {

// Registers the three dialogs with MailerDialogs (again: the same runners).
void RegisterSetupDialogs();

}  // namespace mailer
