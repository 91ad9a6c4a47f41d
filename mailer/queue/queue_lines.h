#pragma once
// The lines of the outbound queue: the bosses of the boss list first, then every other system whose outbound
// folder holds something, each with the kind of what waits there. A queue line's password (field 5) is for
// the call alone: the form of a line that is shown or sent to the remote monitor has it masked.

#include <string>
#include <string_view>
#include <vector>

namespace mailer {

// "BOSS" or "FIDO" with ",TF" when the folder holds "xfer.fls", ",FR" when it holds "files.req" and ",MO" when
// it holds a packet or a bundle.
std::string QueueTypeText(std::string_view kind, std::string_view folder);

struct QueueBuild
{
    std::vector<std::string> lines;
    // Addresses of outbound folders that give no dial data, in the order met; they are left out.
    std::vector<std::string> unknown;
};

// The queue from the boss list (lines whose field 21 is not "1") and the folders of the outbound root; empty
// folders are removed on the way.
QueueBuild BuildQueueLines();

class OutboundQueueList;
// RebuildQueue without its window: the queue emptied, built again, and each address without dial data reported
// ("E_UNKNOWN_BOSS").
void RebuildOutboundQueue(OutboundQueueList& queue);

// The line with a non-empty password field replaced by asterisks.
std::string QueueDisplayLine(std::string_view line);

}  // namespace mailer
