#pragma once
// Files between the BBS and its callers: downloads of the marked files (and of names typed) from the areas the
// user may enter, with ZModem in 1 KB or 8 KB blocks; uploads received into the BBS's upload folder, each moved
// into the target area under a name that replaces nothing and described in its file list; and the list of
// marked files with its delete command.

#include <string>
#include <vector>

#include "mailer/bbs/bbs_terminal.h"

namespace mailer {

// The upload folder under the base folder.
inline constexpr const char* kBbsUploadFolder = "$BBSIN$";
// The send list holds at most this many characters of paths.
constexpr std::size_t kBbsSendListMax = 8192;

// The text of a transfer status of the protocol library: "OK" or "ZModem TIMEOUT" and the like.
std::string BbsTransferStatusText(int status);
// The files the marked names match in the areas the user may enter (full paths, in the order found): masks
// allowed, the file lists and folders never; a name with a path in it matches nothing.
std::vector<std::string> CollectDownloadFiles(BbsTerminal& t, const std::vector<std::string>& names);
// The upload target of the "UPLOAD" argument: the current area's folder for "@CURAREA@", the argument
// otherwise, a trailing backslash removed; empty for another "@" argument or an area without a folder.
std::string BbsUploadTarget(BbsTerminal& t, const std::string& argument, bool& ignore);

// `BbsDownload`.
void BbsDownload(BbsTerminal& t, std::vector<std::string>& marked);
// `BbsUpload`.
void BbsUpload(BbsTerminal& t, const std::string& argument);
// `BbsAskDescription`: the lines of an upload's description (at least one); false on abort.
bool BbsAskDescription(BbsTerminal& t, std::vector<std::string>& lines);
// `BbsEditMarked`.
void BbsEditMarked(BbsTerminal& t, std::vector<std::string>& marked);

}  // namespace mailer
