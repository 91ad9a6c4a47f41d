#include "platform/arclibs/cab_headers.h"

#include <cstring>

namespace platform::arclibs {

namespace {

constexpr std::size_t kCabFileFixed = 16;
constexpr std::uint8_t kCabMajor = 1, kCabMinor = 3;

// A zero-terminated text of at most kCabMaxName bytes at pos; pos moves past its zero.
bool ReadName(const ReadAtFn& read, std::int64_t& pos, std::string& out)
{
    out.clear();
    std::uint8_t c = 0;
    while (out.size() <= kCabMaxName) {
        if (!read(pos++, &c, 1))
            return false;
        if (c == 0)
            return true;
        out.push_back(static_cast<char>(c));
    }
    return false;
}

}  // namespace

bool CabHeader::FirstFolderContinued() const
{
    for (const CabEntry& e : entries) {
        if (e.FromPrevious())
            return true;
    }
    return false;
}

CabStatus ReadCabFixedHeader(const ReadAtFn& read, CabHeader& h)
{
    std::uint8_t b[kCabHeaderSize];
    if (!read(0, b, sizeof b))
        return CabStatus::NotCabinet;
    if (std::memcmp(b, "MSCF", 4) != 0)
        return CabStatus::NotCabinet;
    h = CabHeader{};
    h.cabinet_size = LeU32(b + 8);
    h.files_offset = LeU32(b + 16);
    h.minor = b[24];
    h.major = b[25];
    h.folders = LeU16(b + 26);
    h.files = LeU16(b + 28);
    h.flags = LeU16(b + 30);
    h.set_id = LeU16(b + 32);
    h.number = LeU16(b + 34);
    if (h.major != kCabMajor || h.minor != kCabMinor)
        return CabStatus::UnknownVersion;
    return CabStatus::Ok;
}

CabStatus ReadCabHeader(const ReadAtFn& read, CabHeader& h)
{
    if (const CabStatus s = ReadCabFixedHeader(read, h); s != CabStatus::Ok)
        return s;
    std::int64_t pos = kCabHeaderSize;
    if (h.flags & kCabFlagReserve) {
        std::uint8_t r[4];
        if (!read(pos, r, sizeof r))
            return CabStatus::Corrupt;
        pos += 4 + LeU16(r);
    }
    if ((h.flags & kCabFlagPrevious) &&
        (!ReadName(read, pos, h.previous_name) || !ReadName(read, pos, h.previous_disk)))
        return CabStatus::Corrupt;
    if ((h.flags & kCabFlagNext) && (!ReadName(read, pos, h.next_name) || !ReadName(read, pos, h.next_disk)))
        return CabStatus::Corrupt;
    if (h.folders == 0 && h.files > 0)
        return CabStatus::Corrupt;
    pos = h.files_offset;
    for (std::uint16_t i = 0; i < h.files; ++i) {
        std::uint8_t f[kCabFileFixed];
        if (!read(pos, f, sizeof f))
            return CabStatus::Corrupt;
        pos += kCabFileFixed;
        CabEntry e;
        e.size = LeU32(f);
        e.offset = LeU32(f + 4);
        e.folder = LeU16(f + 8);
        e.date = LeU16(f + 10);
        e.time = LeU16(f + 12);
        e.attributes = LeU16(f + 14);
        if (!ReadName(read, pos, e.name) || e.name.empty())
            return CabStatus::Corrupt;
        // A folder index is one of the cabinet's folders or says the entry goes on into a neighbour.
        if (e.folder < kCabFolderFromPrevious && e.folder >= h.folders)
            return CabStatus::Corrupt;
        h.entries.push_back(std::move(e));
    }
    return CabStatus::Ok;
}

}  // namespace platform::arclibs
