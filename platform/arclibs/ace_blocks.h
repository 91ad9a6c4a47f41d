#pragma once
// The block headers of ACE archives, read field by field: a chain of blocks after the main block (which
// carries "**ACE**"), each giving its own size and that of the data behind it. The archive library's walks
// and our ACE library read an archive's entries through these.
//
// Block:  0 u16 CRC (low half of the CRC-32 of what follows the size, not inverted)   2 u16 size of what
//         follows the size   4 u8 type (0 main, 1 file)   5 u16 flags (0x0001 a data size follows; 0x0002 a
//         comment; 0x1000 continued from the previous volume; 0x2000 continued in the next; 0x4000 encrypted)
//         7 the type's fields
// File fields (at 7): 0 u32 packed size (the data size)   4 u32 size   8 u32 DOS time   12 u32 attributes
//         16 u32 CRC-32 (not inverted)   20 u8 method (0 stored, 1 LZ77 of version 1.0, 2 and up later ones)
//         21 u8 quality   22 u16 parameter   24 u16 reserved   26 u16 name length   28 the name, OEM with
//         "\" between folders; then the comment when flagged, and whatever the size leaves
// Main block fields (at 7): 0 "**ACE**"   7 u8 version to extract (10 for 1.0, 20 for 2.0)   8 u8 version
//         made by   9 u8 host   10 u8 volume number   11 u32 time   15 8 reserved bytes   23 u8 length of the
//         creator's text and the text; then the comment when flagged (flag 0x0800: one volume of a set)

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/arclibs/read_at.h"

namespace platform::arclibs {

constexpr std::size_t kAceBlockHead = 7;    // CRC, size, type, flags
constexpr std::size_t kAceFileFields = 28;  // the file fields before the name
constexpr std::uint16_t kAceFlagDataSize = 0x0001, kAceFlagComment = 0x0002;
constexpr std::uint16_t kAceFlagFromPrevious = 0x1000, kAceFlagToNext = 0x2000, kAceFlagPassword = 0x4000;
constexpr std::uint16_t kAceMainMultiVolume = 0x0800;
constexpr std::uint8_t kAceMethodStored = 0, kAceMethodLz77 = 1;
constexpr std::uint8_t kAceVersion10 = 10;

struct AceArchiveInfo
{
    std::uint16_t flags = 0;
    std::uint8_t version_to_extract = 0;
    std::uint8_t volume_number = 0;
    std::int64_t first_block = 0;  // the block after the main block
};

// The main block at start; false when there is none that holds together.
bool ReadAceStart(const ReadAtFn& read, std::int64_t start, AceArchiveInfo& info);

enum class AceBlockKind { File, Other };

struct AceFileInfo
{
    std::string name;  // as stored: OEM bytes with "\" between folders
    std::uint16_t flags = 0;
    std::uint32_t packed_size = 0;
    std::uint32_t size = 0;
    std::uint32_t dos_time = 0;
    std::uint32_t attributes = 0;
    std::uint32_t crc = 0;
    std::uint8_t method = 0;
    std::uint8_t quality = 0;
    std::uint16_t parameter = 0;
    bool folder = false;  // attribute 0x10
    bool encrypted = false;
    bool from_previous = false;
    bool to_next = false;
};

struct AceBlock
{
    AceBlockKind kind = AceBlockKind::Other;
    std::uint8_t type = 0;
    std::int64_t at = 0;
    std::int64_t data_at = 0;
    std::uint32_t data_size = 0;
    std::int64_t next = 0;
    AceFileInfo file;  // kind File
};

// Reads the block at `at`; false when it does not hold together (a size too small, a file block without its
// fields or name, a header or data reaching past end).
bool ReadAceBlock(const ReadAtFn& read, std::int64_t at, std::int64_t end, AceBlock& block);

}  // namespace platform::arclibs
