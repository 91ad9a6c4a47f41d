#pragma once
// The viewer's walk of gzip files and the older compress forms: one entry, then the walk ends.
//
// gzip (1F 8B, and the 1F 9E form), 10 bytes:
//   0 u16 magic   2 u8 method   3 u8 flags (0x04 extra field, 0x08 stored name, 0x20 encrypted)
//   4 u32 modification time (Unix)   8 u8 extra flags   9 u8 system
//   then with flag 0x04: u16 length and the extra field; with 0x08: the stored name, zero-terminated;
//   the data; trailer: u32 CRC-32, u32 size modulo 2^32 (the last 8 bytes of the file).
// The entry is named by the stored name, else by the archive's name up to its first ".". The other forms
// (compress 1F 9D, 1F A0, pack 1F 1E, 25 21) carry no directory: packed and unpacked size are the file's
// size less 10.

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeGzipWalk();

}  // namespace archive
