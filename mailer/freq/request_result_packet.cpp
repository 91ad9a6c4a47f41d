#include "mailer/freq/request_result_packet.h"

#include <cstdio>
#include <ctime>

#include "core/address/address_text.h"
#include "core/lang/fido_date.h"
#include "core/lang/version_info.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailer/freq/request_file.h"
#include "mailproc/packets/packet_file.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

bool ParseFtn(std::string_view text, FtnAddress& out)
{
    int zone = 0, net = 0, node = 0, point = 0;
    if (text.empty() || core::ParseAddress(text, zone, net, &node, &point) == 0)
        return false;
    out = {static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(net), static_cast<std::uint16_t>(node),
           static_cast<std::uint16_t>(point)};
    return true;
}

FtnAddress CallerAddress(const RemoteSessionData& caller)
{
    FtnAddress a;
    for (const std::string& aka : caller.akas) {
        if (!aka.empty()) {
            (void)ParseFtn(aka, a);
            break;
        }
    }
    return a;
}

}  // namespace

bool GetOwnMainAddress(int& zone, int& net, int& node, int& point)
{
    std::string own;
    const core::CConfigList bosses = core::BossListCopy();
    if (!bosses.IsEmpty()) {
        own = core::BossLineField(bosses.GetHead(), core::kBossOwnAddress);
    } else {
        for (const std::string& aka : core::OwnAkaListCopy()) {
            if (!aka.empty()) {
                own = aka;
                break;
            }
        }
    }
    int z = 0, n = 0, f = 0, p = 0;
    if (own.empty() || core::ParseAddress(own, z, n, &f, &p) == 0)
        return false;
    zone = z;
    net = n;
    node = f;
    point = p;
    return true;
}

std::string RequestResultMailText(const FtnAddress& own, const FtnAddress& caller, std::uint32_t now,
                                  const std::string& result_text)
{
    char line[128];
    std::string text;
    std::snprintf(line, sizeof line, "\x01INTL %d:%d/%d %d:%d/%d\r", caller.zone, caller.net, caller.node, own.zone,
                  own.net, own.node);
    text += line;
    if (caller.point != 0) {
        std::snprintf(line, sizeof line, "\x01TOPT %d\r", caller.point);
        text += line;
    }
    if (own.point != 0) {
        std::snprintf(line, sizeof line,
                      "\x01"
                      "FMPT %d\r",
                      own.point);
        text += line;
    }
    std::snprintf(line, sizeof line, "\x01MSGID: %d:%d/%d.%d %08X\r", own.zone, own.net, own.node, own.point,
                  static_cast<unsigned>(now));
    text += line;
    text += "\x01PID: " + core::GetVersionText(0) + "\r";
    return text + result_text;
}

bool WriteRequestResultPacket(const RemoteSessionData& caller, const std::string& result_text, SendList& send_list)
{
    const std::string folder = core::MakePath(core::BasePath(), kRequestResultFolder);
    (void)pw::CreateDirectoryPath(folder);
    FtnAddress own;
    int zone = 0, net = 0, node = 0, point = 0;
    if (GetOwnMainAddress(zone, net, node, point))
        own = {static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(net), static_cast<std::uint16_t>(node),
               static_cast<std::uint16_t>(point)};
    const FtnAddress to = CallerAddress(caller);

    mailproc::PacketRoute route;
    route.own = own;
    route.destination = to;
    mailproc::PacketFile packet;
    if (!packet.Create(folder, mailproc::BuildPacketHeaderNow(route), {"PKT", true}))
        return false;
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    mailproc::PackedMessageFields message;
    message.orig_node = own.node;
    message.dest_node = to.node;
    message.orig_net = own.net;
    message.dest_net = to.net;
    message.attribute = 0;
    message.date = core::FormatFidoDate(static_cast<std::time_t>(now));
    message.to = PrintableRequestText(caller.sysop);  // cut to the field's 35 characters by the writer
    message.from = kRequestProcessorName;
    message.subject = kRequestResultSubject;
    message.text = RequestResultMailText(own, to, now, result_text);
    if (!packet.Append(message) || !packet.Close()) {
        (void)pw::DeleteFile(packet.Path());
        return false;
    }
    send_list.Add(packet.Path(), true);
    return true;
}

}  // namespace mailer
