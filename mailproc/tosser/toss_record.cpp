#include "mailproc/tosser/toss_record.h"

#include <vector>

#include "core/util/byte_stream.h"
#include "core/util/crc.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

// Layout: "TOSS", u32 version 1, u32 count, then per packet: u16 name length, the name, u64 size, u32 checksum,
// u32 handled messages, u8 complete.
constexpr std::uint32_t kMagic = 0x53534F54;  // "TOSS"
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kMaxName = 255;
constexpr std::size_t kMinEntry = 2 + 8 + 4 + 4 + 1;

}  // namespace

bool PacketProgress::SamePacket(const PacketProgress& other) const
{
    return size == other.size && head_crc == other.head_crc && pw::EqualsNoCaseAnsi(name, other.name);
}

std::vector<std::uint8_t> EncodeTossRecord(const std::vector<PacketProgress>& packets)
{
    // No packets: no record, so that a run over an empty inbound writes nothing.
    if (packets.empty())
        return {};
    core::ByteWriter out;
    out.U32(kMagic);
    out.U32(kVersion);
    out.U32(static_cast<std::uint32_t>(packets.size()));
    for (const PacketProgress& p : packets) {
        const std::string_view name = std::string_view(p.name).substr(0, kMaxName);
        out.U16(static_cast<std::uint16_t>(name.size()));
        out.Raw(name);
        out.U64(p.size);
        out.U32(p.head_crc);
        out.U32(p.handled);
        out.U8(p.complete ? 1 : 0);
    }
    return std::move(out.Bytes());
}

std::vector<PacketProgress> DecodeTossRecord(std::span<const std::uint8_t> bytes)
{
    core::ByteCursor in(bytes);
    std::uint32_t magic = 0, version = 0, count = 0;
    if (!in.U32(magic) || magic != kMagic || !in.U32(version) || version != kVersion || !in.U32(count) ||
        count > in.Left() / kMinEntry)
        return {};
    std::vector<PacketProgress> packets;
    for (std::uint32_t i = 0; i < count; ++i) {
        PacketProgress p;
        std::uint16_t length = 0;
        std::uint8_t complete = 0;
        if (!in.U16(length) || length > kMaxName || !in.Raw(length, p.name) || !in.U64(p.size) || !in.U32(p.head_crc) ||
            !in.U32(p.handled) || !in.U8(complete))
            return {};
        p.complete = complete != 0;
        packets.push_back(std::move(p));
    }
    return packets;
}

bool IdentifyPacket(const std::string& path, PacketProgress& out)
{
    pw::File file;
    if (file.Open(path, {.access = pw::FileAccess::Read}) != pw::FileError::None)
        return false;
    std::vector<std::uint8_t> head(kPacketHeadBytes);
    std::size_t done = 0;
    if (file.ReadAt(0, head.data(), head.size(), done) != pw::FileError::None)
        return false;
    const std::int64_t size = file.Size();
    if (size < 0)
        return false;
    out.name = core::GetFileNamePart(path);
    out.size = static_cast<std::uint64_t>(size);
    out.head_crc = core::Crc32(head.data(), done);
    out.handled = 0;
    out.complete = false;
    return true;
}

}  // namespace mailproc
