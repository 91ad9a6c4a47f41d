#pragma once
// What the mailer window sends to the remote monitor: the session fields (type 2), the remote's lines
// (type 3), the queue (types 4, 5 and 6) and the lamps (type 17). Queue lines go out with their password masked.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/remote/remote_record.h"
#include "mailer/status/session_status.h"

namespace mailer {

// The highest queue index sent as selected.
constexpr int kMaxRemoteSelectedIndex = 99;

struct SessionFields
{
    std::string send_file;
    std::string send_rate;
    std::string send_time;
    std::string send_total;
    std::string send_transferred;
    std::string state;
    int send_percentage = 0;
};

// "%s\t%s\t%s\t%s\t%s\t%s\t%d", cut to 99 characters.
core::RemoteRecord SessionFieldsRecord(const SessionFields& fields);
// The remote's lines with each CR LF as a TAB, cut to 99 characters.
core::RemoteRecord RemoteInfoRecord(std::string_view text);
// Type 4, then one type 5 per line (masked), then one type 6 per selected index up to 99.
std::vector<core::RemoteRecord> QueueRecords(const std::vector<std::string>& lines, const std::vector<int>& selected);
core::RemoteRecord LampsRecord(const std::array<std::uint8_t, kLampCount>& bytes);

// Sends the records while the link of the run is up.
void SendRemoteRecords(const std::vector<core::RemoteRecord>& records);
bool RemoteMonitorUp();

}  // namespace mailer
