#pragma once
// The line of the running outgoing call and the flags it shares with the mailer window, the listener and the
// transfers: the session's end test (`SessionAborted`) and the end of the call (`EndCall`). One call runs at a
// time; the flags are atomics.

#include "platform/serial/com_port.h"
#include "platform/win/shared_flag.h"

namespace mailer {

struct CallLineFlags
{
    platform::win::SharedFlag port{0};        // the port of the call (kIsdnPort over ISDN)
    platform::win::SharedFlag in_session{0};  // set once connected
    platform::win::SharedFlag broken{0};      // an abort or a line loss ended the session
    platform::win::SharedFlag line_busy{0};   // the first line carries the call
    platform::win::SharedFlag line2_busy{0};  // the second line carries it
};

CallLineFlags& CallLine();

// `SessionAborted`: 1 when the session must end. An abort asked for: "User Abort !", "== Session aborted by
// user", a pause of 1 s, the broken flag, the abort word 3 (over ISDN the connection is hung up). Over ISDN a
// connection gone while in session: "== Disconnect from ISDN detected", hung up, registered again. On a modem a
// carrier gone while in session: "Carrier Lost !", "== Modem Lost Carrier". A session once broken stays ended
// until EndCall.
int SessionAborted();

// `EndCall`: the ISDN call hung up, or the modem hung up (DTR dropped for a moment) and its port closed; the
// listener's hold released, the line flags (the broken flag too) cleared and the normal priority back.
void EndCall(platform::serial::Port port);

}  // namespace mailer
