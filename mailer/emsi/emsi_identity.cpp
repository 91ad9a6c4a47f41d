#include "mailer/emsi/emsi_identity.h"

#include <algorithm>
#include <vector>

#include "core/lang/version_info.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/profile_settings.h"

namespace mailer {

namespace {

constexpr int kProductName = 1;
constexpr int kFileVersion = 2;

}  // namespace

EmsiDatFields LoadEmsiIdentity()
{
    using core::ProfileGetString;
    using core::ProfileSection;
    EmsiDatFields f;
    f.product = core::GetVersionInfoString(kProductName);
    f.version = core::GetVersionInfoString(kFileVersion);
    f.system_name = ProfileGetString(ProfileSection::Common, "SystemName", "");
    f.location = ProfileGetString(ProfileSection::Common, "Location", "");
    f.sysop = ProfileGetString(ProfileSection::Common, "FirstName", "") + " " +
              ProfileGetString(ProfileSection::Common, "SecondName", "");
    f.phone = ProfileGetString(ProfileSection::Common, "Telephone", "");
    return f;
}

std::string OwnEmsiAddresses(std::string_view given)
{
    std::string list(given);
    core::AppendOwnAkas(list, true);
    std::vector<std::string_view> seen;
    std::string out;
    std::size_t i = 0;
    while ((i = list.find_first_not_of(" \t\r\n", i)) != std::string::npos) {
        const std::size_t end = std::min(list.find_first_of(" \t\r\n", i), list.size());
        const std::string_view word = std::string_view(list).substr(i, end - i);
        i = end;
        if (std::find(seen.begin(), seen.end(), word) != seen.end())
            continue;
        seen.push_back(word);
        if (!out.empty())
            out += ' ';
        out += word;
    }
    return out;
}

std::string CallerCompatCodes(bool no_hydra, bool no_zedzap)
{
    std::string codes;
    if (!no_hydra)
        codes += "HYD,";
    if (!no_zedzap || no_hydra)
        codes += "ZAP,";
    return codes + "ZMO,ARC,FNC";
}

std::string AnswerCompatCodes(const RemoteSessionData& caller)
{
    return std::string(caller.HasCompatCode("ZAP") ? "ZAP," : "ZMO,") + "ARC,FNC";
}

}  // namespace mailer
