#pragma once
// The deflate encoder: a hash-chained LZ77 matcher over a 64 KB sliding window, greedy with insertion
// limits at levels 1 to 3 and lazy at levels 4 to 9 (or as the caller's own level table says), feeding the
// block builder. The entry point,
// DeflateFile, is declared with its channel in deflate_channel.h.

#include "archive/engines/deflate/deflate_channel.h"

namespace archive::deflate {

// The engine's own effort of a level; levels outside 1 to 9 take the nearest of them.
const LevelConfig& ConfigOfLevel(int level);

}  // namespace archive::deflate
