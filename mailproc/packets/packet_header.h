#pragma once
// The 58-byte header of a type-2 FidoNet packet, read and written field by field (little-endian), and the
// test that names the kind of packet a header comes from.
//
//  off  width  field                       off  width  field
//    0  u16    origin node                  34  u16    origin zone (copy; type 2.2 reads it)
//    2  u16    destination node             36  u16    destination zone (copy)
//    4  u16    year                         38  u16    auxiliary net
//    6  u16    month (0 = January)          40  u16    capability word, validation copy (byte-swapped)
//    8  u16    day                          42  u8     product code, high byte
//   10  u16    hour                         43  u8     revision, minor
//   12  u16    minute                       44  u16    capability word
//   14  u16    second                       46  u16    origin zone
//   16  u16    baud (2 marks type 2.2)      48  u16    destination zone
//   18  u16    packet version (2)           50  u16    origin point
//   20  u16    origin net                   52  u16    destination point
//   22  u16    destination net              54  u8[4]  product data
//   24  u8     product code, low byte
//   25  u8     revision, major
//   26  char8  packet password (NUL-padded)

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mailproc {

struct PacketHeader
{
    static constexpr std::size_t kSize = 58;
    static constexpr std::size_t kPasswordSize = 8;
    static constexpr std::uint16_t kVersion = 2;

    std::uint16_t orig_node = 0, dest_node = 0;
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::uint16_t baud = 0;
    std::uint16_t version = kVersion;
    std::uint16_t orig_net = 0, dest_net = 0;
    std::uint8_t product_low = 0, revision_major = 0;
    std::array<std::uint8_t, kPasswordSize> password{};
    std::uint16_t orig_zone_copy = 0, dest_zone_copy = 0;
    std::uint16_t aux_net = 0;
    std::uint16_t capability_copy = 0;
    std::uint8_t product_high = 0, revision_minor = 0;
    std::uint16_t capability = 0;
    std::uint16_t orig_zone = 0, dest_zone = 0;
    std::uint16_t orig_point = 0, dest_point = 0;
    std::array<std::uint8_t, 4> product_data{};

    // false when fewer than 58 bytes are given.
    bool Read(std::span<const std::uint8_t> bytes);
    std::array<std::uint8_t, kSize> Bytes() const;

    // The password field up to its first NUL (at most 8 characters).
    std::string PasswordText() const;
    void SetPassword(std::string_view text);
};

enum class PacketKind { Type22, Fsc39, Fsc48, Type2 };

// The kind by the baud word (2: type 2.2) and the capability word against its copy: swapped bytes FSC-0039,
// the same FSC-0048, else plain type 2.
PacketKind DetectPacketKind(const PacketHeader& header);
// "FSC-0045 Type 2.2", "FSC-0039", "FSC-0048" or "Type 2".
const char* PacketKindName(PacketKind kind);
// The origin zone the kind carries: offset 34 for type 2.2, else offset 46.
std::uint16_t PacketOriginZone(const PacketHeader& header, PacketKind kind);

}  // namespace mailproc
