#pragma once
// The four index files the nodelist compiler writes in the nodelist folder, and their records. Every record is
// little-endian and read and written field by field.
//
// "$NL_IDX$.DAT", the directory of compiled lists, 308 bytes per entry (at most 253, entry 0 the header):
//   0 path[300] (zero-terminated; entry 0 "Vesk Nodelist Index\n\n\n")  300 zone int32  304 type int32
// "$NDL_IDX.IDX", the address index, 14 bytes per entry, sorted by zone, net, node, point:
//   0 zone  2 net  4 node  6 point (uint16)  8 offset int32  12 list uint16
// "$NDL_UDX.UDX", the name index, 54 bytes per entry, sorted by name without regard to case:
//   0 name[40] (zero-terminated)  40 zone  42 net  44 node  46 point (uint16)  48 offset int32  52 list uint16
// "addnode.idx": one 248-byte NodeInfo per private node (core/address/node_info.h).
// The offset is the byte position of the system's line in its list file, or the record number in
// "addnode.idx" for list 255 (private nodes); list 254 marks an address-book entry, never stored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mailproc {

inline constexpr const char* kNodelistDirFile = "$NL_IDX$.DAT";
inline constexpr const char* kAddressIndexFile = "$NDL_IDX.IDX";
inline constexpr const char* kNameIndexFile = "$NDL_UDX.UDX";
inline constexpr const char* kPrivateNodeFile = "addnode.idx";
// What the compiler writes before it puts the files in place.
inline constexpr const char* kAddressIndexTemp = "$idxtmp$.dat";
inline constexpr const char* kNameIndexTemp = "$udxtmp$.dat";
inline constexpr const char* kPrivateNodeTemp = "ADDTMP.$$$";
inline constexpr const char* kNodelistDirTemp = "$nlxtmp$.dat";

inline constexpr std::size_t kDirEntrySize = 308;
inline constexpr std::size_t kDirPathWidth = 300;
inline constexpr std::size_t kIndexEntrySize = 14;
inline constexpr std::size_t kNameEntrySize = 54;
inline constexpr std::size_t kNameWidth = 40;

// Entry 0 and at most 252 lists; list numbers 1 to 252 name them.
inline constexpr int kMaxDirEntries = 253;
inline constexpr int kMaxLists = kMaxDirEntries - 1;
// The most systems one compile indexes, private nodes included.
inline constexpr std::size_t kMaxIndexEntries = 128000;

inline constexpr std::uint16_t kAddressBookList = 254;
inline constexpr std::uint16_t kPrivateNodeList = 255;

inline constexpr const char* kDirHeaderText = "Vesk Nodelist Index\n\n\n";

// The kind of a compiled list.
enum NodelistType : std::int32_t {
    kPlainNodelist = 0,
    kHostPointlist = 1,   // "Host" lines name the boss as net/node
    kPointPointlist = 2,  // "Point" lines under "Host" and "Hub" lines
    kBossPointlist = 3,   // "Boss" lines name the boss
};

struct NodelistDirEntry
{
    std::string path;  // at most 299 bytes
    std::int32_t zone = 0;
    std::int32_t type = kPlainNodelist;
};

struct NodeAddress
{
    std::uint16_t zone = 0;
    std::uint16_t net = 0;
    std::uint16_t node = 0;
    std::uint16_t point = 0;

    friend bool operator==(const NodeAddress&, const NodeAddress&) = default;
    friend auto operator<=>(const NodeAddress&, const NodeAddress&) = default;
};

struct NodeIndexEntry
{
    NodeAddress address;
    std::int32_t offset = 0;
    std::uint16_t list = 0;
};

struct NodeNameEntry
{
    std::string name;  // at most 39 bytes
    NodeAddress address;
    std::int32_t offset = 0;
    std::uint16_t list = 0;
};

using DirEntryBytes = std::array<std::uint8_t, kDirEntrySize>;
using IndexEntryBytes = std::array<std::uint8_t, kIndexEntrySize>;
using NameEntryBytes = std::array<std::uint8_t, kNameEntrySize>;

// Texts are cut so that their zero fits the field; a text without its zero ends at its field.
DirEntryBytes EncodeDirEntry(const NodelistDirEntry& entry);
NodelistDirEntry DecodeDirEntry(std::span<const std::uint8_t, kDirEntrySize> bytes);
IndexEntryBytes EncodeIndexEntry(const NodeIndexEntry& entry);
NodeIndexEntry DecodeIndexEntry(std::span<const std::uint8_t, kIndexEntrySize> bytes);
NameEntryBytes EncodeNameEntry(const NodeNameEntry& entry);
NodeNameEntry DecodeNameEntry(std::span<const std::uint8_t, kNameEntrySize> bytes);
// The name of an encoded name entry, as the sort and the searches compare it.
std::string_view NameOfEntry(std::span<const std::uint8_t, kNameEntrySize> bytes);

// The entry 0 of a directory.
NodelistDirEntry DirHeaderEntry();

// The path of an index file in the nodelist folder.
std::string NodelistFilePath(std::string_view name);

}  // namespace mailproc
