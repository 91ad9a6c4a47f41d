#pragma once
// Recovery of broken receives: a file offered to the outgoing call's engines is received into a partial file
// in InboundPath\TEMP that "BAD-XFER.LOG" names, so a receive cut off resumes from where it stopped when the
// same file (name, size and time) is offered again; once complete, the file moves into the inbound under a free
// name.

#include <cstdint>
#include <string>
#include <string_view>

namespace mailer {

// `BadXferLookup`'s answers.
enum BadXferAnswer : int {
    kReceiveOffered = 0,  // receive into the target, appending (and so resuming) when it exists
    kAlreadyHave = 1,
    kSkipOffered = 2,
};

// The receive of one offered file.
struct ReceiveTarget
{
    std::string offered_name;
    std::int64_t size = 0;
    std::int64_t time = 0;
    std::string path;         // where the bytes go
    std::string partial;      // its name in TEMP when a "BAD-XFER.LOG" line names it
    bool keep_entry = false;  // the line stays when the receive breaks off (cleared by a remove request)
};

// `BadXferLookup` (name already cleaned, size, time): sets the target and answers.
// 1. InboundPath\<name> exists with this size and time: receive into it (it resumes at its end).
// 2. A line of the log with this name (any case), size and time whose partial file exists: that file, and the
//    line's status (2 skip, 1 already have, else receive with the line kept).
// 3. Else a new partial file "BAD-XFER.000" (counted up while taken), its line with status 0 and the answer of
//    the `SkipNewFile` setting (section `Common`, default 0); the empty file and its line are made only when the
//    answer is to receive.
int BadXferLookup(std::string_view name, std::int64_t size, std::int64_t time, ReceiveTarget& target);

struct FinishResult
{
    bool moved = false;    // the file is in the inbound (or was removed on request)
    std::string new_name;  // its name when it differs from the offered one
};
// `FinishBadXfer` (the completed file, closed): moves it to InboundPath\<offered name> made unique, removes its
// line, deletes it when the operator asked to remove it. A file that cannot be moved stays in TEMP with its line.
FinishResult FinishBadXfer(const ReceiveTarget& target, bool remove_requested);
// `AbortBadXfer` (the file closed): keeps the line and its partial file ("+HRECV: Bad xfer recovery-info saved")
// or removes both ("-HRECV: Bad xfer - file deleted"). A target that no line names is a complete file of the
// inbound and is left as it is.
void AbortBadXfer(const ReceiveTarget& target);

}  // namespace mailer
