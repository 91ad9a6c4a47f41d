#pragma once
// The viewer's walk of uuencoded files: the first "begin <mode> <name>" line (at the file start or after a
// line feed) in the first 32 KB gives the one entry; its name is the text after the mode up to the line end,
// cut at the first blank. Its sizes are the file's size, its date the archive file's.

#include <memory>

#include "archive/components/arxel_walk.h"

namespace archive {

std::unique_ptr<ArxelWalk> MakeUueWalk();

}  // namespace archive
