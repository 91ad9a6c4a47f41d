#pragma once
// Look-ups of systems in the compiled nodelist by address, by name prefix, by name substring and by words
// anywhere in a nodelist line, which the reader, the editor, the address resolver, the scanner, the mailer and
// the node picker use to find a system's name, sysop, location, phone and flags. The address book
// ("Adrbook.cfg") stands in for systems the nodelist does not know. A missing or damaged index says
// "E_WRONGNODEL" (once a run, not with `NoNLReminder` set in section Common).

#include "core/address/node_info.h"

#include <string_view>
#include <vector>

namespace mailproc {

// 1 when the address is found, with out filled; 0 when not found. An address-book entry carries the
// address-book mark of the UI language in its rest field.
int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out);

// count: on entry the number of records the caller takes, on return the number filled into results, which
// never holds more. Each returns 1 when at least one record was filled.
// Entries whose name begins with the prefix (without regard to case), address-book entries among them, sorted
// by sysop (unsorted when only the address book has them).
int FindNodesByName(std::string_view prefix, int& count, std::vector<core::NodeInfo>& results);
// Entries whose upper-cased name contains the text, sorted by sysop.
int FindNodesBySubstring(std::string_view text, int& count, std::vector<core::NodeInfo>& results);
// Address-book entries, then the systems of the nodelist lines that hold every blank-separated word of the
// query (name, location, phone or flags, in any order and case), in the order of lists and lines; at most 2000.
int FindNodesByWords(std::string_view query, int& count, std::vector<core::NodeInfo>& results);

}  // namespace mailproc
