#pragma once
// ARC's crunched data of methods 5 to 7: 12-bit LZW codes, two in three bytes, whose table entries are placed by
// a hash of the string's predecessor and last byte (the mid-square of their sum for 5 and 6, a product for 7),
// a taken place sending the entry along a chain to the next free one.

#include "archive/engines/entry_io.h"
#include "archive/formats/arc/arc_output.h"

namespace archive {

enum class ArcCrunchHash {
    MidSquare,  // methods 5 and 6
    Product,    // method 7
};

// Decodes until the data ends; false (the entry failed, reported) when a code cannot stand where it does.
bool DecodeArcCrunch(EntryInput& in, ArcOutput& out, EntryOutput& entry, ArcCrunchHash hash);

}  // namespace archive
