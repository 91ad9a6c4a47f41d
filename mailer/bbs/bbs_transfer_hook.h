#pragma once
// The progress callback of the BBS's ZModem transfers. Downloads only report; an upload is received into the
// BBS's own upload folder: an offered name is cut to a plain name there, the file lists are refused, and a
// name the folder already holds gets a free one, so nothing received replaces a file. The session's abort
// (the sysop's hang-up, a dropped line, the time) ends the transfer.

#include <string>
#include <string_view>

#include "mailer/bbs/bbs_terminal.h"
#include "platform/zmodemlib/zmodem_library.h"

namespace mailer {

// A plain file name from what a caller offers: the part after the last '\', '/' or ':', control characters
// made '_'; false for "", "." and "..".
bool CleanOfferedName(std::string_view offered, std::string& out);
// A name that the folder does not hold yet (in any case): the name itself, or with the last character before
// its extension counted through "0" to "9" and "A" to "Z", then the one before it; empty when none is left.
std::string MakeFreeName(const std::string& directory, const std::string& name);

// The callback of a transfer of the session; directory is where a receive goes (empty for a send).
platform::zmodemlib::ProgressHook MakeBbsTransferHook(BbsTerminal& t, std::string directory);

}  // namespace mailer
