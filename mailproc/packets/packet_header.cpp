#include "mailproc/packets/packet_header.h"

#include <algorithm>

#include "core/util/byte_fields.h"

namespace mailproc {

bool PacketHeader::Read(std::span<const std::uint8_t> b)
{
    if (b.size() < kSize)
        return false;
    using core::le::GetU16;
    orig_node = GetU16(b, 0);
    dest_node = GetU16(b, 2);
    year = GetU16(b, 4);
    month = GetU16(b, 6);
    day = GetU16(b, 8);
    hour = GetU16(b, 10);
    minute = GetU16(b, 12);
    second = GetU16(b, 14);
    baud = GetU16(b, 16);
    version = GetU16(b, 18);
    orig_net = GetU16(b, 20);
    dest_net = GetU16(b, 22);
    product_low = b[24];
    revision_major = b[25];
    std::copy_n(b.begin() + 26, kPasswordSize, password.begin());
    orig_zone_copy = GetU16(b, 34);
    dest_zone_copy = GetU16(b, 36);
    aux_net = GetU16(b, 38);
    capability_copy = GetU16(b, 40);
    product_high = b[42];
    revision_minor = b[43];
    capability = GetU16(b, 44);
    orig_zone = GetU16(b, 46);
    dest_zone = GetU16(b, 48);
    orig_point = GetU16(b, 50);
    dest_point = GetU16(b, 52);
    std::copy_n(b.begin() + 54, product_data.size(), product_data.begin());
    return true;
}

std::array<std::uint8_t, PacketHeader::kSize> PacketHeader::Bytes() const
{
    std::array<std::uint8_t, kSize> out{};
    std::span<std::uint8_t> b(out);
    using core::le::PutU16;
    PutU16(b, 0, orig_node);
    PutU16(b, 2, dest_node);
    PutU16(b, 4, year);
    PutU16(b, 6, month);
    PutU16(b, 8, day);
    PutU16(b, 10, hour);
    PutU16(b, 12, minute);
    PutU16(b, 14, second);
    PutU16(b, 16, baud);
    PutU16(b, 18, version);
    PutU16(b, 20, orig_net);
    PutU16(b, 22, dest_net);
    b[24] = product_low;
    b[25] = revision_major;
    std::copy(password.begin(), password.end(), b.begin() + 26);
    PutU16(b, 34, orig_zone_copy);
    PutU16(b, 36, dest_zone_copy);
    PutU16(b, 38, aux_net);
    PutU16(b, 40, capability_copy);
    b[42] = product_high;
    b[43] = revision_minor;
    PutU16(b, 44, capability);
    PutU16(b, 46, orig_zone);
    PutU16(b, 48, dest_zone);
    PutU16(b, 50, orig_point);
    PutU16(b, 52, dest_point);
    std::copy(product_data.begin(), product_data.end(), b.begin() + 54);
    return out;
}

std::string PacketHeader::PasswordText() const
{
    const auto end = std::find(password.begin(), password.end(), 0);
    return std::string(password.begin(), end);
}

void PacketHeader::SetPassword(std::string_view text)
{
    password.fill(0);
    std::copy_n(text.begin(), std::min(text.size(), kPasswordSize), password.begin());
}

PacketKind DetectPacketKind(const PacketHeader& h)
{
    if (h.baud == 2)
        return PacketKind::Type22;
    const auto swapped = static_cast<std::uint16_t>((h.capability_copy >> 8) | (h.capability_copy << 8));
    if (h.capability != 0 && h.capability == swapped)
        return PacketKind::Fsc39;
    if (h.capability != 0 && h.capability == h.capability_copy)
        return PacketKind::Fsc48;
    return PacketKind::Type2;
}

const char* PacketKindName(PacketKind kind)
{
    switch (kind) {
    case PacketKind::Type22: return "FSC-0045 Type 2.2";
    case PacketKind::Fsc39: return "FSC-0039";
    case PacketKind::Fsc48: return "FSC-0048";
    case PacketKind::Type2: break;
    }
    return "Type 2";
}

std::uint16_t PacketOriginZone(const PacketHeader& h, PacketKind kind)
{
    return kind == PacketKind::Type22 ? h.orig_zone_copy : h.orig_zone;
}

}  // namespace mailproc
