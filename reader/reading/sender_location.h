#pragma once
// The sender's location in the header band: from the nodelist entry of the origin address, or from the city
// list "Cities.def" by net, node and point (then by net and node, then by net); and for a sender behind an
// Internet gateway, the reply address of the mail or the name the list "Emails.def" gives it.

#include <functional>
#include <string>
#include <string_view>

#include "core/config/config_list.h"
#include "core/msgbase/mail_header.h"

namespace reader {

inline constexpr const char* kCitiesFile = "Cities.def";
inline constexpr const char* kEmailsFile = "Emails.def";

// The two lists of the run (ANSI, ',' read as TAB), loaded at start-up.
core::CConfigList& CitiesList();
core::CConfigList& EmailsList();
void LoadLocationLists();

struct LocationSources
{
    const core::CConfigList& cities;
    const core::CConfigList& emails;
    // The nodelist's location of an address (ANSI); false when the address is not listed.
    std::function<bool(const core::MailHeader::Address&, std::string&)> nodelist;
};

// The location for a mail with its stored (OEM) text; empty when the origin's net is 0 or nothing is known.
std::string SenderLocation(const core::MailHeader& header, std::string_view text, bool nodelist_first,
                           const LocationSources& sources);
// The same with the lists of the run and the nodelist look-up.
std::string SenderLocation(const core::MailHeader& header, std::string_view text, bool nodelist_first);

}  // namespace reader
