#pragma once
// The viewer's walk of BH archives: one header per entry, followed by the name, the extra field and the
// packed data; a header size of 0 ends the archive.
//
// Header, 37 bytes:
//    0 u32 signature 07054842   4 u16 header size (0: the end)   6 u8 (not read)   7 u8 version needed
//    8 u8 (not read)   9 u8 flags (0x01 encrypted)   10 u8 method   11 u32 DOS time   15 u32 packed size
//   19 u32 size   23 u32 CRC-32   27 u16 attributes (0x10 a folder)   29 u32 (not read)
//   33 u16 name length   35 u16 extra field length

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeBhWalk();

}  // namespace archive
