#include "mailproc/scanner/route_table.h"

#include <cstdio>

#include "core/address/address_text.h"
#include "core/config/config_list.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailproc/scanner/address_mask.h"

namespace mailproc {

namespace {

std::string Format(const char* format, const std::string& a, const std::string& b = {})
{
    char line[600];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
    return line;
}

}  // namespace

std::string MaskText(const FtnAddress& a)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d:%d/%d.%d", a.zone, a.net, a.node, a.point);
    return text;
}

bool SameAddress(const FtnAddress& a, const FtnAddress& b)
{
    return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point == b.point;
}

FtnAddress ParseFtnAddress(const std::string& text)
{
    int zone = 0, net = 0, node = 0, point = 0;
    (void)core::ParseAddress(text, zone, net, &node, &point);
    return {static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(net), static_cast<std::uint16_t>(node),
            static_cast<std::uint16_t>(point)};
}

PacketRoute RouteEntry::Packet() const
{
    PacketRoute route;
    route.own = own;
    route.destination = destination;
    route.password = password.substr(0, PacketHeader::kPasswordSize);
    route.has_alternate = has_alternate;
    route.alternate = alternate;
    return route;
}

std::string RouteEntry::OutboundDir() const
{
    const FtnAddress& a = has_alternate ? alternate : destination;
    return core::MakePath(core::OutboundPath(), core::FormatAddressDir(a.zone, a.net, a.node, a.point));
}

RouteTable::RouteTable(const core::CConfigList& bosses)
{
    for (const std::string& line : bosses) {
        RouteEntry e;
        e.destination_text = core::BossLineField(line, core::kBossAddress);
        e.destination = ParseFtnAddress(e.destination_text);
        e.own_text = core::BossLineField(line, core::kBossOwnAddress);
        e.own = ParseFtnAddress(e.own_text);
        e.password = core::BossLineField(line, core::kBossPacketPassword);
        e.rule = core::BossLineField(line, core::kBossRoutingRule);
        e.packer = core::BossLineField(line, core::kBossPacker);
        m_entries.push_back(std::move(e));
    }
    m_boss_count = m_entries.size();
}

int RouteTable::EchoRoute(const FtnAddress& uplink) const
{
    for (std::size_t i = 0; i < m_boss_count; ++i)
        if (SameAddress(m_entries[i].destination, uplink))
            return static_cast<int>(i);
    return -1;
}

int RouteTable::BossRoute(const FtnAddress& destination, const FtnAddress& origin, bool aka_route, int diagnostic_level,
                          std::vector<std::string>& log) const
{
    const std::string text = MaskText(destination);
    for (std::size_t i = 0; i < m_boss_count; ++i) {
        const RouteEntry& e = m_entries[i];
        const RouteRule rule = SplitRouteRule(e.rule);
        if (diagnostic_level >= 2) {
            log.push_back(Format("Boss-Routing for %s", e.destination_text));
            log.push_back(Format("RouteTo '%s'", rule.route));
            log.push_back(Format("Except  '%s'", rule.except));
        }
        int route = -1;
        if (aka_route && FirstMask(rule.route) == "*") {
            // The boss of the own address the mail was written from.
            for (std::size_t j = 0; j < m_entries.size() && route < 0; ++j)
                if (SameAddress(m_entries[j].destination, origin))
                    route = static_cast<int>(j);
            if (route < 0)
                continue;
        } else if (!MatchAddressList(text, rule.except) && MatchAddressList(text, rule.route)) {
            route = static_cast<int>(i);
        }
        if (route >= 0) {
            log.push_back(
                Format("Routing to %s through %s", text, m_entries[static_cast<std::size_t>(route)].destination_text));
            return route;
        }
    }
    return -1;
}

std::size_t RouteTable::DirectRoute(const DirectTarget& target, const FtnAddress& origin)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const RouteEntry& e = m_entries[i];
        if (SameAddress(e.destination, target.destination) && e.has_alternate == target.has_alternate &&
            (!e.has_alternate || SameAddress(e.alternate, target.alternate)))
            return i;
    }
    RouteEntry e;
    e.destination = target.destination;
    e.destination_text = MaskText(target.destination);
    e.own = origin;
    e.own_text = MaskText(origin);
    e.rule = e.destination_text;
    e.has_alternate = target.has_alternate;
    e.alternate = target.alternate;
    e.direct = true;
    m_entries.push_back(std::move(e));
    return m_entries.size() - 1;
}

}  // namespace mailproc
