#pragma once
// Copies of the user's own outgoing mail, kept when the carbon-copy list asks for them ("Carbons.cfg": INT3 for
// netmail, INT4 for echomail) in the areas "ASAVED:  MY_NETMAILS" and "ASAVED:  MY_ECHOMAILS", created when
// missing. A copy is the mail as it left, without SEEN-BY and PATH lines.

#include <string>
#include <string_view>

#include "core/msgbase/mail_header.h"

namespace mailproc {

inline constexpr const char* kSavedNetmailArea = "ASAVED:  MY_NETMAILS";
inline constexpr const char* kSavedEchomailArea = "ASAVED:  MY_ECHOMAILS";

struct SavedCopySwitches
{
    bool netmail = false;
    bool echomail = false;
};
// The two switches of "Carbons.cfg".
SavedCopySwitches LoadSavedCopySwitches();

// An echomail copy opens with "CarbonCopy from area <tag>" and the "AREA:" line; a netmail copy is the text.
std::string SavedCopyText(bool echomail, std::string_view area_tag, std::string_view text);

// Appends the copy of a mail (its header as the scan left it, kept undeleted) to its area; the area's index, or
// -1 when the area cannot be opened or the copy not stored (the copy is then skipped).
int StoreSavedCopy(bool echomail, const core::MailHeader& header, std::string_view text);

}  // namespace mailproc
