#pragma once
// The mailer window of the run behind MailerStatusService, bound to the station: the job threads, the event
// manager, the outbound scan and the main window. The program installs it at start-up.

#include <functional>
#include <string>

#include "mailer/status/mailer_status_dlg.h"

namespace mailer {

// The change-destination dialog on a queue line (true on OK, the edited line in place); the program sets the
// reader's at start. Without one a double click on a queue line changes nothing.
using ChangeDestinationRunner = std::function<bool(std::string& line)>;
void SetChangeDestinationRunner(ChangeDestinationRunner runner);

// The ports of the running station.
MailerWindowPorts StationMailerWindowPorts(platform::ui::Dialog* owner);

// Makes the mailer window the service of the run.
void InstallMailerStatusWindow();

}  // namespace mailer
