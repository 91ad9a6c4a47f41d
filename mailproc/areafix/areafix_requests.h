#pragma once
// The pieces of an areafix request apart from the dialogs: the area tags taken from selected mail text, the areas
// linked to an uplink, the request lines of a typed text, unlinking a tag here, and asking a boss for a fresh echo
// list by file request.

#include <string>
#include <string_view>
#include <vector>

namespace mailproc {

// The first word of each line of at least 2 characters (leading characters that are neither letters, digits
// nor one of "._*\/-!$" skipped), when it holds only such characters; joined by CR LF.
std::string AreaTagsOfText(std::string_view text);

// The areas from the third on (NETMAIL and LOCALMAIL left out) linked to the uplink, neither local nor with bit
// 0x04 of byte 446 set: tag without a leading '#', TAB, description.
std::vector<std::string> LinkedAreaRows(std::string_view uplink);
// "-TAG" and CR LF in front of the request text.
std::string WithUnlinkLine(std::string_view tag, std::string_view request);

// The lines of the text (split at CR LF), trimmed, empty ones left out; "+" in front when asked, except before a
// line beginning with '-' or '%'.
std::vector<std::string> RequestLinesOfText(std::string_view text, bool plus_prefix);

// Every area with the tag (without regard to case) loses its uplink, each after "DN_READTAR" answered Yes; No
// stops the walk. false when it was stopped.
bool UnlinkAreaTag(std::string_view tag);

// Appends the boss's echo list file name (field 7) to "files.req" in the boss's outbound folder: 1 after
// "M_ADDEDECFR", 0 after "E_NOELCONF" (no name) or "E_FRCFAIL".
int RequestEchoList(const std::string& boss_line);

}  // namespace mailproc
