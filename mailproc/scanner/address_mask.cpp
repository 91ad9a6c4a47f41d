#include "mailproc/scanner/address_mask.h"

#include "core/msgbase/boss_lookup.h"
#include "core/text/text_splitters.h"

namespace mailproc {

int MatchAddressMask(std::string_view address, std::string_view mask)
{
    std::string m(mask);
    if (m.find('.') == std::string::npos)
        m += ".*";
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (i >= m.size())
            return 0;
        if (m[i] == '*')
            return 1;
        if (m[i] != '?' && m[i] != address[i])
            return 0;
    }
    return 1;
}

int MatchAddressList(std::string_view address, std::string_view masks)
{
    for (const auto mask : core::WhiteSpaceWords(masks))
        if (MatchAddressMask(address, mask))
            return 1;
    return 0;
}

RouteRule SplitRouteRule(std::string_view rule)
{
    const std::size_t comma = rule.find(',');
    if (comma == std::string_view::npos)
        return {std::string(rule), {}};
    return {std::string(rule.substr(0, comma)), std::string(rule.substr(comma + 1))};
}

std::string FirstMask(std::string_view masks)
{
    const auto words = core::WhiteSpaceWords(masks);
    return words.empty() ? std::string() : std::string(words.front());
}

int MatchRouteRule(std::string_view address, std::string_view rule)
{
    const RouteRule r = SplitRouteRule(rule);
    return !MatchAddressList(address, r.except) && MatchAddressList(address, r.route) ? 1 : 0;
}

int FindRouteBoss(std::string_view address, std::string& own_address)
{
    own_address.clear();
    if (address.find(':') == std::string_view::npos)
        return 0;
    std::string line;
    for (int n = 0; core::GetBossLine(n, line) == 1; ++n) {
        if (MatchRouteRule(address, core::BossLineField(line, core::kBossRoutingRule))) {
            own_address = core::BossLineField(line, core::kBossOwnAddress);
            return 1;
        }
    }
    return 0;
}

}  // namespace mailproc
