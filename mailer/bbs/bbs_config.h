#pragma once
// The BBS's configuration lists in the base folder: the users (`bbsuser.cfg`), the security levels with their
// daily minutes (`bbsgrps.cfg`), the file areas (`bbsfare.cfg`) and the main settings (`bbsmain.cfg`, five
// items), with their defaults, and the level and group tests of menus and file areas.

#include <string>
#include <string_view>
#include <vector>

#include "core/config/config_list.h"

namespace mailer {

struct BbsSessionUser;

inline constexpr const char* kBbsUserFile = "bbsuser.cfg";
inline constexpr const char* kBbsLevelFile = "bbsgrps.cfg";
inline constexpr const char* kBbsAreaFile = "bbsfare.cfg";
inline constexpr const char* kBbsMainFile = "bbsmain.cfg";

// The default security level: level 10 with 20 minutes a day.
inline constexpr const char* kBbsDefaultLevel = "10\t20";

// `BbsEnsureConfigFiles`: each of the four lists that holds no item is saved with its default content.
void BbsEnsureConfigFiles();

// `BbsMainSettings`: the items of `bbsmain.cfg` as the BBS reads them.
struct BbsMainSettings
{
    std::string new_user_groups;  // item 0, TAB field 1
    std::string start_language;   // item 2
    std::string page_sound;       // item 3; "BEEP" is the system beep
    int new_user_level = 0;       // item 4, TAB field 0
};
BbsMainSettings ReadBbsMainSettings(const core::CConfigList& list);
BbsMainSettings LoadBbsMainSettings();
// The five default items.
std::vector<std::string> DefaultBbsMainItems();

// `BbsGroupsMatch`: an empty mask or one holding '*' matches every user; otherwise every letter of the mask
// must be among the user's group letters.
bool BbsGroupsMatch(std::string_view mask, std::string_view groups);
// `BbsAreaAllowed`: the user's level is not below field 2 of the area line and field 3 matches his groups.
bool BbsAreaAllowed(std::string_view area_line, const BbsSessionUser& user);

// The daily time of a level: the minutes of the highest level of the list that is not above it, as seconds;
// `current` when no level of the list qualifies.
int BbsDailySeconds(const core::CConfigList& levels, int level, int current);

}  // namespace mailer
