#pragma once
// A new header file of an area made from its text file alone: each record of the ".mes" file gives the header
// its prefix holds. Records are walked by their stored lengths, each checked for its marker and a length that
// stays inside the file; a record whose mail has a later record (a replaced text) is an old copy and left out.
// The area's pair is replaced through the pair replacement, so the header file is never half written.

#include <string>

namespace basetool {

class BaseGuard;

enum class HeaderRebuildResult {
    Done,
    Refused,      // the guard refused the change or the base name is not eight digits (its box was shown)
    CannotOpen,   // the text file cannot be read or the new files cannot be made
    BadRecord,    // a record without its marker or with a length outside the file: nothing changed
    NotReplaced,  // the new header file could not take the old one's place
};

HeaderRebuildResult RebuildHeaderFile(BaseGuard& guard, const std::string& folder, const std::string& base_name);

}  // namespace basetool
