#pragma once
// The outbound scan. Every mail of the message base that waits for export is routed (echomail through its
// area's uplink, crash netmail directly, other netmail by the bosses' rules), written into a packet of its route
// and marked exported; then the packets are closed, the traffic log gets its "E" lines and each boss's packets
// are packed into its bundle, unless a session is sending from that folder. What it does goes to the mailer log
// and window. One scan runs at a time, never on the user-interface thread: it waits for area locks and for the
// nodelist.

namespace mailproc {

// OutboundScanner: 1 always.
int OutboundScanner();

}  // namespace mailproc
