#include "mailer/session/isdn_detection.h"

#include "core/address/address_text.h"
#include "core/address/node_lookup_service.h"
#include "platform/win/code_page.h"

namespace mailer {

bool IsIsdnSystem(std::string_view address, const core::CConfigList& isdn_list)
{
    if (isdn_list.INT2 == 0)
        return false;
    int zone = 0, net = 0, node = 0, point = 0;
    if (core::ParseAddress(address, zone, net, &node, &point) < 3)
        return false;
    core::NodeInfo info;
    if (core::NodeLookup().FindNodeByAddress(zone, net, node, point, info) == 0)
        return false;
    const std::string flags = platform::win::UpperAnsi(info.rest);
    for (const std::string& word : isdn_list) {
        const std::string wanted = platform::win::UpperAnsi(word);
        if (!wanted.empty() && flags.find(wanted) != std::string::npos)
            return true;
    }
    return false;
}

bool IsIsdnSystem(std::string_view address)
{
    core::CConfigList list;
    (void)list.LoadList(kIsdnListFile, 0);
    return IsIsdnSystem(address, list);
}

}  // namespace mailer
