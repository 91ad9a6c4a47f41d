#include "mailer/emsi/emsi_password.h"

#include "core/address/address_text.h"
#include "core/msgbase/boss_lookup.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

constexpr int kBossPassword = 5;

struct Address
{
    int zone = 0, net = 0, node = 0, point = 0;
    bool operator==(const Address&) const = default;
};

Address Parse(std::string_view text)
{
    Address a;
    (void)core::ParseAddress(text, a.zone, a.net, &a.node, &a.point);
    return a;
}

}  // namespace

PasswordVerdict CheckPresentedPassword(const RemoteSessionData& caller)
{
    PasswordVerdict v;
    const core::CConfigList bosses = core::BossListCopy();
    bool boss_found = false;
    for (const std::string& aka : caller.akas) {
        const Address a = Parse(aka);
        for (const std::string& line : bosses) {
            const std::string boss = core::BossLineField(line, core::kBossAddress);
            if (boss.empty() || Parse(boss) != a)
                continue;
            if (!boss_found) {
                boss_found = true;
                v.own_address = core::BossLineField(line, core::kBossOwnAddress);
            }
            const std::string password = core::BossLineField(line, kBossPassword);
            if (password.empty())
                continue;
            if (!platform::win::EqualsNoCaseAnsi(password, caller.password)) {
                v.refused = true;
                v.refused_aka = aka;
                v.session_password.clear();
                return v;
            }
            if (v.session_password.empty())
                v.session_password = password;
        }
    }
    return v;
}

}  // namespace mailer
