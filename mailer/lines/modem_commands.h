#pragma once
// The commands a modem gets: the line set from its settings record (`SetLineParams`), the init strings sent and
// answered (`InitModem`), the dial and its reply (`DialModem`), shared by the outgoing call, the listener and the
// modem test; and the choice among the alternative numbers of a system (`NextDialNumber`).

#include <cstdint>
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

// How a dial ended.
struct DialReply
{
    bool connected = false;
    bool timed_out = false;  // no reply within 60 s
    bool aborted = false;    // the abort test answered true (the port is closed then)
    std::string reply;       // the modem's reply line
};

// `DialModem`: the dial prefix and the number with CR ("Calling %s" logged), each character within 100 ms with
// its echo read in 500 ms while echoes keep coming, a pause of 1 s, the rest of the echo up to its CR (5 s at
// most); then reply lines (300 ms per byte, 200 ms pauses while nothing comes): "RING" lines are logged
// "<< RINGING" and skipped, any other line ends the wait, 60 s without one is a time-out. Then up to 3 s for the
// carrier: "== Carrier detected" and "<< %s", or "== Modem timeout" or "<< %s". A reply that says the call
// failed (BUSY, NO CARRIER, NO DIALTONE, NO ANSWER, ERROR) never counts as a connect, even on a line without
// DCD. tick is called about once a second while the reply is awaited, with the seconds since the dial.
DialReply DialModem(platform::serial::Port port, const std::string& dial_prefix, const std::string& number,
                    const std::function<bool()>& aborted = {}, const std::function<void(int)>& tick = {});

// `NextDialNumber`: a number text of several parts joined by '[' becomes one part, the next one at each call,
// round robin (part 1 first); a number without '[' stays. The rotation list of the run keeps "%s\t%d" lines (the
// whole text and the part last used).
void NextDialNumber(std::string& number);
// Empties the rotation list (an event starts its dial from part 1).
void ClearDialRotation();

}  // namespace mailer
