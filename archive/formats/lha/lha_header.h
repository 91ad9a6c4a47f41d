#pragma once
// One LHA header read field by field, levels 0 to 3 (the layout is drawn in lha_walk.h), with its extended
// headers: the file name (type 1) and the folder (type 2, parts separated by 0xFF) that name the entry.

#include <cstdint>
#include <string>

#include "archive/core/arc_file.h"

namespace archive {

struct LhaHeader
{
    int level = 0;
    std::string method;        // the five bytes of the method id, "-lh5-"
    std::uint32_t packed = 0;  // of the data alone (level 1 counts its extended headers in the stored field)
    std::uint32_t size = 0;
    std::uint32_t time = 0;  // DOS date and time at levels 0 and 1, Unix seconds above
    std::uint8_t attribute = 0;
    std::uint8_t os = 0;
    bool has_crc = false;
    std::uint16_t crc = 0;
    std::string name;   // folder and name with "\" between the parts, as stored (OEM)
    bool link = false;  // a symbolic link (its Unix mode says so; the name then ends in "|" and the target)
    std::int64_t data_at = 0;
    std::int64_t next = 0;  // the next header
};

enum class LhaRead {
    Header,
    End,  // a header size of 0: the end of the archive
    Bad,  // anything that does not hold together, or runs past the end
};

LhaRead ReadLhaHeader(ArcHandle handle, std::int64_t at, std::int64_t end, LhaHeader& out);

// The method character of an "-lh?-" id, or 0 for any other id.
char LhaMethod(const LhaHeader& header);

}  // namespace archive
