#pragma once
// The subscriber list of an area: one line per sender address of its header file, the name as "Last,First "
// and the address behind tabs, sorted, as a text file for the user to check for robots.

#include <string>
#include <string_view>
#include <vector>

#include "basetool/vmf_record.h"

namespace basetool {

// The lines (ANSI) of the headers, sorted, each address once (the gateway's as often as it comes), neighbours
// that differ only in case once.
std::vector<std::string> SubscriberLines(const std::vector<HdrRecord>& headers, std::string_view gateway_address);
// The name the save dialog proposes: the area name and ".txt", ':' and blanks from the third character on and
// every path or reserved character as '_'.
std::string SubscriberListName(std::string_view area_name);

}  // namespace basetool
