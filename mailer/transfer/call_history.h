#pragma once
// The call histories "inbound.hst" and "outbound.hst" in `BasePath`, lists in the ".cfg" list format with one
// line per call and at most 500 lines:
//   "mm/dd/yy hh:mm:ss" TAB "%d:%d/%d.%d %s (%s)" (main AKA, sysop, phone; 45 characters at most) TAB location
//   (25 at most) TAB the duration "%02d:%02d:%02d", and for outgoing calls TAB "(=%2.2f)" with the charge.

#include <ctime>
#include <string>

#include "mailer/emsi/emsi_dat.h"

namespace mailer {

inline constexpr const char* kInboundHistoryName = "inbound.hst";
inline constexpr const char* kOutboundHistoryName = "outbound.hst";
inline constexpr int kMaxHistoryLines = 500;

struct CallHistoryRecord
{
    std::time_t start = 0;  // shown in local time
    int duration_seconds = 0;
    RemoteAka main_aka;
    std::string sysop;
    std::string phone;
    std::string location;
    double charge = 0;  // outgoing calls only
};

// The record of a session with the remote whose EMSI data is given.
CallHistoryRecord MakeHistoryRecord(const RemoteSessionData& remote, std::time_t start, std::time_t end);

// One line (the remote's texts with their control characters made blanks, so the fields stay apart).
std::string FormatHistoryLine(const CallHistoryRecord& record, bool outbound);

std::string CallHistoryPath(bool inbound);
// `AppendCallHistory`: the list loaded, its first line dropped past 500, the new line added, saved. 1 when
// saved, else 0.
int AppendCallHistory(bool inbound, const CallHistoryRecord& record);

}  // namespace mailer
