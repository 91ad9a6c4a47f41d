#pragma once
// Marking duplicate mails of an area: mails with the same MSGID serial, subject, recipient and sender as an
// earlier one become deleted, read and marked '2' (0x209); a duplicate with the keep flag stays and the other
// one is marked instead.

#include <vector>

#include "core/msgbase/mail_header.h"

namespace core {

// At most this many headers of an area are examined.
inline constexpr std::size_t kMaxDuplicateScan = 39990;

// Marks the duplicates among the headers in place and returns their number.
int MarkDuplicates(std::vector<MailHeader>& headers);

// Reads the area's headers, marks the duplicates and rewrites the headers ("E_WRITEAHFAI" when that fails).
// Returns the number marked; 0 at once while another call runs.
int MarkDuplicateMails(int area_index);

}  // namespace core
