#pragma once
// The mailer's quips: remote mailer name, TAB, remark; shown when a remote mailer's name contains the name.

#include <string>
#include <vector>

namespace core {

// Clears the process-wide quip list and fills it with the fourteen built-in rows.
void LoadMailerQuips();
// The quip list (read by the mailer sessions after start-up).
const std::vector<std::string>& MailerQuips();

}  // namespace core
