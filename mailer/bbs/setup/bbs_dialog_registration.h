#pragma once
// The four BBS setup dialogs in the mailer's dialog registry, in place of their stand-ins.

namespace mailer {

void RegisterBbsDialogs();

}  // namespace mailer
