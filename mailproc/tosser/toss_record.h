#pragma once
// The tosser's record of the packets whose mails are in the message base, kept with every batch commit (see
// core/msgbase/mail_batch.h): per packet its name, size, a checksum of its first bytes, how many of its messages
// are handled and whether all are. A toss skips the handled messages of a packet the record names, so a crash
// between a commit and the deletion of its packets doubles nothing, and a packet tossed in parts loses nothing.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mailproc {

// The bytes from the start of a packet that its checksum covers.
constexpr std::size_t kPacketHeadBytes = 4096;

struct PacketProgress
{
    std::string name;            // the file name in the inbound
    std::uint64_t size = 0;      // bytes of the file
    std::uint32_t head_crc = 0;  // CRC-32 of its first kPacketHeadBytes
    std::uint32_t handled = 0;   // messages from the first that are stored (or dropped by the twit filter)
    bool complete = false;       // every message: the packet only waits to be deleted

    bool SamePacket(const PacketProgress& other) const;
};

// Empty for no packets.
std::vector<std::uint8_t> EncodeTossRecord(const std::vector<PacketProgress>& packets);
// An empty list for bytes that are no tosser's record.
std::vector<PacketProgress> DecodeTossRecord(std::span<const std::uint8_t> bytes);

// Name, size and checksum of a packet file; false when it cannot be read.
[[nodiscard]] bool IdentifyPacket(const std::string& path, PacketProgress& out);

}  // namespace mailproc
