#pragma once
// The modem's side of an answered call (`WaitForCall`): the answer command sent on the line that rang, the
// modem's replies read until it connects, reports a fax or gives up; a fax call goes to fax reception here.

#include <functional>

#include "mailer/status/session_status.h"
#include "platform/serial/com_port.h"

namespace mailer {

// Lines as the listener numbers them.
constexpr int kAnswerModem1 = 1;
constexpr int kAnswerModem2 = 2;
constexpr int kAnswerIsdn = 250;

// Call kinds a line serves.
constexpr int kCallKindHuman = 2;
constexpr int kCallKindFax = 4;
constexpr int kCallKindsAll = 4095;

enum WaitForCallResult : int {
    kWaitNothing = 0,     // nobody connected (or the call was refused)
    kWaitData = 1,        // a data connection stands
    kWaitFax = 2,         // a fax call was handled, or a fax reply seen
    kWaitBadFaxSetup = 3  // the modem connected but reported "FAX"
};

// The fax reply the modem sends for a fax caller, upper-cased as the modem lines are compared, and whether the
// line drops to 19200 baud for the reception: from the fax settings of the run (mailer/fax/fax_settings.h).
struct FaxAnswerSettings
{
    std::string reply = "+FCON";
    bool drop_to_19200 = false;
};
FaxAnswerSettings LoadFaxAnswerSettings();

// `WaitForCall`: port gets the port of the line. rejected: the user refuses the call now (empty: never).
int WaitForCall(int line, platform::serial::Port& port, int flags, const std::function<bool()>& rejected = {});

// The mailer window's incoming-call lamp of a line: on while the listener watches the line for rings, blinking
// while an answered call holds it.
constexpr Lamp IncomingLamp(int line)
{
    return line == kAnswerModem1 ? Lamp::Incoming1 : line == kAnswerModem2 ? Lamp::Incoming2 : Lamp::Incoming3;
}

// The line-busy flag of the first (1) and the second (2) modem: set while an answered call holds it.
bool AnswerLineBusy(int line);
void SetAnswerLineBusy(int line, bool busy);

}  // namespace mailer
