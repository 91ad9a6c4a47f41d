#pragma once
// Reply prefixes of a subject: "Re:" and "Re " count one, "Re[n]:" and "Re^n:" count n (any case, blanks
// between them skipped); a tossed subject with prefixes is written again as "Re: rest" or "Re[n]: rest".

#include <string>
#include <string_view>

namespace mailproc {

// The number of leading reply prefixes; rest gets the subject behind them.
int StripReplyPrefixes(std::string_view subject, std::string& rest);
// The subject as the tosser stores it: unchanged without prefixes, else "Re: %s" or "Re[%d]: %s", cut to 71.
std::string FoldReplySubject(std::string_view subject);

}  // namespace mailproc
