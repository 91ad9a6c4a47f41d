#pragma once
// The ".cfg" list file: a 36-byte header and one LF-ended line per item, and its readable ".asc" mirror.
//
//   offset  size  field
//        0     4  magic 0x54635461 ("aTcT")
//        4     4  item count, unsigned
//        8     4  INT1                       12  4  INT2
//       16     4  save time, seconds since 1970 (UTC)
//       20     4  stamp = ~save time / 148052 + 16995 (unsigned 32-bit)
//       24     4  INT3     28  4  INT4     32  4  INT5
//       36     -  count lines, each the item's bytes and one LF; nothing behind the last
// All integers little-endian. The old form (converted on load) is: u32 count, i32 INT1, i32 INT2, lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

class CConfigList;

constexpr std::uint32_t kConfigListMagic = 0x54635461;
constexpr std::size_t kConfigListHeaderSize = 36;
constexpr std::size_t kOldConfigListHeaderSize = 12;

struct ConfigListHeader
{
    std::uint32_t count = 0;
    std::int32_t int1 = 0;
    std::int32_t int2 = 0;
    std::uint32_t save_time = 0;
    std::uint32_t stamp = 0;
    std::int32_t int3 = 0;
    std::int32_t int4 = 0;
    std::int32_t int5 = 0;
};

// The 36 header bytes, magic first.
std::string EncodeConfigListHeader(const ConfigListHeader& header);
// Reads the header behind a magic at the start of the bytes; false when fewer than 36 bytes are given.
bool DecodeConfigListHeader(std::string_view bytes, ConfigListHeader& out);

// Where a list file name leads: a relative name that holds ".cfg" lies in BasePath, any other name is used
// as it is (relative to the data directory, the current directory of the run).
std::string ResolveListPath(std::string_view name);
// The mirror's name: the first ".cfg" of the name replaced by ".asc"; "" when the name has none.
std::string MirrorName(std::string_view list_name);
// Where the mirror of a list file lies: beside the list; "" when the name has no ".cfg".
std::string ResolveMirrorPath(std::string_view list_name);
// The mirror's text: "Count=", "INT1=" .. "INT5=" lines, then per item an empty line, "[n]" and one line
// "field|" per field that SplitFields gives (so every item ends with a line "|").
std::string BuildMirrorText(const CConfigList& list);

}  // namespace core
