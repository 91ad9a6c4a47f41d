#pragma once
// The cabinet header and file entries, read field by field: our cabinet library reads them beside libmspack
// for what libmspack does not tell (which entries go on from or into the neighbouring cabinets, and the set's
// names).
//
// Cabinet header, 36 bytes:                           File entry, 16 bytes + name:
//    0 "MSCF"   4 u32 reserved   8 u32 cabinet size      0 u32 size
//   12 u32 reserved   16 u32 offset of the first file    4 u32 offset in the folder's data
//      entry   20 u32 reserved                           8 u16 folder index (0xFFFD continued from the
//   24 u8 minor, 25 u8 major version (1.3)                 previous cabinet, 0xFFFE continued in the next,
//   26 u16 folders   28 u16 files   30 u16 flags           0xFFFF both)
//      (0x0001 previous cabinet, 0x0002 next cabinet,   10 u16 DOS date   12 u16 DOS time
//      0x0004 reserve fields)                           14 u16 attributes (0x80: the name is UTF-8)
//   32 u16 set id    34 u16 number in the set           16 name, zero-terminated
//   [flag 4: u16 header reserve, u8 folder reserve, u8 data reserve, the header reserve]
//   [flag 1: previous cabinet's name, its disk]  [flag 2: next cabinet's name, its disk]  (zero-terminated)

#include <cstdint>
#include <string>
#include <vector>

#include "platform/arclibs/read_at.h"

namespace platform::arclibs {

constexpr std::size_t kCabHeaderSize = 36;
constexpr std::uint16_t kCabFlagPrevious = 0x0001, kCabFlagNext = 0x0002, kCabFlagReserve = 0x0004;
constexpr std::uint16_t kCabFolderFromPrevious = 0xFFFD, kCabFolderToNext = 0xFFFE, kCabFolderBoth = 0xFFFF;
constexpr std::size_t kCabMaxName = 255;

struct CabEntry
{
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    std::uint16_t folder = 0;
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    std::uint16_t attributes = 0;
    std::string name;

    // Continued from the previous cabinet: it is that cabinet's entry.
    bool FromPrevious() const { return folder == kCabFolderFromPrevious || folder == kCabFolderBoth; }
    bool ToNext() const { return folder == kCabFolderToNext || folder == kCabFolderBoth; }
};

struct CabHeader
{
    std::uint32_t cabinet_size = 0;
    std::uint32_t files_offset = 0;
    std::uint8_t minor = 0;
    std::uint8_t major = 0;
    std::uint16_t folders = 0;
    std::uint16_t files = 0;
    std::uint16_t flags = 0;
    std::uint16_t set_id = 0;
    std::uint16_t number = 0;
    std::string previous_name, previous_disk, next_name, next_disk;
    std::vector<CabEntry> entries;

    // The cabinet's first folder goes on from the previous cabinet.
    bool FirstFolderContinued() const;
};

enum class CabStatus { Ok, NotCabinet, UnknownVersion, Corrupt };

// The fixed 36 bytes only.
CabStatus ReadCabFixedHeader(const ReadAtFn& read, CabHeader& header);
// The header, the set's names and every file entry.
CabStatus ReadCabHeader(const ReadAtFn& read, CabHeader& header);

}  // namespace platform::arclibs
