#include "mailproc/scanner/outbound_scanner.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/address/node_lookup_service.h"
#include "core/config/config_list.h"
#include "core/logs/mailer_log.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/export_marks.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/folder_claims.h"
#include "mailproc/bundles/bundle_name.h"
#include "mailproc/bundles/pack_mail.h"
#include "mailproc/packets/packed_message.h"
#include "mailproc/packets/packet_file.h"
#include "mailproc/scanner/attach_files.h"
#include "mailproc/scanner/direct_route.h"
#include "mailproc/scanner/route_table.h"
#include "mailproc/scanner/saved_copies.h"
#include "mailproc/tosser/tosser_counters.h"
#include "mailproc/tosser/traffic_log.h"
#include "platform/win/file_system.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

std::mutex g_scan_lock;

void Log(const std::string& line)
{
    core::MailerLogLine(line);
}

std::string Format(const char* format, const std::string& a, const std::string& b = {})
{
    char line[600];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
    return line;
}

FtnAddress Node(const core::MailHeader::Address& a)
{
    return {a.zone, a.net, a.node, 0};
}

bool WaitsForExport(const core::MailHeader& h)
{
    return (h.status & core::kMailToExport) != 0 &&
           (h.status & (core::kMailDeleted | core::kMailExported | core::kMailFrozen)) == 0;
}

// A mail chosen for export and the route it takes.
struct Planned
{
    int route = -1;  // -1: no route
    int mark = -1;   // its export mark
    std::vector<std::string> log;
};

// The mails in one packet, so that a packet that cannot be finished gives them back to their areas.
struct PacketMails
{
    std::vector<std::pair<int, core::ExportMark>> mails;  // area index, mark (without its text)
};

struct Scan
{
    explicit Scan(const core::CConfigList& bosses) : routes(bosses) {}

    RouteTable routes;
    std::vector<PacketSlot> echo_packets, netmail_packets;  // by route
    std::vector<PacketMails> echo_mails, netmail_mails;
    bool netmail_opened = false;  // CreatePacket's flag; the packets are closed one by one
    AreaCounts counts;
    bool aka_route = false;
    int diagnostic_level = 0;
    SavedCopySwitches copies;
    std::set<int> copy_areas;
    std::vector<std::string> lines;  // mailer lines of the area being scanned, written together

    void Log(std::string line) { lines.push_back(std::move(line)); }
    void Log(const std::vector<std::string>& more) { lines.insert(lines.end(), more.begin(), more.end()); }
    void Flush()
    {
        core::MailerLogLines(lines);
        lines.clear();
    }

    void GrowSlots()
    {
        echo_packets.resize(routes.Size());
        netmail_packets.resize(routes.Size());
        echo_mails.resize(routes.Size());
        netmail_mails.resize(routes.Size());
    }
};

// The route of one mail, with the lines the routing logs.
int RouteMail(Scan& scan, bool netmail_area, int echo_route, const core::MailHeader& h, std::vector<std::string>& log)
{
    if (!netmail_area)
        return echo_route;
    if (h.attributes & kAttrCrash) {
        const DirectTarget target = DecideDirectRoute(h, core::NodeLookup(), log);
        const std::size_t route =
            scan.routes.DirectRoute(target, {h.origin.zone, h.origin.net, h.origin.node, h.origin.point});
        scan.GrowSlots();
        return static_cast<int>(route);
    }
    return scan.routes.BossRoute(Node(h.destination), Node(h.origin), scan.aka_route, scan.diagnostic_level, log);
}

