#pragma once
// The viewer's walk of ACE archives: a chain of blocks after the main block, each giving its own size and that
// of the data behind it. The blocks are read by platform/arclibs/ace_blocks, where their layout is drawn.

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeAceWalk();

}  // namespace archive
