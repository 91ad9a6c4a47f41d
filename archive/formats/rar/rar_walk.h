#pragma once
// The viewer's walk of RAR archives, in the layout of versions 1.5 to 4 and in that of version 5, chosen by
// the marker block at the archive start. The blocks are read by platform/arclibs/rar_blocks, where their
// layout is drawn.

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeRarWalk();

}  // namespace archive
