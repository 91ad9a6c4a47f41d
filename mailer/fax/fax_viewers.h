#pragma once
// The two viewers of a fax notice, started by a double click on its lines in the reader: the document
// ("pages.tif") with line 0 of the fax settings (empty: xdg-open), a raw page ("PAGE%04x.FAX") with line 4 ("%1"
// where the page goes). Only the notice that the FAX-manager wrote in NETMAIL opens them, and only for files of
// that naming inside the fax base folder; the command is split into words once and the path is one argument of
// its own, no shell in between.

#include <string>
#include <string_view>
#include <vector>

namespace mailer {

// The viewer used when line 0 is empty.
inline constexpr const char* kDefaultFaxViewer = "xdg-open";

// The path that a notice line names before its last end mark ("pages.tif", ".fax"; found without regard to case):
// from after the nearest '*' before it (without one, the nearest blank) up to and with the mark, in the line's
// own case. Empty when the line holds no mark.
std::string FaxPathInLine(std::string_view line, std::string_view end_mark);

// Whether the path is a file that the fax reception made: inside the base folder (after every link), a regular
// file named "pages.tif" or "PAGE" + four hexadecimal digits + ".FAX".
bool IsReceivedFaxFile(const std::string& path, const std::string& base_folder);

// The words that start the viewer: the command's words, each "%1" in them the path; without "%1" the path
// follows as a word of its own.
std::vector<std::string> FaxViewerArguments(std::string_view command, const std::string& path);

// Whether the reader shows the FAX-manager's notice in NETMAIL now.
bool ShownMailIsFaxNotice();

// `ViewReceivedFax` and `ViewFaxPage` with the text of the double-clicked line: 1 when a viewer was started, 0
// after its message ("E_EXFAXV", "E_NODFAXVCONV", "E_PARAM1FA").
int ViewReceivedFax(std::string_view text);
int ViewFaxPage(std::string_view text);

}  // namespace mailer
