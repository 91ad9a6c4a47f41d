#pragma once
// The commands a modem gets before it is used: the line set from its settings record (`SetLineParams`) and the
// init strings sent and answered (`InitModem`), shared by the outgoing call, the listener and the modem test.

#include <functional>
#include <string>

#include "core/lines/modem_settings.h"
#include "platform/serial/com_port.h"

namespace mailer {

// `SetLineParams`: the record's baud unless one is given, 8 data bits (7 when the record says so), 2 stop bits
// when set else 1, parity 'E', 'O' or 'N', RTS/CTS and XON/XOFF flow as the record says.
bool SetLineParams(platform::serial::Port port, const core::ModemSettings& record, int baud);

// `InitModem`: each non-empty string (">> %s" logged) with CR, every character within 50 ms and "~" a pause of
// 250 ms, then the replies in 500 ms steps until a line "OK" ("<< OK", next string) or "ERROR" ("<< ERROR",
// 0); other lines are logged "[%s]" above diagnostic level 1. No answer within 5 s: "MODEM DOES NOT RESPOND !"
// and 0. An abort (the test answers true) closes the port and gives 0; a port that is not open gives 0.
int InitModem(platform::serial::Port port, const std::string& s1, const std::string& s2, const std::string& s3,
              const std::function<bool()>& aborted = {});

// One reply line of a modem: bytes in 500 ms steps up to CR or LF (empty lines skipped) until the time on the
// port's clock given; false when none came whole.
bool ReadModemLine(platform::serial::Port port, std::int64_t until_ms, std::string& line,
                   const std::function<bool()>& aborted = {});

}  // namespace mailer
