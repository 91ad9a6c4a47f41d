#pragma once
// ARC's squeezed data (method 4): a Huffman tree sent as its nodes, then the codes, least significant bit of
// each byte first, up to the end-of-data leaf or the end of the data.

#include "archive/engines/entry_io.h"
#include "archive/formats/arc/arc_output.h"

namespace archive {

// Decodes until the end-of-data leaf or the end of the data; false (the entry failed, reported) when the tree
// does not hold together.
bool DecodeArcSqueeze(EntryInput& in, ArcOutput& out, EntryOutput& entry);

}  // namespace archive
