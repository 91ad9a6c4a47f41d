#pragma once
// The file search of the BBS ("SEARCHFILE"): every file list of the areas the user may enter is searched for
// a text, without regard to case, and each entry that holds it is shown with a mark character, so that the
// page prompt can mark it for a download.

#include <string>
#include <string_view>
#include <vector>

#include "mailer/bbs/bbs_terminal.h"
#include "mailer/bbs/files_bbs.h"

namespace mailer {

// Lines of a file list are read up to this many characters in the search.
constexpr std::size_t kBbsSearchLineMax = 1023;

// The entries of a file list for the search: each starts with a line that does not begin with a blank, and
// holds the lines beginning with a blank that follow it (such lines before the first entry are dropped).
std::vector<std::vector<std::string>> GroupFilesBbsEntries(const std::vector<std::string>& lines);
// Whether any line of the entry, upper-cased, holds the upper-cased text.
bool FilesBbsEntryMatches(const std::vector<std::string>& entry, std::string_view upper_text);

// `BbsSearchFiles`.
void BbsSearchFiles(BbsTerminal& t, std::vector<std::string>& marked);

}  // namespace mailer
