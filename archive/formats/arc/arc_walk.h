#pragma once
// The viewer's walk of ARC and PAK archives: one header per entry, each followed by its packed data.
//
// Header, 29 bytes (25 for method 1, which has no size field):
//    0 u8 1A   1 u8 method (0 end of archive; 30 a folder whose entries follow in its data, named below
//                            it; 31 the end of a folder's entries)
//    2 char[13] name, zero-padded   15 u32 packed size   19 u16 DOS date   21 u16 DOS time   23 u16 CRC-16
//   25 u32 size

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeArcWalk();

}  // namespace archive
