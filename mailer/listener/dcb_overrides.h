#pragma once
// "dcbinit.ctl" in the data directory: lines "KEY value" that change how the listener sets its ports. DTR and
// RTS go out by the modem-control lines; CTS output flow (and an RTS handshake) becomes RTS/CTS flow of the tty.
// The rest has no counterpart on this system and is logged as not available.

#include <string>
#include <string_view>

#include "platform/serial/com_port.h"

namespace mailer {

inline constexpr const char* kDcbOverridesName = "dcbinit.ctl";

// Values as the file gives them: control modes 0 off, 1 on, 2 handshake, 3 toggle (RTS only).
struct DcbControl
{
    int dtr_control = 1;
    int rts_control = 1;
    bool outx_cts = false;
    bool outx_dsr = false;
    bool dsr_sensitivity = false;
};

// `ReadDcbOverrides`: DTR and RTS on and DSR sensitivity off, then each line "%s %d" of the text (the key
// without case; lines of fewer fields or beginning with ';' skipped).
DcbControl ParseDcbOverrides(std::string_view text);
// The same from "dcbinit.ctl" in the data directory; the defaults without one.
DcbControl ReadDcbOverrides();

// The tty flow flags the control asks for (kFlowHardware or 0).
int DcbFlowFlags(const DcbControl& control);
// Sets DTR and RTS on the open port and logs once a run what cannot be done here.
void ApplyDcbControl(platform::serial::Port port, const DcbControl& control);

}  // namespace mailer
