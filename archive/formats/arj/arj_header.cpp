#include "archive/formats/arj/arj_header.h"

#include <vector>

#include "archive/engines/crc/crc_tables.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::uint16_t kArjId = 0xEA60;
constexpr std::size_t kMaxBasicHeader = 2600;
constexpr std::size_t kMinFirstHeader = 30;
constexpr int kMaxExtendedHeaders = 64;

}  // namespace

ArjRead ReadArjHeader(ArcHandle handle, std::int64_t at, std::int64_t end, ArjHeader& out)
{
    std::uint8_t id[4];
    if (at + 4 > end || !ReadAt(handle, at, id, sizeof id) || GetU16(id) != kArjId)
        return ArjRead::Bad;
    const std::uint16_t size = GetU16(id + 2);
    if (size == 0)
        return ArjRead::End;
    if (size < kMinFirstHeader || size > kMaxBasicHeader || at + 4 + size + 4 > end)
        return ArjRead::Bad;
    std::vector<std::uint8_t> b(size + 4u);
    if (!ReadAt(handle, at + 4, b.data(), b.size()))
        return ArjRead::Bad;
    std::uint32_t crc = 0xFFFFFFFFu;
    Crc32Update(b.data(), size, crc);
    if (~crc != GetU32(&b[size]))
        return ArjRead::Bad;
    out = ArjHeader{};
    out.first_size = b[0];
    if (out.first_size < kMinFirstHeader || out.first_size >= size)
        return ArjRead::Bad;
    out.version = b[1];
    out.min_version = b[2];
    out.flags = b[4];
    out.method = b[5];
    out.file_type = b[6];
    out.password_modifier = b[7];
    out.dos_time = GetU32(&b[8]);
    out.packed_size = GetU32(&b[12]);
    out.size = GetU32(&b[16]);
    out.crc = GetU32(&b[20]);
    out.access_mode = GetU16(&b[26]);
    std::size_t n = out.first_size;
    while (n < size && b[n] != 0)
        ++n;
    if (n == size)
        return ArjRead::Bad;
    out.name.assign(reinterpret_cast<const char*>(&b[out.first_size]), n - out.first_size);
    // Extended headers: u16 size (0 ends them), the bytes, u32 CRC.
    std::int64_t pos = at + 4 + size + 4;
    for (int guard = 0;; ++guard) {
        std::uint8_t ext[2];
        if (guard == kMaxExtendedHeaders || pos + 2 > end || !ReadAt(handle, pos, ext, 2))
            return ArjRead::Bad;
        pos += 2;
        if (GetU16(ext) == 0)
            break;
        pos += GetU16(ext) + 4;
    }
    out.data_at = pos;
    return ArjRead::Header;
}

}  // namespace archive
