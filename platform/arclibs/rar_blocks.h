#pragma once
// The block headers of RAR archives, read field by field, in the layout of versions 1.5 to 4 and in that of
// version 5, told apart by the marker at the archive start. The archive library's walks and our RAR library
// read an archive's entries through these, so both see the same entries.
//
// Versions 1.5 to 4: marker "Rar!" 1A 07 00, then the main header (type 0x73; flags 0x0001 volume, 0x0010
// volumes named name.partN.rar, 0x0080 encrypted headers), then blocks:
//    0 u16 CRC   2 u8 type (0x74 file, 0x7B end of archive)   3 u16 flags (0x8000: u32 data size at 7)
//    5 u16 block size (with the header); end blocks: flag 0x0001 another volume follows
//   file blocks (32 bytes, then the name): 7 u32 packed size   11 u32 size   15 u8 host (3 Unix)   16 u32 CRC-32
//    20 u32 DOS time   24 u8 version   25 u8 method   26 u16 name size   28 u32 attributes
//    32 [flag 0x100: u32 high packed size, u32 high size] name (flag 0x200: the OEM name, a zero byte and its
//    Unicode form); flags 0x01 continued from the previous volume, 0x02 continued in the next, 0x04 password,
//    0xE0 all set a folder. The next block follows the block and its data.
//
// Version 5: marker "Rar!" 1A 07 01 00, then blocks of base-128 numbers (vint):
//    u32 CRC | vint header size (of what follows it) | vint type (1 main, 2 file, 3 service, 4 encryption,
//    5 end) | vint flags (0x01 extra area, 0x02 data, 0x08 continued from the previous volume, 0x10 continued
//    in the next) | [vint extra size] [vint data size] | the type's fields | the extra area; the data follows.
//   main fields: vint archive flags (0x01 volume)   end fields: vint flags (0x01 another volume follows)
//   file fields: vint file flags (0x01 folder, 0x02 u32 Unix time, 0x04 u32 CRC, 0x08 size unknown)
//    | vint size | vint attributes | [u32 time] [u32 CRC] | vint compression (method in bits 7-9)
//    | vint host (0 Windows, 1 Unix) | vint name length | the name, UTF-8 with "/" between folders.
//   extra records: vint size (of what follows it) | vint type (1 encryption, 5 link or other redirection) | ...

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/arclibs/read_at.h"

namespace platform::arclibs {

enum class RarLayout {
    V4,  // versions 1.5 to 4
    V5,
};

struct RarArchiveInfo
{
    RarLayout layout = RarLayout::V4;
    bool volume = false;             // one volume of a set
    bool new_numbering = false;      // volumes named name.partN.rar (always so in version 5)
    bool encrypted_headers = false;  // version 4 only: version 5 tells it by an encryption block
    std::int64_t first_block = 0;    // the first block after the marker (version 5) or the main header
};

enum class RarStatus {
    Ok,
    NotRar,        // no marker
    OtherVersion,  // a marker of a layout not read here
    ShortMain,     // the main header of version 4 is missing or shorter than 13 bytes
};

RarStatus ReadRarStart(const ReadAtFn& read, std::int64_t start, RarArchiveInfo& info);

enum class RarBlockKind {
    File,        // a file or folder entry
    End,         // end of the archive (or of this volume)
    Encryption,  // version 5: every block behind it is encrypted
    Main,        // version 5: the main block
    Other,       // comments, service data, recovery records: passed over
};

struct RarFileInfo
{
    std::string name;           // as stored, up to its first zero byte (see name_utf8)
    bool name_utf8 = false;     // version 5: UTF-8 with "/"; otherwise OEM bytes with "\"
    bool unicode_name = false;  // version 4: the name also carries a Unicode form
    std::uint32_t flags = 0;    // the block's header flags
    bool folder = false;
    bool encrypted = false;
    bool from_previous = false;  // continued from the previous volume
    bool to_next = false;        // continued in the next volume
    bool link = false;           // a symbolic link (its data, in version 4, is the target text)
    std::uint64_t packed_size = 0;
    std::uint64_t unpacked_size = 0;
    bool size_unknown = false;
    std::uint8_t host = 0;  // as stored: version 4 0 DOS, 2 Windows, 3 Unix; version 5 0 Windows, 1 Unix
    bool unix_host = false;
    std::uint32_t crc = 0;
    bool has_crc = false;         // version 5 may store a hash of another kind instead
    std::uint32_t dos_time = 0;   // version 4
    std::uint32_t unix_time = 0;  // version 5, when has_unix_time
    bool has_unix_time = false;
    std::uint32_t attributes = 0;  // as stored: DOS bits, or a Unix mode from a Unix host
    std::uint8_t version = 0;
    std::uint8_t method = 0;  // version 4: 0x30 stored to 0x35 best; version 5: 0 stored to 5
};

struct RarBlock
{
    RarBlockKind kind = RarBlockKind::Other;
    std::int64_t at = 0;       // where the block begins
    std::int64_t data_at = 0;  // its data
    std::uint64_t data_size = 0;
    std::int64_t next = 0;      // the next block
    bool volume = false;        // version 5 main block: one volume of a set
    bool more_volumes = false;  // end block: another volume of the set follows
    RarFileInfo file;           // kind File
};

// The longest name a version 4 file block may give.
constexpr std::size_t kMaxRar4NameSize = 1024;

// Reads the block at `at`. False when it does not hold together: a size too small, an unknown type (version
// 4), a name of no bytes or (version 4) of more than kMaxRar4NameSize, or a header or data reaching past end.
bool ReadRarBlock(const ReadAtFn& read, RarLayout layout, std::int64_t at, std::int64_t end, RarBlock& block);

// The name of the volume after `volume` in its set: name.part01.rar gives name.part02.rar (with as many
// digits), name.rar gives name.r00, name.r00 name.r01 and name.r99 name.s00. "" when none can be formed.
std::string NextRarVolumeName(const std::string& volume, bool new_numbering);

}  // namespace platform::arclibs
