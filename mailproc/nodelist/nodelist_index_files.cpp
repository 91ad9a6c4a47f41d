#include "mailproc/nodelist/nodelist_index_files.h"

#include <cstring>

#include "core/settings/base_paths.h"
#include "core/util/byte_fields.h"
#include "core/util/path_helpers.h"

namespace mailproc {

namespace {

namespace le = core::le;

constexpr std::size_t kDirZone = 300;
constexpr std::size_t kDirType = 304;

void PutAddress(std::span<std::uint8_t> b, std::size_t at, const NodeAddress& a)
{
    le::PutU16(b, at, a.zone);
    le::PutU16(b, at + 2, a.net);
    le::PutU16(b, at + 4, a.node);
    le::PutU16(b, at + 6, a.point);
}

NodeAddress GetAddress(std::span<const std::uint8_t> b, std::size_t at)
{
    return {le::GetU16(b, at), le::GetU16(b, at + 2), le::GetU16(b, at + 4), le::GetU16(b, at + 6)};
}

}  // namespace

DirEntryBytes EncodeDirEntry(const NodelistDirEntry& entry)
{
    DirEntryBytes out{};
    le::PutText(out, 0, kDirPathWidth - 1, entry.path);
    le::PutI32(out, kDirZone, entry.zone);
    le::PutI32(out, kDirType, entry.type);
    return out;
}

NodelistDirEntry DecodeDirEntry(std::span<const std::uint8_t, kDirEntrySize> bytes)
{
    NodelistDirEntry entry;
    entry.path = le::GetText(bytes, 0, kDirPathWidth);
    entry.zone = le::GetI32(bytes, kDirZone);
    entry.type = le::GetI32(bytes, kDirType);
    return entry;
}

IndexEntryBytes EncodeIndexEntry(const NodeIndexEntry& entry)
{
    IndexEntryBytes out{};
    PutAddress(out, 0, entry.address);
    le::PutI32(out, 8, entry.offset);
    le::PutU16(out, 12, entry.list);
    return out;
}

NodeIndexEntry DecodeIndexEntry(std::span<const std::uint8_t, kIndexEntrySize> bytes)
{
    NodeIndexEntry entry;
    entry.address = GetAddress(bytes, 0);
    entry.offset = le::GetI32(bytes, 8);
    entry.list = le::GetU16(bytes, 12);
    return entry;
}

NameEntryBytes EncodeNameEntry(const NodeNameEntry& entry)
{
    NameEntryBytes out{};
    le::PutText(out, 0, kNameWidth - 1, entry.name);
    PutAddress(out, kNameWidth, entry.address);
    le::PutI32(out, 48, entry.offset);
    le::PutU16(out, 52, entry.list);
    return out;
}

NodeNameEntry DecodeNameEntry(std::span<const std::uint8_t, kNameEntrySize> bytes)
{
    NodeNameEntry entry;
    entry.name = std::string(NameOfEntry(bytes));
    entry.address = GetAddress(bytes, kNameWidth);
    entry.offset = le::GetI32(bytes, 48);
    entry.list = le::GetU16(bytes, 52);
    return entry;
}

std::string_view NameOfEntry(std::span<const std::uint8_t, kNameEntrySize> bytes)
{
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    const auto* nul = static_cast<const char*>(std::memchr(begin, 0, kNameWidth));
    return {begin, nul ? static_cast<std::size_t>(nul - begin) : kNameWidth};
}

NodelistDirEntry DirHeaderEntry()
{
    return {kDirHeaderText, 0, kPlainNodelist};
}

std::string NodelistFilePath(std::string_view name)
{
    return core::MakePath(core::NodelistPath(), name);
}

}  // namespace mailproc
