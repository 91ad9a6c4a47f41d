#include "tests/archive/support/ace_test_writer.h"
#include "tests/archive/support/test_bytes.h"

#include "tests/archive/support/legacy_zip_writer.h"

namespace archivetest {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The CRC-32 as the format keeps it: run from all bits set, not inverted at the end.
std::uint32_t AceCrc(const Bytes& b)
{
    return ~BitwiseCrc32(b);
}

// u16 CRC (low half of the CRC of what follows the size), u16 size of what follows it, then type, flags and
// the type's fields.
Bytes Block(std::uint8_t type, std::uint16_t flags, const Bytes& fields)
{
    Bytes rest;
    rest.push_back(type);
    PutLe16(rest, flags);
    rest.insert(rest.end(), fields.begin(), fields.end());
    Bytes b;
    PutLe16(b, AceCrc(rest) & 0xFFFF);
    PutLe16(b, static_cast<std::uint32_t>(rest.size()));
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

}  // namespace

std::vector<std::uint8_t> WriteTestAce(const std::vector<AceTestEntry>& entries)
{
    // Main block: "**ACE**", version 1.0 to extract and made by, host 0 (DOS), volume 0, time, 8 reserved bytes,
    // an empty creator's text.
    Bytes main = {'*', '*', 'A', 'C', 'E', '*', '*', 10, 10, 0, 0};
    PutLe32(main, entries.empty() ? 0 : entries.front().dos_time);
    main.insert(main.end(), 9, 0);
    Bytes out = Block(0, 0, main);
    for (const AceTestEntry& e : entries) {
        Bytes f;
        PutLe32(f, static_cast<std::uint32_t>(e.data.size()));  // packed size: the data size
        PutLe32(f, static_cast<std::uint32_t>(e.data.size()));
        PutLe32(f, e.dos_time);
        PutLe32(f, e.folder ? 0x10 : 0x20);
        PutLe32(f, AceCrc(e.data));
        f.push_back(e.method);
        f.push_back(0);  // quality
        PutLe16(f, 0);   // parameter
        PutLe16(f, 0);   // reserved
        PutLe16(f, static_cast<std::uint32_t>(e.name.size()));
        f.insert(f.end(), e.name.begin(), e.name.end());
        // unace wants four bytes more behind the name than the layout gives (the size it checks counts the
        // data size twice); readers go by the block's size.
        f.insert(f.end(), 4, 0);
        const std::uint16_t flags = static_cast<std::uint16_t>(0x0001 | (e.encrypted ? 0x4000 : 0));
        const Bytes block = Block(1, flags, f);
        out.insert(out.end(), block.begin(), block.end());
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}

}  // namespace archivetest
