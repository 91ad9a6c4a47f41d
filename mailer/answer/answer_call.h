#pragma once
// One answered call (`AnswerCall`), run on the listener's thread: the modem answers, a fax caller goes to fax
// reception and a person to the BBS; a mailer gets the answering EMSI handshake, then ZModem receives its files
// and sends it its mail, file requests are answered, and the inbound is processed and tossed.
//
// Only the AKAs of the caller that are bosses of ours (their passwords checked by the handshake) are served.
// A caller that presents none of them gets nothing, and what it sends stays in the "unsecure" folder of the
// inbound, which the inbound processing and the tosser never look at.

#include <functional>
#include <string>

namespace mailer {

inline constexpr const char* kUnsecureInbound = "unsecure";

// The inbound folder a call of that kind receives into.
std::string AnswerInboundFolder(bool secure);

// `AnswerCall`: line 1 first modem, 2 second modem, 250 ISDN; flags the call kinds the line takes. stopped: the
// listener's stop test, which ends the session like the user's abort (empty: never).
void AnswerCall(int line, int flags, const std::function<bool()>& stopped = {});

// Set from the connection until the modem is ready again: CallSystem refuses to dial meanwhile.
bool AnswerInSession();

}  // namespace mailer
