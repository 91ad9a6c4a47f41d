#pragma once
// The call cost setup and the cost analysis offered to the reader's menus through the mailer's dialogs.

namespace mailer {

// Registers both dialogs with MailerDialogs (again: the same runners).
void RegisterCostDialogs();

}  // namespace mailer
