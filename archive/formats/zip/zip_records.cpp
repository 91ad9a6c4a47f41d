#include "archive/formats/zip/zip_records.h"

namespace archive {

std::uint16_t GetU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t GetU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutU16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

void ZipLocalHeader::Read(const std::uint8_t b[kZipLocalSize])
{
    signature = GetU32(b);
    version_needed = GetU16(b + 4);
    flags = GetU16(b + 6);
    method = GetU16(b + 8);
    dos_time = GetU32(b + 10);
    crc32 = GetU32(b + 14);
    packed_size = GetU32(b + 18);
    unpacked_size = GetU32(b + 22);
    name_length = GetU16(b + 26);
    extra_length = GetU16(b + 28);
}

void ZipLocalHeader::Write(std::uint8_t b[kZipLocalSize]) const
{
    PutU32(b, signature);
    PutU16(b + 4, version_needed);
    PutU16(b + 6, flags);
    PutU16(b + 8, method);
    PutU32(b + 10, dos_time);
    PutU32(b + 14, crc32);
    PutU32(b + 18, packed_size);
    PutU32(b + 22, unpacked_size);
    PutU16(b + 26, name_length);
    PutU16(b + 28, extra_length);
}

void ZipCentralHeader::Read(const std::uint8_t b[kZipCentralSize])
{
    signature = GetU32(b);
    version_made_by = GetU16(b + 4);
    version_needed = GetU16(b + 6);
    flags = GetU16(b + 8);
    method = GetU16(b + 10);
    dos_time = GetU32(b + 12);
    crc32 = GetU32(b + 16);
    packed_size = GetU32(b + 20);
    unpacked_size = GetU32(b + 24);
    name_length = GetU16(b + 28);
    extra_length = GetU16(b + 30);
    comment_length = GetU16(b + 32);
    disk_number_start = GetU16(b + 34);
    internal_attributes = GetU16(b + 36);
    external_attributes = GetU32(b + 38);
    local_header_offset = GetU32(b + 42);
}

void ZipCentralHeader::Write(std::uint8_t b[kZipCentralSize]) const
{
    PutU32(b, signature);
    PutU16(b + 4, version_made_by);
    PutU16(b + 6, version_needed);
    PutU16(b + 8, flags);
    PutU16(b + 10, method);
    PutU32(b + 12, dos_time);
    PutU32(b + 16, crc32);
    PutU32(b + 20, packed_size);
    PutU32(b + 24, unpacked_size);
    PutU16(b + 28, name_length);
    PutU16(b + 30, extra_length);
    PutU16(b + 32, comment_length);
    PutU16(b + 34, disk_number_start);
    PutU16(b + 36, internal_attributes);
    PutU32(b + 38, external_attributes);
    PutU32(b + 42, local_header_offset);
}

void ZipEndRecord::Read(const std::uint8_t b[kZipEndSize])
{
    signature = GetU32(b);
    this_disk = GetU16(b + 4);
    directory_disk = GetU16(b + 6);
    entries_this_disk = GetU16(b + 8);
    entries_total = GetU16(b + 10);
    directory_size = GetU32(b + 12);
    directory_offset = GetU32(b + 16);
    comment_length = GetU16(b + 20);
}

void ZipEndRecord::Write(std::uint8_t b[kZipEndSize]) const
{
    PutU32(b, signature);
    PutU16(b + 4, this_disk);
    PutU16(b + 6, directory_disk);
    PutU16(b + 8, entries_this_disk);
    PutU16(b + 10, entries_total);
    PutU32(b + 12, directory_size);
    PutU32(b + 16, directory_offset);
    PutU16(b + 20, comment_length);
}

}  // namespace archive
