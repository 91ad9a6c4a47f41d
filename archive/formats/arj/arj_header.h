#pragma once
// One ARJ header read field by field (the layout is drawn in arj_walk.h), with its CRC checked and the extended
// headers behind it passed over.

#include <cstdint>
#include <string>

#include "archive/core/arc_file.h"

namespace archive {

constexpr std::uint8_t kArjFlagGarbled = 0x01;
constexpr std::uint8_t kArjFlagVolume = 0x04;   // continued in the next volume
constexpr std::uint8_t kArjFlagExtFile = 0x08;  // continues a file of the previous volume
constexpr std::uint8_t kArjTypeBinary = 0, kArjTypeText = 1, kArjTypeComment = 2, kArjTypeDirectory = 3,
                       kArjTypeLabel = 4;

struct ArjHeader
{
    std::uint8_t first_size = 0;
    std::uint8_t version = 0;
    std::uint8_t min_version = 0;
    std::uint8_t flags = 0;
    std::uint8_t method = 0;
    std::uint8_t file_type = 0;
    std::uint8_t password_modifier = 0;
    std::uint32_t dos_time = 0;
    std::uint32_t packed_size = 0;
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
    std::uint16_t access_mode = 0;
    std::string name;          // as stored, up to its zero byte
    std::int64_t data_at = 0;  // behind the header, its CRC and the extended headers
};

enum class ArjRead {
    Header,
    End,  // a basic header size of 0: the end of the archive
    Bad,  // no id, a size out of range, a header that runs past the end or fails its CRC
};

ArjRead ReadArjHeader(ArcHandle handle, std::int64_t at, std::int64_t end, ArjHeader& out);

}  // namespace archive
