#include "mailproc/scanner/direct_route.h"

#include <cstdio>

#include "core/address/node_lookup_service.h"

namespace mailproc {

namespace {

template <class... Args> std::string Format(const char* format, Args... args)
{
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

}  // namespace

DirectTarget DecideDirectRoute(const core::MailHeader& mail, core::NodeLookupService& lookup,
                               std::vector<std::string>& log)
{
    const auto& d = mail.destination;
    DirectTarget target;
    target.destination = {d.zone, d.net, d.node, d.point};
    log.push_back(Format("DirectMail to %d:%d/%d.%d", d.zone, d.net, d.node, d.point));

    core::NodeInfo info;
    const bool listed = lookup.FindNodeByAddress(d.zone, d.net, d.node, d.point, info) == 1;
    const bool to_boss = (mail.status & core::kMailDirectRoute) != 0;
    bool via_boss = false;
    if (to_boss && (!listed || d.point != 0)) {
        target.destination.point = 0;
        log.push_back("This mail will be sent to his BOSS");
        via_boss = true;
    } else if (!listed && !to_boss && d.point != 0) {
        log.push_back(Format("Unlisted Point %d:%d/%d.%d", d.zone, d.net, d.node, d.point));
        log.push_back("This mail will be sent to his BOSS !");
        target.destination.point = 0;
    }
    // The boss named in the mail itself: its folder holds the packet, the header still names the destination.
    if (via_boss && (mail.route_zone != 0 || mail.route_net != 0 || mail.route_node != 0)) {
        target.has_alternate = true;
        target.alternate = {mail.route_zone, mail.route_net, static_cast<std::uint16_t>(mail.route_node), 0};
        log.push_back(Format("Alternate address is %d:%d/%d", mail.route_zone, mail.route_net, mail.route_node));
    }
    return target;
}

}  // namespace mailproc
