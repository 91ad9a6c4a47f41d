#pragma once
// Look-ups of systems by address and by name, which the reader, the editor, the address resolver, the
// scanner and the mailer use to find a system's name, sysop, location, phone and flags. Until compiled
// nodelist indexes exist, the nodelist answers "not found" and the address book ("Adrbook.cfg") stands in,
// as it does for systems missing from a nodelist.

#include "core/address/node_info.h"

#include <string_view>
#include <vector>

namespace mailproc {

// 1 when the address is found, with out filled; 0 when not found. An address-book entry carries the
// address-book mark of the UI language in its rest field.
int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out);

// count: on entry the number of records the caller takes, on return the number filled into results.
// Each returns non-zero when at least one record was found.
// Entries whose name begins with the prefix (without regard to case), address book first, sorted by sysop.
int FindNodesByName(std::string_view prefix, int& count, std::vector<core::NodeInfo>& results);
// Entries whose upper-cased name contains the text, sorted by sysop.
int FindNodesBySubstring(std::string_view text, int& count, std::vector<core::NodeInfo>& results);
// Entries that hold every blank-separated word of the query, address book first; at most 2000.
int FindNodesByWords(std::string_view query, int& count, std::vector<core::NodeInfo>& results);

}  // namespace mailproc
