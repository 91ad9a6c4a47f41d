#pragma once
// Names of received files: what a remote offers is cut to a plain name before it reaches a path, and a name
// already taken in the inbound is counted up.

#include <string>
#include <string_view>

namespace mailer {

// The inbound's folder for files still being received: InboundPath\TEMP.
std::string InboundTempPath();

// The name a remote offers as a file name of ours: only the part after the last '\' or '/', each control
// character and blank made '_' (a blank would also break the lines of "BAD-XFER.LOG"). false for "", "." and
// "..", which name no file.
bool CleanReceivedName(std::string_view offered, std::string& out);

// `MakeUniqueInboundName`: an existing file's name gets its extension padded to three characters with '0'
// (".000" without one), then its last three characters count up as decimal digits ("000" to "999", a non-digit
// counting as '0') until the name is free. A free name comes back as it is; empty when all 1000 are taken.
std::string MakeUniqueInboundName(std::string_view path);

}  // namespace mailer
