#pragma once
// The three transfer dialogs as the mailer's dialogs that the menus open: the bad-transfer list, the call
// histories and the poll of a foreign system, registered at start-up in place of their stand-ins.

namespace mailer {

void RegisterTransferDialogs();

}  // namespace mailer
