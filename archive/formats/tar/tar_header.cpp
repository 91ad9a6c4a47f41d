#include "archive/formats/tar/tar_header.h"

#include <cstring>

#include "archive/components/zip_common.h"

namespace archive {

namespace {

constexpr std::size_t kNameAt = 0, kNameSize = 100;
constexpr std::size_t kSizeAt = 124, kSizeSize = 12;
constexpr std::size_t kMtimeAt = 136, kMtimeSize = 12;
constexpr std::size_t kTypeAt = 156;
constexpr std::size_t kMagicAt = 257;
constexpr std::size_t kPrefixAt = 345, kPrefixSize = 155;

std::string Text(const std::uint8_t* field, std::size_t size)
{
    std::size_t n = 0;
    while (n < size && field[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

// An octal number field: digits, led by blanks and ended by a blank or a zero byte. A field in the base-256
// form (high bit set) holds values beyond what this library handles.
bool OctalField(const std::uint8_t* field, std::size_t size, std::uint64_t& value)
{
    value = 0;
    std::size_t i = 0;
    if (size > 0 && (field[0] & 0x80) != 0)
        return false;
    while (i < size && field[i] == ' ')
        ++i;
    for (; i < size && field[i] >= '0' && field[i] <= '7'; ++i)
        value = value * 8 + (field[i] - '0');
    for (; i < size; ++i) {
        if (field[i] != ' ' && field[i] != 0)
            return false;
    }
    return true;
}

}  // namespace

TarBlock ReadTarHeader(const std::uint8_t block[kTarBlockSize], TarHeader& out)
{
    bool zero = true;
    for (std::size_t i = 0; i < kTarBlockSize && zero; ++i)
        zero = block[i] == 0;
    if (zero)
        return TarBlock::End;
    if (!TZipCommon::IsTarChecksumValid(block))
        return TarBlock::Bad;
    std::uint64_t size = 0;
    std::uint64_t mtime = 0;
    if (!OctalField(block + kSizeAt, kSizeSize, size) || size > 0xFFFFFFFFu)
        return TarBlock::Bad;
    (void)OctalField(block + kMtimeAt, kMtimeSize, mtime);
    out.size = static_cast<std::uint32_t>(size);
    out.mtime = static_cast<std::int64_t>(mtime);
    out.type = static_cast<char>(block[kTypeAt]);
    out.name = Text(block + kNameAt, kNameSize);
    // POSIX ustar keeps the folder part of a long name in the prefix; the GNU form ("ustar  ") has other
    // fields there.
    if (std::memcmp(block + kMagicAt, "ustar\0", 6) == 0 && block[kPrefixAt] != 0)
        out.name = Text(block + kPrefixAt, kPrefixSize) + "/" + out.name;
    return TarBlock::Header;
}

TarKind TarEntryKind(const TarHeader& header)
{
    switch (header.type) {
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case 'D':  // a folder with its listing
    case 'V':  // the volume's label
        return TarKind::NotFile;
    case 'x': return TarKind::PaxHeader;
    case 'g': return TarKind::PaxGlobal;
    case 'L': return TarKind::LongName;
    case 'K': return TarKind::LongLink;
    default:
        // Old archives mark a folder only by the "/" that ends its name.
        if ((header.type == '0' || header.type == '\0') && !header.name.empty() && header.name.back() == '/')
            return TarKind::NotFile;
        return TarKind::File;
    }
}

std::string PaxPath(std::string_view records)
{
    // Records: "<length> <key>=<value>\n", the length counting the whole record.
    std::string path;
    while (!records.empty()) {
        std::size_t i = 0;
        std::size_t length = 0;
        while (i < records.size() && records[i] >= '0' && records[i] <= '9') {
            length = length * 10 + static_cast<std::size_t>(records[i++] - '0');
            if (length > records.size())
                return {};
        }
        if (i == 0 || i >= records.size() || records[i] != ' ' || length <= i + 1 || length > records.size() ||
            records[length - 1] != '\n')
            return {};
        const std::string_view record = records.substr(i + 1, length - i - 2);
        const auto eq = record.find('=');
        if (eq != std::string_view::npos && record.substr(0, eq) == "path")
            path = std::string(record.substr(eq + 1));
        records.remove_prefix(length);
    }
    return path;
}

}  // namespace archive
