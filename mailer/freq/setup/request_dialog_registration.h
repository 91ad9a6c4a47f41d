#pragma once
// Puts the request setup dialogs on the mailer's dialog registry: the request paths, the magic names and the
// external request tool, which edits the run's tool list given here.

#include "core/config/config_list.h"

namespace mailer {

void RegisterRequestDialogs(core::CConfigList& request_tool);

}  // namespace mailer
