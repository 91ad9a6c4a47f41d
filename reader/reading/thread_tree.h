#pragma once
// The reply threads of the structured subject list: the mails sorted by creation time and then by MSGID
// serial, each hung under the earlier mail whose MSGID serial is its reply serial, and the tree flattened
// depth first. A reply whose parent is not among the mails (or not earlier) stands as a root, with its reply
// serial cleared.

#include <cstdint>
#include <vector>

#include "core/msgbase/mail_header.h"

namespace reader {

struct ThreadLine
{
    std::size_t mail = 0;  // index into the headers given
    int depth = 0;         // 0 for a root
};

// The flattened order. Each header's work field (offset 218) gets its depth, and the reply serial of a root
// whose parent was not found is cleared, as the lines are built from these copies.
std::vector<ThreadLine> BuildThreadOrder(std::vector<core::MailHeader>& headers);

}  // namespace reader
