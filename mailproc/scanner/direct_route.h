#pragma once
// Where a crash netmail goes. A listed system gets it directly; a point that is not listed, and every mail marked
// for its point's boss, goes to the boss node instead, into the folder of the mail's alternate address when it
// carries one.

#include <string>
#include <vector>

#include "core/msgbase/mail_header.h"
#include "mailproc/scanner/route_table.h"

namespace core {
class NodeLookupService;
}

namespace mailproc {

// The target of the mail; the log gets "DirectMail to %d:%d/%d.%d" and what the look-up decided.
DirectTarget DecideDirectRoute(const core::MailHeader& mail, core::NodeLookupService& lookup,
                               std::vector<std::string>& log);

}  // namespace mailproc
