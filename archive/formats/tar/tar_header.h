#pragma once
// One tar header block read field by field (the layout is drawn in tar_walk.h), and the extended headers that
// name the entry after them: a pax header's "path" record and a GNU long name.

#include <cstdint>
#include <string>
#include <string_view>

namespace archive {

constexpr std::size_t kTarBlockSize = 512;

struct TarHeader
{
    std::string name;  // with the ustar prefix in front, "/" between folders, as stored
    std::uint32_t size = 0;
    std::int64_t mtime = 0;
    char type = '0';
};

enum class TarBlock {
    Header,  // a header whose checksum holds
    End,     // a block of zeros: the end of the archive
    Bad,     // neither: the checksum fails, or a number field cannot be read
};

TarBlock ReadTarHeader(const std::uint8_t block[kTarBlockSize], TarHeader& out);

// What the type flag makes of an entry.
enum class TarKind {
    File,       // written as a regular file (every type not named below)
    NotFile,    // a folder, a link, a device or a FIFO: nothing is written
    PaxHeader,  // 'x': records for the next entry
    PaxGlobal,  // 'g': records for the whole archive, not used
    LongName,   // 'L': the next entry's name
    LongLink,   // 'K': the next entry's link name, not used
};
TarKind TarEntryKind(const TarHeader& header);

// The value of the "path" record of pax extended header data ("" when it has none or it does not hold together).
std::string PaxPath(std::string_view records);

}  // namespace archive
