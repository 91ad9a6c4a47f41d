#pragma once
// The viewer's walk of tar archives: 512-byte headers, each followed by its data in whole 512-byte blocks,
// from the archive start (past a volume header); an all-zero block or one whose checksum fails ends it. A GNU
// long name ('L') or a pax header's path ('x') names the entry after it; links, devices and FIFOs are no files
// and are not listed.
//
// Header block (texts NUL-padded, numbers octal text):
//     0 name[100]   100 mode[8]   108 uid[8]   116 gid[8]   124 size[12]   136 mtime[12] (Unix time)
//   148 checksum[8] (sum of the 512 bytes, the checksum field counted as blanks)
//   156 type flag ('5' a folder, 'V' a volume header)   157 link name[100]
//   257 "ustar" magic[6]   263 version[2]   265 user[32]   297 group[32]   329 major[8]   337 minor[8]
//   345 prefix[155] (ustar: the name's folder part, joined with "/")

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeTarWalk();

}  // namespace archive
