#pragma once
// The user's own order of areas, "udefdef.cfg", held in memory for the run: one line per area,
// "tag\ttotal\tunread\tdescription"; lines beginning with ';' are comments. The reader loads and edits it; a new
// area is appended to it when the list is in use (has lines).

#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "core/config/config_list.h"

namespace core {

inline constexpr const char* kUserAreaOrderFile = "udefdef.cfg";

// The list and the lock that every user of it takes (new areas come from job threads too).
CConfigList& UserAreaOrderList();
std::recursive_mutex& UserAreaOrderLock();

// When the list has lines: appends each tag that it does not hold yet as a line and saves the list once.
void AppendToUserAreaOrder(std::string_view tag);
void AppendToUserAreaOrder(std::span<const std::string> tags);

}  // namespace core
