#include "archive/formats/lha/lha_header.h"

#include <vector>

#include "archive/components/arxel_walk.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::size_t kFixedSize = 22;
constexpr int kMaxExtendedHeaders = 256;
constexpr std::uint8_t kExtFileName = 1;
constexpr std::uint8_t kExtFolder = 2;
constexpr std::uint8_t kExtUnixMode = 0x50;
constexpr std::uint16_t kUnixTypeMask = 0xF000;
constexpr std::uint16_t kUnixLink = 0xA000;

}  // namespace

char LhaMethod(const LhaHeader& header)
{
    const std::string& m = header.method;
    return m.size() == 5 && m[0] == '-' && m[1] == 'l' && m[2] == 'h' && m[4] == '-' ? m[3] : '\0';
}

LhaRead ReadLhaHeader(ArcHandle handle, std::int64_t at, std::int64_t end, LhaHeader& out)
{
    std::uint8_t hd[kFixedSize];
    if (at >= end)
        return LhaRead::Bad;
    std::uint8_t first = 0;
    if (!ReadAt(handle, at, &first, 1))
        return LhaRead::Bad;
    if (first == 0)
        return LhaRead::End;
    if (at + static_cast<std::int64_t>(kFixedSize) > end || !ReadAt(handle, at, hd, sizeof hd))
        return LhaRead::Bad;
    if (hd[2] != '-' || hd[6] != '-')
        return LhaRead::Bad;
    out = LhaHeader{};
    out.level = hd[20];
    out.method.assign(reinterpret_cast<const char*>(hd + 2), 5);
    std::uint32_t packed = GetU32(hd + 7);
    out.size = GetU32(hd + 11);
    out.time = GetU32(hd + 15);
    out.attribute = hd[19];
    std::string name;
    std::string folder;
    std::int64_t pos = 0;        // the first extended header
    std::uint32_t ext_size = 0;  // its size
    unsigned width = 2;          // of the size fields
    std::int64_t header_end = 0;
    switch (out.level) {
    case 0:
    case 1: {
        // The header size counts from byte 2; the name, the CRC and (level 1) the system and the first extended
        // header's size lie inside it.
        const std::size_t name_len = hd[21];
        header_end = at + hd[0] + 2;
        const std::size_t tail = out.level == 0 ? 2 : 5;
        if (kFixedSize + name_len + tail > static_cast<std::size_t>(hd[0]) + 2 || header_end > end)
            return LhaRead::Bad;
        std::vector<std::uint8_t> rest(static_cast<std::size_t>(hd[0]) + 2 - kFixedSize);
        if (!ReadAt(handle, at + static_cast<std::int64_t>(kFixedSize), rest.data(), rest.size()))
            return LhaRead::Bad;
        name.assign(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(name_len));
        out.has_crc = true;
        out.crc = GetU16(&rest[name_len]);
        if (out.level == 1) {
            out.os = rest[name_len + 2];
            ext_size = GetU16(&rest[rest.size() - 2]);
            pos = header_end;
        }
        break;
    }
    case 2: {
        // 21 u16 CRC, 23 u8 system, 24 u16 the first extended header's size; the extended headers from 26.
        std::uint8_t more[4];
        const std::uint16_t total = GetU16(hd);
        header_end = at + total;
        if (total < kFixedSize + sizeof more || header_end > end ||
            !ReadAt(handle, at + static_cast<std::int64_t>(kFixedSize), more, sizeof more))
            return LhaRead::Bad;
        out.has_crc = true;
        out.crc = static_cast<std::uint16_t>(hd[21] | (more[0] << 8));
        out.os = more[1];
        ext_size = GetU16(more + 2);
        pos = at + static_cast<std::int64_t>(kFixedSize + sizeof more);
        break;
    }
    case 3: {
        // 21 u16 CRC, 23 u8 system, 24 u32 the whole header's size, 28 u32 the first extended header's size.
        std::uint8_t more[10];
        if (GetU16(hd) != 4 || !ReadAt(handle, at + static_cast<std::int64_t>(kFixedSize), more, sizeof more))
            return LhaRead::Bad;
        out.has_crc = true;
        out.crc = static_cast<std::uint16_t>(hd[21] | (more[0] << 8));
        out.os = more[1];
        header_end = at + GetU32(more + 2);
        ext_size = GetU32(more + 6);
        width = 4;
        pos = at + static_cast<std::int64_t>(kFixedSize + sizeof more);
        if (header_end < pos || header_end > end)
            return LhaRead::Bad;
        break;
    }
    default: return LhaRead::Bad;
    }
    // Extended headers, each read whole by its size: a type byte, the data, the next one's size.
    for (int n = 0; ext_size != 0; ++n) {
        if (n == kMaxExtendedHeaders || ext_size < 1 + width || ext_size > 65536 || pos + ext_size > end ||
            (out.level >= 2 && pos + ext_size > header_end))
            return LhaRead::Bad;
        std::vector<std::uint8_t> ext(ext_size);
        if (!ReadAt(handle, pos, ext.data(), ext.size()))
            return LhaRead::Bad;
        const std::string data(ext.begin() + 1, ext.end() - width);
        if (ext[0] == kExtFileName)
            name = data;
        else if (ext[0] == kExtFolder)
            folder = data;
        else if (ext[0] == kExtUnixMode && data.size() >= 2)
            out.link = (GetU16(reinterpret_cast<const std::uint8_t*>(data.data())) & kUnixTypeMask) == kUnixLink;
        pos += ext_size;
        if (out.level == 1) {
            // Level 1 counts its extended headers in the packed size.
            if (ext_size > packed)
                return LhaRead::Bad;
            packed -= ext_size;
        }
        ext_size = width == 2 ? GetU16(&ext[ext.size() - 2]) : GetU32(&ext[ext.size() - 4]);
    }
    out.packed = packed;
    out.data_at = out.level == 1 ? pos : header_end;
    out.next = out.data_at + packed;
    if (out.next > end)
        return LhaRead::Bad;
    std::string full = FfSeparatedPath(folder);
    if (!full.empty() && full.back() != '\\')
        full += '\\';
    out.name = full + FfSeparatedPath(name);
    return LhaRead::Header;
}

}  // namespace archive
