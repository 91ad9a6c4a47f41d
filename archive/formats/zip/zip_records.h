#pragma once
// The fixed ZIP records, read and written field by field (little-endian).
//
// Local file header, 30 bytes + name + extra:     Central directory header, 46 bytes + name + extra + comment:
//   0 u32 signature 0x04034B50                      0 u32 signature 0x02014B50
//   4 u16 version needed                            4 u16 version made by
//   6 u16 general-purpose flags                     6 u16 version needed
//   8 u16 method                                    8 u16 flags          10 u16 method
//  10 u32 DOS time (low 16) and date (high 16)     12 u32 DOS time and date
//  14 u32 CRC-32                                   16 u32 CRC-32        20 u32 packed size
//  18 u32 packed size                              24 u32 unpacked size 28 u16 name length
//  22 u32 unpacked size                            30 u16 extra length  32 u16 comment length
//  26 u16 name length                              34 u16 disk number start
//  28 u16 extra length                             36 u16 internal attributes
//                                                  38 u32 external attributes
// End of central directory, 22 bytes + comment:    42 u32 offset of the local header
//   0 u32 signature 0x06054B50    4 u16 this disk    6 u16 disk of the central directory
//   8 u16 entries on this disk   10 u16 entries     12 u32 directory size   16 u32 directory offset
//  20 u16 comment length

#include <cstddef>
#include <cstdint>

namespace archive {

constexpr std::uint32_t kZipLocalSig = 0x04034B50;
constexpr std::uint32_t kZipCentralSig = 0x02014B50;
constexpr std::uint32_t kZipEndSig = 0x06054B50;
constexpr std::uint32_t kZipSpanSig = 0x08074B50;
constexpr std::size_t kZipLocalSize = 30;
constexpr std::size_t kZipCentralSize = 46;
constexpr std::size_t kZipEndSize = 22;

std::uint16_t GetU16(const std::uint8_t* p);
std::uint32_t GetU32(const std::uint8_t* p);
void PutU16(std::uint8_t* p, std::uint16_t v);
void PutU32(std::uint8_t* p, std::uint32_t v);

struct ZipLocalHeader
{
    std::uint32_t signature = kZipLocalSig;
    std::uint16_t version_needed = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t dos_time = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t packed_size = 0;
    std::uint32_t unpacked_size = 0;
    std::uint16_t name_length = 0;
    std::uint16_t extra_length = 0;

    void Read(const std::uint8_t bytes[kZipLocalSize]);
    void Write(std::uint8_t bytes[kZipLocalSize]) const;
};

struct ZipCentralHeader
{
    std::uint32_t signature = kZipCentralSig;
    std::uint16_t version_made_by = 0;
    std::uint16_t version_needed = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t dos_time = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t packed_size = 0;
    std::uint32_t unpacked_size = 0;
    std::uint16_t name_length = 0;
    std::uint16_t extra_length = 0;
    std::uint16_t comment_length = 0;
    std::uint16_t disk_number_start = 0;
    std::uint16_t internal_attributes = 0;
    std::uint32_t external_attributes = 0;
    std::uint32_t local_header_offset = 0;

    void Read(const std::uint8_t bytes[kZipCentralSize]);
    void Write(std::uint8_t bytes[kZipCentralSize]) const;
};

struct ZipEndRecord
{
    std::uint32_t signature = kZipEndSig;
    std::uint16_t this_disk = 0;
    std::uint16_t directory_disk = 0;
    std::uint16_t entries_this_disk = 0;
    std::uint16_t entries_total = 0;
    std::uint32_t directory_size = 0;
    std::uint32_t directory_offset = 0;
    std::uint16_t comment_length = 0;

    void Read(const std::uint8_t bytes[kZipEndSize]);
    void Write(std::uint8_t bytes[kZipEndSize]) const;
};

}  // namespace archive