// Writes the mail into its route's packet of its kind; false when the packet could not be created or written.
bool WriteMail(Scan& scan, std::size_t route, bool echomail, int area_index, const core::ExportMark& mark,
               const std::string& tag)
{
    const RouteEntry& e = scan.routes.At(route);
    const core::MailHeader& h = mark.header;
    PacketSlot& slot = echomail ? scan.echo_packets[route] : scan.netmail_packets[route];
    if (!slot && !CreatePacket(e.Packet(), scan.echo_packets[route], scan.netmail_packets[route], true, echomail,
                               scan.netmail_opened)) {
        scan.Log(Format("Unable to create a packet for %s", e.destination_text));
        return false;
    }
    PackedMessageFields m;
    m.orig_node = e.own.node;
    m.orig_net = e.own.net;
    m.dest_node = echomail ? e.destination.node : h.destination.node;
    m.dest_net = echomail ? e.destination.net : h.destination.net;
    m.attribute = PackedAttribute(h.attributes, echomail);
    m.date = h.date.Get();
    m.to = h.to.Get();
    m.from = h.from.Get();
    m.subject = h.subject.Get();
    if (!echomail && (h.attributes & kAttrFileAttached)) {
        std::vector<std::string> lines;
        m.subject = AttachFilesToXfer(e.OutboundDir(), h, lines);
        scan.Log(lines);
    }
    PackedTextParts parts;
    parts.echomail = echomail;
    parts.area_tag = tag;
    parts.seen_by_net = e.destination.net;
    parts.seen_by_node = e.destination.node;
    parts.origin_is_point = h.origin.point != 0;
    parts.origin_net = h.origin.net;
    parts.origin_node = h.origin.node;
    m.text = BuildPackedText(mark.text, parts);
    if (!slot->Append(m)) {
        scan.Log(Format("Unable to write %s", slot->Path()));
        return false;
    }
    core::ExportMark kept = mark;
    kept.text.clear();
    (echomail ? scan.echo_mails : scan.netmail_mails)[route].mails.emplace_back(area_index, std::move(kept));
    return true;
}

// Gives the mails of a packet that could not be finished back to their areas and removes the packet.
void TakeBack(const PacketFile& packet, const PacketMails& written)
{
    Log(Format("Unable to write %s", packet.Path()));
    (void)pw::DeleteFile(packet.Path());
    std::set<int> areas;
    for (const auto& [area, mark] : written.mails) {
        (void)core::DbUnmarkExported(area, std::span(&mark, 1));
        areas.insert(area);
    }
    for (const int area : areas)
        (void)core::DbSetAreaScanFlag(area, 1);
}

void ClosePacketsOf(Scan& scan)
{
    for (std::size_t i = 0; i < scan.routes.Size(); ++i) {
        for (auto* kind : {&scan.echo_packets, &scan.netmail_packets}) {
            PacketSlot& slot = (*kind)[i];
            if (slot && !slot->Close())
                TakeBack(*slot, (kind == &scan.echo_packets ? scan.echo_mails : scan.netmail_mails)[i]);
            slot.reset();
        }
    }
}

void SaveCopy(Scan& scan, bool echomail, const core::ExportMark& mark, const std::string& tag)
{
    if (!(echomail ? scan.copies.echomail : scan.copies.netmail))
        return;
    const int index = StoreSavedCopy(echomail, mark.header, SavedCopyText(echomail, tag, mark.text));
    if (index < 0)
        return;
    scan.copy_areas.insert(index);
    scan.Log(Format("CC -> %s", echomail ? kSavedEchomailArea : kSavedNetmailArea));
}

