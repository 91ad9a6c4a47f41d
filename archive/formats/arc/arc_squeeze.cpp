#include "archive/formats/arc/arc_squeeze.h"

#include <vector>

namespace archive {

namespace {

constexpr int kMaxNodes = 256;
constexpr int kEndOfData = -257;  // the leaf 0xFEFF
// Leaves -1 to -256 are the bytes 0 to 255.

bool ReadU16(EntryInput& in, std::uint16_t& v)
{
    std::uint8_t lo = 0;
    std::uint8_t hi = 0;
    if (!in.Byte(lo) || !in.Byte(hi))
        return false;
    v = static_cast<std::uint16_t>(lo | (hi << 8));
    return true;
}

}  // namespace

bool DecodeArcSqueeze(EntryInput& in, ArcOutput& out, EntryOutput& entry)
{
    std::uint16_t count = 0;
    if (!ReadU16(in, count)) {
        in.Truncated();
        return false;
    }
    if (static_cast<std::int16_t>(count) < 0 || count > kMaxNodes) {
        entry.Fail(ArcMsg::InvalidDecodeTree);
        return false;
    }
    // Node 0 leads to the end at once when the tree has no nodes.
    std::vector<int> left(count > 0 ? count : 1, kEndOfData);
    std::vector<int> right(count > 0 ? count : 1, kEndOfData);
    for (unsigned i = 0; i < count; ++i) {
        std::uint16_t l = 0;
        std::uint16_t r = 0;
        if (!ReadU16(in, l) || !ReadU16(in, r)) {
            in.Truncated();
            return false;
        }
        // Children are nodes of the tree, or leaves: a byte, or the end of the data.
        for (const std::uint16_t child : {l, r}) {
            const int v = static_cast<std::int16_t>(child);
            if (v >= static_cast<int>(count > 0 ? count : 1) || v < kEndOfData) {
                entry.Fail(ArcMsg::InvalidDecodeTree);
                return false;
            }
        }
        left[i] = static_cast<std::int16_t>(l);
        right[i] = static_cast<std::int16_t>(r);
    }
    int node = 0;
    std::uint8_t byte = 0;
    unsigned bits = 0;
    for (;;) {
        if (entry.Failed() || in.Cancelled())
            return false;
        if (bits == 0) {
            // The writers need not send the end-of-data code: the data may simply end (the size and the CRC
            // then decide).
            if (!in.Byte(byte))
                return true;
            bits = 8;
        }
        node = (byte & 1) ? right[static_cast<std::size_t>(node)] : left[static_cast<std::size_t>(node)];
        byte >>= 1;
        --bits;
        if (node >= 0)
            continue;
        if (node == kEndOfData)
            return true;
        out.Put(static_cast<std::uint8_t>(-(node + 1)));
        node = 0;
    }
}

}  // namespace archive
