#include "core/setup/station_identity.h"

#include <mutex>

#include "core/settings/profile_settings.h"
#include "core/text/text_splitters.h"
#include "core/text/text_trim.h"

namespace core {
namespace {

struct Identity
{
    std::mutex lock;
    std::string data_directory;
    UserNames names;
    CConfigList aliases;
};

Identity& Run()
{
    static Identity identity;
    return identity;
}

std::string UserName(std::string_view text)
{
    std::string name(text);
    TrimString(name);
    if (name.size() > kMaxUserName)
        name.resize(kMaxUserName);
    return name;
}

}  // namespace

void SetDataDirectory(std::string_view folder)
{
    std::lock_guard lock(Run().lock);
    Run().data_directory = std::string(folder);
}

std::string DataDirectory()
{
    std::lock_guard lock(Run().lock);
    return Run().data_directory;
}

void SetUserNames(std::string_view first, std::string_view last)
{
    UserNames names{UserName(first), UserName(last)};
    std::lock_guard lock(Run().lock);
    Run().names = std::move(names);
}

UserNames CurrentUserNames()
{
    std::lock_guard lock(Run().lock);
    return Run().names;
}

void SetAliasList(const CConfigList& aliases)
{
    std::lock_guard lock(Run().lock);
    Run().aliases = aliases;
}

CConfigList AliasListCopy()
{
    std::lock_guard lock(Run().lock);
    return Run().aliases;
}

void LoadStationIdentity()
{
    SetUserNames(ProfileGetString(ProfileSection::Common, "FirstName", ""),
                 ProfileGetString(ProfileSection::Common, "SecondName", ""));
    CConfigList aliases;
    SplitCommaList(ProfileGetString(ProfileSection::Common, "Aliases", ""), aliases);
    SetAliasList(aliases);
}

}  // namespace core
