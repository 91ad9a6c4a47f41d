#pragma once
// GetMailerToolTip: the tooltip of a control of the mailer window in the UI language; empty for the others.

#include <string>

namespace mailer {

std::string GetMailerToolTip(int control_id);

}  // namespace mailer
