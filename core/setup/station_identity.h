#pragma once
// What the station knows of itself for the run: the data directory (set once at start-up), the user's names
// and the alias list. The setup dialogs replace them on OK; any thread reads copies.

#include <string>
#include <string_view>

#include "core/config/config_list.h"

namespace core {

constexpr std::size_t kMaxUserName = 99;

void SetDataDirectory(std::string_view folder);
std::string DataDirectory();

struct UserNames
{
    std::string first;
    std::string last;
};
// The names trimmed and cut to 99 characters each.
void SetUserNames(std::string_view first, std::string_view last);
UserNames CurrentUserNames();

void SetAliasList(const CConfigList& aliases);
CConfigList AliasListCopy();

// The names from `FirstName` and `SecondName` and the aliases from `Aliases` (comma-separated, "(...)" kept
// together).
void LoadStationIdentity();

}  // namespace core
