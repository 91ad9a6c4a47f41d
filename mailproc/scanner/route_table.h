#pragma once
// The route table of one scan: an entry per boss line, in list order, and behind them the direct routes that
// crash netmail adds. Each entry names the system its packets are addressed to, the own address they come from,
// the packet password and the folder they lie in; the table decides which entry a mail leaves through.

#include <cstddef>
#include <string>
#include <vector>

#include "mailproc/packets/packet_file.h"

namespace core {
class CConfigList;
}

namespace mailproc {

struct RouteEntry
{
    std::string destination_text;  // boss field 1, or "%d:%d/%d.%d" of a direct route
    FtnAddress destination;
    std::string own_text;  // boss field 4, or the mail's origin for a direct route
    FtnAddress own;
    std::string password;  // boss field 18, at most 8 characters of it are used
    std::string rule;      // boss field 19; a direct route's own destination text
    std::string packer;    // boss field 6; empty for a direct route
    bool has_alternate = false;
    FtnAddress alternate;  // a direct route's folder when set (point 0)
    bool direct = false;

    PacketRoute Packet() const;
    // OutboundPath and the directory form of the destination, or of the alternate address.
    std::string OutboundDir() const;
};

// Where a crash netmail goes: the destination decided by the nodelist and the alternate folder.
struct DirectTarget
{
    FtnAddress destination;
    bool has_alternate = false;
    FtnAddress alternate;
};

class RouteTable
{
public:
    explicit RouteTable(const core::CConfigList& bosses);

    std::size_t BossCount() const { return m_boss_count; }
    std::size_t Size() const { return m_entries.size(); }
    const RouteEntry& At(std::size_t i) const { return m_entries[i]; }

    // Echomail: the boss entry whose destination is the area's uplink; -1 when there is none.
    int EchoRoute(const FtnAddress& uplink) const;

    // Netmail by the boss rules. destination is the mail's destination with point 0, origin its origin node
    // (point 0). With aka_route, an entry whose first route mask is "*" stands for the first entry whose
    // destination is the origin node, and is passed over when there is none. Log lines go to log (the rules
    // themselves at diagnostic level 2 and above); -1 when no entry takes the mail.
    int BossRoute(const FtnAddress& destination, const FtnAddress& origin, bool aka_route, int diagnostic_level,
                  std::vector<std::string>& log) const;

    // A crash netmail: an entry that already goes to the target is used as it stands (a boss keeps its password
    // and rule); else a direct entry is appended, from the mail's origin, without password or packer.
    std::size_t DirectRoute(const DirectTarget& target, const FtnAddress& origin);

private:
    std::vector<RouteEntry> m_entries;
    std::size_t m_boss_count = 0;
};

// "%d:%d/%d.%d", point included even when 0, as the masks are matched against.
std::string MaskText(const FtnAddress& a);
bool SameAddress(const FtnAddress& a, const FtnAddress& b);
FtnAddress ParseFtnAddress(const std::string& text);

}  // namespace mailproc
