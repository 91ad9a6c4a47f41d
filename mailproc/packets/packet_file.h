#pragma once
// Outgoing packets: the unique "%08X.pkt" name, one open packet per route entry and kind of mail during a
// scan, its 58-byte header from the route entry and today's date, and the two-byte terminator at the close.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mailproc/packets/packed_message.h"
#include "mailproc/packets/packet_header.h"
#include "platform/win/file.h"

namespace mailproc {

struct FtnAddress
{
    std::uint16_t zone = 0, net = 0, node = 0, point = 0;
};

// What a packet takes from its route entry.
struct PacketRoute
{
    FtnAddress own;          // the own address used toward the entry
    FtnAddress destination;  // the entry's destination, named in the header
    std::string password;    // packet password, at most 8 characters
    bool has_alternate = false;
    FtnAddress alternate;  // where the packet lies instead, when set
};

// The time source of MakeUniquePacketName, replaceable by tests.
struct PacketNameClock
{
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
};
void SetPacketNameClock(PacketNameClock clock);

// A packet name "%08X.pkt" that no file of the folder has in any case: the current second, or one above the last
// name given in this run when that is not smaller, counted on past names that exist. Names of one run thus
// never repeat and keep their order, and no call waits. The extension is written as given ("pkt" or "PKT").
std::string MakeUniquePacketName(std::string_view directory, std::string_view extension = "pkt");

// Whether a packet is being written at that path (created and not yet closed by PacketFile): a session leaves
// such a file for its next call instead of sending half a packet.
bool PacketBeingWritten(std::string_view path);

// The header as this station writes it for a route entry at a local time (version numbers of the product).
PacketHeader BuildPacketHeader(const PacketRoute& route, const std::tm& local_now);
// The same at the current local time.
PacketHeader BuildPacketHeaderNow(const PacketRoute& route);

// How a packet file is made: the case of its extension, and whether only its owner may read it.
struct PacketFileKind
{
    std::string_view extension = "pkt";
    bool owner_only = false;
};

// One packet being written.
class PacketFile
{
public:
    PacketFile() = default;
    ~PacketFile();  // an open packet is closed as it stands (without its terminator)
    PacketFile(const PacketFile&) = delete;
    PacketFile& operator=(const PacketFile&) = delete;

    // Creates "%08X.pkt" in the folder and writes the header; false when it cannot be created or written.
    [[nodiscard]] bool Create(const std::string& directory, const PacketHeader& header, PacketFileKind kind = {});
    [[nodiscard]] bool Append(const PackedMessageFields& message);
    // Writes the terminator and closes; false when a write failed at any point.
    [[nodiscard]] bool Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::string& Path() const { return m_path; }

private:
    void Unregister();

    platform::win::File m_file;
    std::string m_path;
    bool m_failed = false;
    bool m_registered = false;
};

using PacketSlot = std::unique_ptr<PacketFile>;

// The folder of an entry's packets: the directory form of its address (the alternate one when asked and set)
// under OutboundPath, and "NETMAIL" inside it for netmail; both are created.
std::string PacketDirectory(const PacketRoute& route, bool use_alternate, bool echomail);

// Builds the folders, picks a name, opens the packet into the slot of its kind and writes the header; a
// netmail packet sets netmail_opened. false when the packet could not be created.
[[nodiscard]] bool CreatePacket(const PacketRoute& route, PacketSlot& echo_slot, PacketSlot& netmail_slot,
                                bool use_alternate, bool echomail, bool& netmail_opened);
// Terminates and closes each open echomail and netmail packet of the first count entries; false when one of
// them could not be written whole.
[[nodiscard]] bool ClosePackets(std::vector<PacketSlot>& echo_slots, std::vector<PacketSlot>& netmail_slots,
                                std::size_t count, bool netmail_opened);

}  // namespace mailproc
