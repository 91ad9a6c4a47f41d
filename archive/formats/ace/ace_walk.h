#pragma once
// The viewer's walk of ACE archives: a chain of blocks after the main block (which carries "**ACE**" and may
// carry a comment), each giving its own size and that of the data behind it.
//
// Block:  0 u16 CRC (low half of the CRC-32 of what follows the size)   2 u16 size of what follows the size
//         4 u8 type (0 main, 1 file)   5 u16 flags (0x0001 a data size follows; 0x1000 continued from the
//         previous volume; 0x4000 encrypted)   7 the type's fields
// File fields (at 7): 0 u32 packed size (the data size)   4 u32 size   8 u32 DOS time   12 u32 attributes
//         16 u32 CRC-32   20 u8 method   21 u8 quality   22 u16 parameter   24 u16 reserved
//         26 u16 name length   28 the name
// Main block fields (at 7): "**ACE**", versions, host, volume, time, reserved, creator, [comment]

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeAceWalk();

}  // namespace archive
