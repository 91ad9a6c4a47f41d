#pragma once
// The viewer's walk of HA archives: "HA" and the number of entries, then the entries one after the other.
//
// Archive header: 0 "HA"   2 u16 number of entries
// Entry: 0 u8 version (high nibble) and method (low: 0 stored, 1 ASC, 2 HSC, 14 a folder, 15 special)
//        1 u32 packed size   5 u32 size   9 u32 CRC-32   13 u32 Unix time
//        17 path, zero-terminated (parts separated by 0xFF)   then the name, zero-terminated
//        then u8 length of the system-dependent part and its bytes; the packed data follows.

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeHaWalk();

}  // namespace archive
