#pragma once
// One BBS session: for a human caller on the line that the answer session hands over, or the local login on
// the sysop's console alone. It opens a console of its own, greets, logs in or registers, tells about waiting
// mail, runs the menus and saves the user. It runs on the calling thread and returns when it is over; one
// session at a time.

#include <string>

#include "platform/serial/com_port.h"

namespace mailer {

class BbsClock;
class BbsConsole;

// What the call history learns of a session: "BBS-LOGIN %s (%s)" with the user's name and telephone, and his
// town; empty when nobody logged in.
struct BbsCallInfo
{
    std::string remote;
    std::string location;
};

// How a session runs; the defaults are the program's: a console window of its own and the port's clock.
struct BbsSessionOptions
{
    BbsConsole* console = nullptr;  // a console of the caller's instead (tests read its cells)
    BbsClock* clock = nullptr;      // a clock of the caller's instead
    bool open_window = true;        // show the console in a window
};

// `BbsSession`: 1 when the console was opened (whatever happened afterwards), 0 when it could not be: another
// session holds it ("Cannot allocate console window for BBS !" in the mailer log).
int BbsSession(platform::serial::Port port, BbsCallInfo* history = nullptr, const BbsSessionOptions& options = {});

// The entry of the answer session: a human caller on the open line of the port (the port stays open).
int RunBbsForCaller(platform::serial::Port port, BbsCallInfo* history = nullptr);
// The entry of the listener's local-login request: a session on the console alone, then "Local BBS Login
// ended" in the mailer log.
int RunLocalBbsLogin();

// Whether a session runs now.
bool BbsSessionRunning();

}  // namespace mailer
