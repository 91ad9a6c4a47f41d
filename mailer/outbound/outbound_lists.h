#pragma once
// The two text lists of an outbound folder. "xfer.fls" names files to send, one path a line, a leading '+' asking
// for the file to be deleted once sent; "files.req" holds one request a line: a file name or mask, a blank, and
// the password behind a '!' (nothing behind the blank without one). Both are written with LF and read with or
// without CR; paths stay as they were typed. Every change of a list goes through here under one lock, so a file
// attached while a session cleans up its list is never lost.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

// A line of "xfer.fls" without its line end and trailing white space, and with one leading '+' taken off.
struct XferLine
{
    std::string path;
    bool delete_after_send = false;
};
XferLine ParseXferLine(std::string_view line);

// The lines of a list without their line ends, empty lines left out; none when it is missing. Trailing blanks and
// TABs go too unless asked to stay (a request's blank before its missing password is part of it).
std::vector<std::string> ReadListLines(const std::string& list_path, bool keep_trailing_blanks = false);

// Whether a line of the list names the path: whole lines without their '+', compared without regard to case.
bool XferListNames(const std::string& list_path, std::string_view path);
// Appends "%s\n" to a list, creating it; false when it cannot be written.
[[nodiscard]] bool AppendListLine(const std::string& list_path, std::string_view line);
// Appends lines to a list; false when not all of them could be written.
[[nodiscard]] bool AppendListLines(const std::string& list_path, const std::vector<std::string>& lines);
// Removes the lines whose paths were sent; the list goes when nothing is left in it. false when it could not be
// rewritten (it then stays as it was).
[[nodiscard]] bool RemoveSentXferLines(const std::string& list_path, std::span<const std::string> sent_paths);

// Replaces a list by the lines (LF ends); an empty set deletes it. false when it could not be rewritten (it
// then stays as it was).
[[nodiscard]] bool RewriteListLines(const std::string& list_path, const std::vector<std::string>& lines);

// "name !password", "name " without a password; a '!' is put before a password that lacks one.
std::string FileRequestLine(std::string_view name, std::string_view password);

// The request file a call sends: "files.req" of the folder renamed to "%04X%04X.REQ" (the remote's net and node);
// requests already waiting under that name are kept (the new ones are added). The path, or empty when the folder
// holds no requests or they could not be moved (the log says why).
std::string MakeSessionRequestFile(const std::string& folder, int net, int node);
// Puts the requests of a session that did not get them answered back into "files.req", added to requests made
// meanwhile; false when they could not be (logged "Cannot rename %s to %s").
bool RestoreSessionRequestFile(const std::string& folder, const std::string& request_file);

}  // namespace mailer
