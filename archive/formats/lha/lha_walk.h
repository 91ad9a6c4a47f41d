#pragma once
// The viewer's walk of LHA archives, header levels 0 to 3, from the archive start (128 bytes further when
// it begins with a zero byte). A header of size 0 ends the archive. Fixed part, 22 bytes:
//
//   level 0 and 1                                  level 2                     level 3
//    0 u8  header size (from byte 2 on)             0 u16 whole header size     0 u16 word size (4)
//    1 u8  header checksum
//    2 char[5] method "-lh5-" ("-lhd-" a folder)    2 method                    2 method
//    7 u32 packed size (level 1: with the           7 u32 packed size           7 u32 packed size
//          extended headers)
//   11 u32 size                                    11 u32 size                 11 u32 size
//   15 u32 DOS time, time first                    15 u32 Unix time            15 u32 Unix time
//   19 u8  attribute                               19 u8  reserved             19 u8  reserved
//   20 u8  level                                   20 u8  level                20 u8  level
//   21 u8  name length, then the name, u16 CRC     21 u16 CRC, 23 u8 system    21 u16 CRC, 23 u8 system
//      (level 1: u8 system, then the first          24 u16 first extended       24 u32 whole header size
//      extended header's u16 size)                     header size             28 u32 first extended size
//
// Extended headers: the size (16 bits, 32 at level 3; it counts the type, the data and the next size field),
// u8 type (1 file name, 2 folder name with parts separated by 0xFF), the data; a size of 0 ends them.

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeLhaWalk();

}  // namespace archive
