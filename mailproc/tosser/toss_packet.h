#pragma once
// Tossing one packet: every message into the run's batch of mails, and the packet is deleted once the batch
// that holds its last mail is committed; a damaged packet is reported and set aside as ".BAD" once the messages
// before the damage are committed. A packet leaves the inbound only once everything in it is in the message base,
// and the messages of it that the tosser's record names as stored are not stored again.

#include <cstdint>
#include <string>

#include "mailproc/tosser/mail_store.h"

namespace mailproc {

constexpr int kTossCannotOpen = -1;
constexpr int kTossAborted = 0;         // set aside as ".BAD", or a mail could not be stored (the packet stays)
constexpr int kTossEndedInText = 1000;  // the file ended inside a text: stored, then set aside
constexpr int kTossComplete = 1010;     // read to its end; deleted with the commit of its mails

// The name with the part after the last '.' replaced by "BAD" ("BAD" appended without a dot); when that name is
// taken, "B00" to "B99" instead, so an earlier bad file is never replaced.
std::string BadFileName(const std::string& path);
// Renames the file to its bad name; the new path, or empty when it could not be renamed.
std::string SetAside(const std::string& path);

// bytes_before: bytes of the packets tossed before this one in the run (for the progress).
int TossPacket(const std::string& path, TossContext& context, std::int64_t bytes_before);

// Commits the batch with the record of the packets, then deletes the packets whose mails are all in. A failed
// write shows "E_APPMFAILED" and a line naming the file, and sets context.failed; false then.
bool CommitTossed(TossContext& context);

}  // namespace mailproc
