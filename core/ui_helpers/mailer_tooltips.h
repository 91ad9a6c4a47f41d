#pragma once
// The tooltips of the mailer window's controls, in the UI language (ANSI); nothing for other controls and
// while `NoTooltips` is set.

#include <string>

namespace core {

std::string GetMailerToolTip(int control_id);

// `NoTooltips` (section Common) is 0: tooltips show.
bool ToolTipsWanted();

}  // namespace core
