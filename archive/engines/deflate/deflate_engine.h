#pragma once
// The deflate encoder: a hash-chained LZ77 matcher over a 64 KB sliding window, greedy with insertion
// limits at levels 1 to 3 and lazy at levels 4 to 9, feeding the block builder. The entry point,
// DeflateFile, is declared with its channel in deflate_channel.h.

#include "archive/engines/deflate/deflate_channel.h"

namespace archive::deflate {

// Search effort of one compression level.
struct LevelConfig
{
    unsigned good_length;  // a previous match this long quarters the chain walk
    unsigned max_lazy;     // lazy levels: no new search after a match this long; greedy: insertion limit
    unsigned nice_length;  // a match this long ends the walk
    unsigned max_chain;    // chain entries tried at most
};

// Levels outside 1 to 9 take the nearest of them.
const LevelConfig& ConfigOfLevel(int level);

}  // namespace archive::deflate
