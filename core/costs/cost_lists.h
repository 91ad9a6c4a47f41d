#pragma once
// The two lists of the call-cost accounting, loaded once at start-up and held for the whole run:
//   "costuser.cfg", the zone table: INT1 accounting on (1) or off (0), INT3 the connect offset in seconds; one
//     line per dialled-number prefix, "prefix TAB zone" (the prefix "default" for all other numbers);
//   "costbase.cfg", the price table: "zone TAB cost per unit TAB weekday windows TAB weekend windows TAB
//     currency", five empty fields behind.
// The call of the mailer thread reads them while the setup dialogs change them on the user-interface thread,
// so each is handed out as a copy and replaced as a whole.

#include <string>

#include "core/config/config_list.h"

namespace core {

constexpr const char* kCostZoneFile = "costuser.cfg";
constexpr const char* kCostPriceFile = "costbase.cfg";

// The line added to an empty zone table: "Default", TAB and a change-me notice in German (CP1252), English and
// Russian (CP1251).
std::string DefaultCostZoneLine();

CConfigList CostZoneList();
void SetCostZoneList(CConfigList list);
CConfigList CostPriceList();
void SetCostPriceList(CConfigList list);

// Start-up: both files, and the default line when the zone table then holds none.
void LoadCostLists();
// The file's contents in place of the list in memory (what Cancel of the setup does), the zone table with the
// default line when it holds none; 1 loaded, 0 failed.
int ReloadCostZoneList();
int ReloadCostPriceList();

}  // namespace core
