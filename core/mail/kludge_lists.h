#pragma once
// The run's two kludge lists: the names whose lines the reader hides in hidden mode (`HiddenKludges`), and the
// extra kludge lines added to every new mail (`ExtraKludges`). Both are filled at start-up and by the kludge
// settings dialog on the UI thread, and read on any thread.

#include <string>
#include <vector>

#include "core/config/config_list.h"

namespace core {

inline constexpr const char* kDefaultHiddenKludges = "INTL;FMPT;TOPT;MSGID;REPLY;PATH;Via;Recd;PID;RFC-;CHRS;TZUTC;TID";

// Fills the list from `HiddenKludges` (trimmed; the defaults when it is empty or when asked), split at ';'
// without trimming.
void LoadHiddenKludges(CConfigList& list, bool defaults);

// The run's lists.
std::vector<std::string> HiddenKludgeNames();
void SetHiddenKludges(const CConfigList& list);
std::vector<std::string> ExtraKludgeLines();
void SetExtraKludges(const CConfigList& list);

// One line per extra kludge: the byte 0x01, the entry, then CR LF (crlf) or CR.
void BuildExtraKludges(std::string& out, bool crlf);

}  // namespace core
