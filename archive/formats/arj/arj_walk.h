#pragma once
// The viewer's walk of ARJ archives: the main header is checked and passed over, then one local header per
// entry, each followed by its packed data; a basic header size of 0 ends the archive.
//
// Header:  0 u8 60   1 u8 EA   2 u16 basic header size (at most 2600)   4 the basic header   u32 CRC
//          then extended headers: u16 size (0 ends them), the bytes, u32 CRC
// Basic header of an entry:
//    0 u8 size of the fixed part (30 or more; the name starts there)   1 u8 version   2 u8 needed version
//    3 u8 host   4 u8 flags (0x01 password, 0x04 continued in the next volume)   5 u8 method
//    6 u8 file type (3 a folder)   7 reserved   8 u32 DOS time   12 u32 packed size   16 u32 size
//   20 u32 CRC-32   24 u16 file spec position   26 u16 access mode   28 u16 host data
//   then the name and the comment, zero-terminated

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeArjWalk();

}  // namespace archive