void ScanArea(Scan& scan, int index, const core::AreaRecord& area)
{
    const std::string tag = area.tag.Get();
    const bool netmail_area = index == 0;
    std::vector<core::MailHeader> headers;
    if (!core::DbReadAllHeaders(index, headers)) {
        (void)core::DbSetAreaScanFlag(index, 1);
        return;
    }
    const int echo_route = netmail_area ? -1 : scan.routes.EchoRoute(ParseFtnAddress(area.uplink.Get()));

    // Routing first, with no lock held: the nodelist may keep it waiting, or ask the user.
    std::vector<Planned> plans;
    std::vector<core::ExportMark> marks;
    bool left_behind = false;
    for (std::size_t n = 0; n < headers.size(); ++n) {
        const core::MailHeader& h = headers[n];
        if (!WaitsForExport(h))
            continue;
        Planned p;
        std::uint32_t add = core::kMailRead | core::kMailExported;
        if (h.attributes & kAttrKillSent) {
            p.log.push_back("Deleting after sent");
            add |= core::kMailDeleted;
        }
        p.log.push_back(Format("Mail %s -> %s", h.from.Get(), h.to.Get()));
        p.route = RouteMail(scan, netmail_area, echo_route, h, p.log);
        if (p.route < 0) {
            p.log.push_back(Format("No uplink defined for area %s", tag));
            left_behind = true;
        } else {
            core::ExportMark mark;
            mark.n = static_cast<int>(n);
            mark.seen = h;
            mark.add_status = add;
            mark.text_limit = kMaxStoredTextRead;
            p.mark = static_cast<int>(marks.size());
            marks.push_back(std::move(mark));
        }
        plans.push_back(std::move(p));
    }
    if (plans.empty())
        return;

    // The headers are rewritten and the texts read under one hold of the area's lock.
    if (!marks.empty() && core::DbMarkExported(index, marks) != core::AREADB_OK)
        for (auto& m : marks)
            m.marked = false;

    bool announced = false;
    std::vector<core::ExportMark> unwritten;
    for (const Planned& p : plans) {
        // A mail that changed since it was read waits for the next scan.
        if (p.mark >= 0 && !marks[static_cast<std::size_t>(p.mark)].marked) {
            left_behind = true;
            continue;
        }
        if (!announced) {
            scan.Log(Format("     New mail in %s :", tag));
            announced = true;
        }
        scan.Log(p.log);
        if (p.mark < 0)
            continue;
        const core::ExportMark& mark = marks[static_cast<std::size_t>(p.mark)];
        if (!WriteMail(scan, static_cast<std::size_t>(p.route), !netmail_area, index, mark, tag)) {
            unwritten.push_back(mark);
            left_behind = true;
            continue;
        }
        scan.counts.Add(index);
        SaveCopy(scan, !netmail_area, mark, tag);
    }
    if (!unwritten.empty())
        (void)core::DbUnmarkExported(index, unwritten);
    // Mail left behind is taken by the next scan.
    if (left_behind)
        (void)core::DbSetAreaScanFlag(index, 1);
}

// The packer of the first boss line with exactly the entry's address.
std::string BossPacker(const RouteTable& routes, std::size_t entry)
{
    for (std::size_t i = 0; i < routes.BossCount(); ++i)
        if (SameAddress(routes.At(i).destination, routes.At(entry).destination))
            return routes.At(i).packer;
    return {};
}

void PackBundles(const RouteTable& routes)
{
    for (std::size_t i = 0; i < routes.BossCount(); ++i) {
        const std::string packer = BossPacker(routes, i);
        if (packer.empty())
            continue;
        const std::string dir = routes.At(i).OutboundDir();
        // A session sending from the folder keeps its bundle as it is; the packets wait for the next scan.
        (void)mailer::RunUnlessClaimed(dir, [&] {
            std::string bundle;
            (void)MakeBundleName(dir, bundle);
            (void)PackMail(bundle, core::MakePath(dir, "*.pkt"), packer, [](const std::string& l) { Log(l); });
        });
    }
}

}  // namespace

int OutboundScanner()
{
    std::lock_guard lock(g_scan_lock);
    Log("== Scanning for outbound mail");
    (void)pw::CreateDirectoryPath(core::OutboundPath());
    Scan scan(core::BossListCopy());
    scan.aka_route = core::ProfileGetInt(core::ProfileSection::Common, "AKARoute", 0) != 0;
    scan.diagnostic_level = core::DiagnosticLevel();
    scan.copies = LoadSavedCopySwitches();
    scan.GrowSlots();

    core::AreaRecord area;
    bool flags_taken = false;
    for (int index = 0; core::DbGetAreaByIndex(index, area) == core::AREADB_OK; ++index) {
        if (area.carbon_copy == 1 || !core::DbTakeAreaScanFlag(index))
            continue;
        flags_taken = true;
        ScanArea(scan, index, area);
        scan.Flush();  // the area's lines, written together
    }
    if (flags_taken)
        (void)core::DbSaveAreas();

    ClosePacketsOf(scan);
    (void)WriteTrafficLog("E", scan.counts);
    for (const int index : scan.copy_areas)
        (void)core::DbUpdateReadInfo(index);
    Log("== Outbound mail scan complete");
    if (core::ProfileGetInt(core::ProfileSection::Common, "PackOutbound", 1) != 0)
        PackBundles(scan.routes);
    return 1;
}

}  // namespace mailproc
