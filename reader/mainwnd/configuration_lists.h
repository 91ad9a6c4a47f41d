#pragma once
// The configuration lists that the main window loads at start-up for rooms that keep none of their own yet:
// each is the list of its ".cfg" or ".def" file, held for the whole run and read by the dialogs and jobs that
// use it. The lists of rooms that keep their own (lines and the redial values, typing replacements, conversions,
// gateway, sounds, packers, own addresses, call costs, faxes, the result format, remote monitor, events, user area
// order, location lists, file echoes) are loaded into those.

#include "core/config/config_list.h"

namespace reader {

struct ConfigurationLists
{
    core::CConfigList isdn;           // "isdn.cfg"
    core::CConfigList receivers;      // "receiver.cfg"
    core::CConfigList request_tool;   // "exfrtool.cfg"
    core::CConfigList icon_order;     // "iconord.cfg"
    core::CConfigList aliases;        // `Aliases` of section Common
    core::CConfigList address_book;   // "adrbook.cfg"
    core::CConfigList nodelists;      // "nodelist.cfg"
    core::CConfigList carbon_copies;  // "Carbons.cfg"
    core::CConfigList header_templates;
    core::CConfigList footer_templates;
    core::CConfigList origin_templates;
};

// The lists of the run; the main window fills them on the user-interface thread.
ConfigurationLists& StartupLists();

}  // namespace reader
