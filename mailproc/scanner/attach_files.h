#pragma once
// File attaches of outgoing netmail: the files named in the subject are added to "xfer.fls" of the route's outbound
// folder, and the subject that goes out names the files alone.

#include <string>
#include <vector>

#include "core/msgbase/mail_header.h"

namespace mailproc {

constexpr std::size_t kMaxAttachedFiles = 20;

// Adds each of the first 20 blank-separated paths of the subject (ANSI, as typed) that the list does not name yet,
// logging "     Attached fls:", then "[%d] %s" or "File %s already attached". Returns the subject for the
// packet: the file names of the paths, blank-separated.
std::string AttachFilesToXfer(const std::string& outbound_dir, const core::MailHeader& mail,
                              std::vector<std::string>& log);

}  // namespace mailproc
