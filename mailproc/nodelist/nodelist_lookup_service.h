#pragma once
// The nodelist's answer to the node look-up service of core: the look-ups of node_lookup.h behind the
// service interface, installed by the program at start-up.

#include "core/address/node_lookup_service.h"

namespace mailproc {

// One object for the run; install it with core::SetNodeLookupService.
core::NodeLookupService& NodelistLookupService();

}  // namespace mailproc
