#pragma once
// Whether new nodelist data waits in the inbound: a nodediff of one of the configured nodelists.

namespace mailproc {

// AnyNodediffPending: 1 when for a line of "nodelist.cfg" with a nodediff name (field 2) a file of that name
// with any extension lies in the inbound, else 0.
int AnyNodediffPending();

}  // namespace mailproc
