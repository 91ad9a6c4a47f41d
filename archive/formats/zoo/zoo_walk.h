#pragma once
// The viewer's walk of ZOO archives: the archive header names the first entry, each entry the next one; a
// next-entry offset of 0 ends the chain. Deleted entries are passed over.
//
// Archive header: 0 text[20] ("ZOO 2.10 Archive." 1A)   20 u32 tag FDC4A7DC   24 u32 first entry offset
//                 28 i32 its negation   32 u8 major, 33 u8 minor version needed
// Entry, 51 bytes (type 1) or 56 (type 2), read as 58:
//    0 u32 tag FDC4A7DC   4 u8 type   5 u8 method   6 u32 next entry offset   10 u32 data offset
//   14 u16 DOS date   16 u16 DOS time   18 u16 CRC-16   20 u32 size   24 u32 packed size
//   28 u8 major, 29 u8 minor version   30 u8 deleted   31 u8 structure   32 u32 comment offset
//   36 u16 comment size   38 char[13] name   51 u16 length of the variable part   53 u8 time zone
//   54 u16 CRC of the entry   56 u8 long name length   57 u8 folder length   58 long name, folder

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeZooWalk();

}  // namespace archive
