#pragma once
// The viewer's walk of cabinets: the file entries of the one cabinet, as many as its header counts.
//
// Cabinet header, 36 bytes:                         File entry, 16 bytes + name:
//    0 "MSCF"   4 u32 reserved   8 u32 cabinet size    0 u32 size
//   12 u32 reserved   16 u32 offset of the first       4 u32 offset in the folder's data
//      file entry   20 u32 reserved                    8 u16 folder index
//   24 u8 minor, 25 u8 major version                  10 u16 DOS date   12 u16 DOS time
//   26 u16 folders   28 u16 files   30 u16 flags      14 u16 attributes
//   32 u16 set id    34 u16 number in the set         16 name, zero-terminated

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeCabWalk();

}  // namespace archive
