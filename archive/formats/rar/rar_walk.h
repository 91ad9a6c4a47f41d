#pragma once
// The viewer's walk of RAR archives, in the layout of versions 1.5 to 4 and in that of version 5, chosen by
// the marker block at the archive start.
//
// Versions 1.5 to 4: marker "Rar!" 1A 07 00, then the 13-byte main header (type 0x73), then blocks:
//    0 u16 CRC   2 u8 type (0x74 file, 0x7B end of archive)   3 u16 flags (0x8000: u32 data size at 7)
//    5 u16 block size (with the header)
//   file blocks (32 bytes, then the name): 7 u32 packed size   11 u32 size   15 u8 host   16 u32 CRC-32
//    20 u32 DOS time   24 u8 version   25 u8 method   26 u16 name size   28 u32 attributes
//    32 [flag 0x100: u32 high packed size, u32 high size] name; flags 0xE0 all set mark a folder, 0x04 a password
//   the next block follows the block and its data.
//
// Version 5: marker "Rar!" 1A 07 01 00, then blocks of base-128 numbers (vint):
//    u32 CRC | vint header size (of what follows it) | vint type (1 main, 2 file, 4 encryption, 5 end)
//    | vint flags (0x01 extra area, 0x02 data, 0x08 continued from the previous volume)
//    | [vint extra size] [vint data size] | the type's fields | the extra area; the data follows.
//   file fields: vint file flags (0x01 folder, 0x02 u32 Unix time, 0x04 u32 CRC, 0x08 size unknown)
//    | vint size | vint attributes | [u32 time] [u32 CRC] | vint compression (method in bits 7-9)
//    | vint host | vint name length | the name, UTF-8 with "/" between folders.

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeRarWalk();

}  // namespace archive
