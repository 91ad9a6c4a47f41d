// The questions CFidoAddress answers from the station's lists: the boss list, the nodelist look-up (where the
// address book stands in for missing systems) and the profile.

#include "core/address/fido_address.h"

#include "core/address/node_lookup_service.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"

namespace core {

namespace {

// Boss line fields the address reads.
constexpr int kBossPhone = 2;
constexpr int kBossSecondDial = 5;
constexpr int kBossThirdDial = 4;
constexpr int kBossFourthDial = 16;
constexpr int kBossNotQueued = 21;

bool FindNode(const CFidoAddress& a, NodeInfo& info)
{
    return NodeLookup().FindNodeByAddress(a.Zone(), a.Net(), a.Node(), a.Point(), info) != 0;
}

}  // namespace

void CFidoAddress::MakeOutboundDir(std::string& out) const
{
    out = MakePath(OutboundPath(), DirForm());
    (void)platform::win::CreateDirectory(out);  // an existing folder is fine; callers find out on use
}

void CFidoAddress::GetSystemName(std::string* out) const
{
    if (!out)
        return;
    if (IsName()) {
        *out = m_text;
        return;
    }
    NodeInfo info;
    // An address-book entry has no system name: the address stands for it.
    *out = FindNode(*this, info) && !info.system.empty() ? info.system : TextForm();
}

int CFidoAddress::GetDialData(std::string* phone, std::string* second, std::string* third, std::string* fourth) const
{
    if (IsName()) {
        if (phone)
            *phone = m_text.substr(1);
        if (second)
            second->clear();
        return 1;
    }
    std::string line;
    for (int n = 0; GetBossLine(n, line); ++n) {
        if (BossLineField(line, kBossAddress) != m_text)
            continue;
        if (phone)
            *phone = BossLineField(line, kBossPhone);
        if (second)
            *second = BossLineField(line, kBossSecondDial);
        if (third)
            *third = BossLineField(line, kBossThirdDial);
        if (fourth)
            *fourth = BossLineField(line, kBossFourthDial);
        return 1;
    }
    NodeInfo info;
    // An address-book entry has no number to dial, only the mark in its place.
    if (!FindNode(*this, info) || info.phone == kAddressBookPhone)
        return 0;
    if (second)
        second->clear();
    if (phone) {
        *phone = info.phone;
        TranslateDialNumber(*phone);
    }
    return 1;
}

int CFidoAddress::CompleteAddress(std::string_view text)
{
    if (text.find('#') != std::string_view::npos)
        return 0;
    std::string first;
    if (!GetBossLine(0, first))
        return 0;
    m_text = CompleteAddressText(BossLineField(first, kBossAddress), text);
    return 1;
}

int CFidoAddress::IsBoss() const
{
    const std::string own = DirForm();
    std::string line;
    for (int n = 0; GetBossLine(n, line); ++n) {
        if (BossLineField(line, kBossNotQueued) != "1")
            continue;
        CFidoAddress boss(BossLineField(line, kBossAddress));
        if (boss.DirForm() == own)
            return 1;
    }
    return 0;
}

DialPrefixes LoadDialPrefixes()
{
    DialPrefixes p;
    p.country_pref = ProfileGetString(ProfileSection::Prefixes, "CountryPref", "");
    p.country_repl = ProfileGetString(ProfileSection::Prefixes, "CountryRepl", "");
    p.city_pref = ProfileGetString(ProfileSection::Prefixes, "CityPref", "");
    p.internat_pref = ProfileGetString(ProfileSection::Prefixes, "InternatPref", "");
    return p;
}

void TranslateDialNumber(std::string& phone)
{
    TranslateDialNumber(phone, LoadDialPrefixes());
}

}  // namespace core
