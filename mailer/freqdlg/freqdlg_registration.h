#pragma once
// The file request dialog and the choice of files from a mail, offered to the reader's menus through the
// mailer's dialogs.

namespace mailer {

// Registers both with MailerDialogs (again: the same runners).
void RegisterFileRequestDialogs();

}  // namespace mailer
