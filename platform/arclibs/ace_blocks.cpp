#include "platform/arclibs/ace_blocks.h"

#include <cstring>
#include <vector>

namespace platform::arclibs {

namespace {

constexpr std::uint8_t kAceTypeMain = 0, kAceTypeFile = 1;
constexpr std::size_t kAceMainFields = 24;  // "**ACE**" to the length of the creator's text
constexpr std::uint32_t kAttrDirectory = 0x10;

}  // namespace

bool ReadAceStart(const ReadAtFn& read, std::int64_t start, AceArchiveInfo& info)
{
    info = AceArchiveInfo{};
    std::uint8_t hd[kAceBlockHead + kAceMainFields];
    if (!read(start, hd, kAceBlockHead + 7) || hd[4] != kAceTypeMain ||
        std::memcmp(hd + kAceBlockHead, "**ACE**", 7) != 0 || LeU16(hd + 2) < 3 + 7)
        return false;
    info.flags = LeU16(hd + 5);
    // Older writers may end the main block before the volume number: those fields then stay 0.
    if (LeU16(hd + 2) >= 3 + kAceMainFields && read(start, hd, sizeof hd)) {
        info.version_to_extract = hd[kAceBlockHead + 7];
        info.volume_number = hd[kAceBlockHead + 10];
    }
    info.first_block = start + 4 + LeU16(hd + 2);
    return true;
}

bool ReadAceBlock(const ReadAtFn& read, std::int64_t at, std::int64_t end, AceBlock& block)
{
    block = AceBlock{};
    block.at = at;
    std::uint8_t hd[kAceBlockHead];
    if (end - at < static_cast<std::int64_t>(kAceBlockHead) || !read(at, hd, sizeof hd))
        return false;
    const std::uint16_t size = LeU16(hd + 2);
    const std::uint8_t type = hd[4];
    const std::uint16_t flags = LeU16(hd + 5);
    const std::int64_t block_end = at + 4 + size;
    if (size < 3 || block_end > end)
        return false;
    std::vector<std::uint8_t> body(size - 3u);
    if (!body.empty() && !read(at + static_cast<std::int64_t>(kAceBlockHead), body.data(), body.size()))
        return false;
    std::uint32_t data = 0;
    if (type == kAceTypeFile || (flags & kAceFlagDataSize)) {
        if (body.size() < 4)
            return false;
        data = LeU32(body.data());
    }
    if (data > end - block_end)
        return false;
    block.type = type;
    block.data_at = block_end;
    block.data_size = data;
    block.next = block_end + data;
    if (type != kAceTypeFile)
        return true;
    if (body.size() < kAceFileFields)
        return false;
    const std::uint8_t* f = body.data();
    const std::uint16_t name_length = LeU16(f + 26);
    if (name_length == 0 || kAceFileFields + name_length > body.size())
        return false;
    AceFileInfo& e = block.file;
    e.name.assign(reinterpret_cast<const char*>(f + kAceFileFields), name_length);
    e.flags = flags;
    e.packed_size = data;
    e.size = LeU32(f + 4);
    e.dos_time = LeU32(f + 8);
    e.attributes = LeU32(f + 12);
    e.crc = LeU32(f + 16);
    e.method = f[20];
    e.quality = f[21];
    e.parameter = LeU16(f + 22);
    e.folder = (e.attributes & kAttrDirectory) != 0;
    e.encrypted = (flags & kAceFlagPassword) != 0;
    e.from_previous = (flags & kAceFlagFromPrevious) != 0;
    e.to_next = (flags & kAceFlagToNext) != 0;
    block.kind = AceBlockKind::File;
    return true;
}

}  // namespace platform::arclibs
