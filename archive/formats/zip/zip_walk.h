#pragma once
// The viewer's walk of ZIP archives (plain, self-extracting, spanned, JAR): the central directory when the
// detection found one whole (end record, a central header at its offset, a local header where that points),
// else the local headers from the archive start. The records are drawn in zip_records.h.
//
// Central walk: 46-byte header | name | extra | comment, from the directory offset of the end record up to
//               the end record; the entry's values come from the central header, its offset is the local
//               header's. External attribute bits 0x10 (folder) and 0x08 (volume label) mark folders.
// Local walk:   [08 07 4B 50 at a spanned set's start] 30-byte header | name | extra | data, one after the
//               other; a name ending in "\" with size 0 is a folder.

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeZipWalk();

}  // namespace archive
