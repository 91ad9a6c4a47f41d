#include "archive/components/exe_strings.h"

#include "archive/formats/zip/zip_records.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

// Layout of the parts read (offsets from the start of each part):
//   DOS header:  60 u32 offset of the PE signature
//   PE:          0 "PE\0\0", 6 u16 section count, 20 u16 optional header size, 24 optional header
//   optional:    0 u16 magic (0x10B 32-bit, 0x20B 64-bit); data directories at 96 or 112, the resource table
//                third (u32 address, u32 size)
//   section:     40 bytes: 8 u32 virtual size, 12 u32 virtual address, 16 u32 raw size, 20 u32 raw offset
//   directory:   16 bytes, 12 u16 named entries, 14 u16 id entries; then 8-byte entries (u32 name or id,
//                u32 offset from the resource table's start, bit 31 set for a subdirectory)
//   data entry:  0 u32 address of the data, 4 u32 size
//   string block: 16 strings, each a u16 length in UTF-16 units and the units
constexpr std::uint32_t kPeOffsetField = 60;
constexpr std::uint32_t kSectionSize = 40;
constexpr std::uint16_t kMaxSections = 96;
constexpr std::uint32_t kStringType = 6;
constexpr std::uint32_t kSubdirectory = 0x80000000u;

class PeImage
{
public:
    PeImage(ArcHandle handle, std::uint32_t size) : m_handle(handle), m_size(size) {}

    bool Open()
    {
        std::uint8_t b[4];
        if (!Read(kPeOffsetField, b, 4))
            return false;
        const std::uint64_t pe = GetU32(b);
        std::uint8_t head[26];
        if (!Read(pe, head, sizeof head) || GetU32(head) != 0x00004550)
            return false;
        m_sections = GetU16(head + 6);
        const std::uint16_t optional_size = GetU16(head + 20);
        const std::uint16_t magic = GetU16(head + 24);
        const std::uint32_t dirs = magic == 0x10B ? 96 : magic == 0x20B ? 112 : 0;
        if (dirs == 0 || m_sections == 0 || m_sections > kMaxSections || dirs + 3 * 8 > optional_size)
            return false;
        const std::uint64_t optional = pe + 24;
        std::uint8_t table[8];
        if (!Read(optional + dirs + 2 * 8, table, sizeof table))
            return false;
        m_section_table = optional + optional_size;
        m_resource_size = GetU32(table + 4);
        return m_resource_size >= 16 && ToOffset(GetU32(table), GetU32(table + 4), m_resource);
    }

    // The entry with this id (or, with any, the first entry) of the directory at dir: the offset it points at
    // and whether that is a subdirectory. False when there is none or the directory runs out of the table.
    bool Find(std::uint32_t dir, bool any, std::uint32_t id, std::uint32_t& target, bool& subdirectory)
    {
        std::uint8_t d[16];
        if (!ReadResource(dir, d, sizeof d))
            return false;
        const std::uint32_t count = static_cast<std::uint32_t>(GetU16(d + 12)) + GetU16(d + 14);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t e[8];
            if (!ReadResource(dir + 16 + 8 * static_cast<std::uint64_t>(i), e, sizeof e))
                return false;
            const std::uint32_t name = GetU32(e);
            if (any || name == id) {
                target = GetU32(e + 4) & ~kSubdirectory;
                subdirectory = (GetU32(e + 4) & kSubdirectory) != 0;
                return true;
            }
        }
        return false;
    }

    bool String(std::uint32_t id, std::size_t max_chars, std::u16string& out)
    {
        std::uint32_t at = 0;
        bool sub = false;
        // Type, then the block of sixteen strings that holds the id, then the first language of it.
        if (!Find(0, false, kStringType, at, sub) || !sub || !Find(at, false, id / 16 + 1, at, sub) || !sub ||
            !Find(at, true, 0, at, sub) || sub)
            return false;
        std::uint8_t entry[8];
        std::uint64_t block = 0;
        if (!ReadResource(at, entry, sizeof entry) || !ToOffset(GetU32(entry), GetU32(entry + 4), block))
            return false;
        const std::uint64_t block_end = block + GetU32(entry + 4);
        std::uint64_t pos = block;
        for (std::uint32_t i = 0;; ++i) {
            std::uint8_t len[2];
            if (pos + 2 > block_end || !Read(pos, len, 2))
                return false;
            const std::uint64_t units = GetU16(len);
            if (pos + 2 + 2 * units > block_end)
                return false;
            if (i == id % 16) {
                const std::size_t n = units < max_chars ? static_cast<std::size_t>(units) : max_chars;
                std::uint8_t chars[2 * 16];
                out.clear();
                for (std::size_t k = 0; k < n; k += 16) {
                    const std::size_t part = n - k < 16 ? n - k : 16;
                    if (!Read(pos + 2 + 2 * k, chars, 2 * part))
                        return false;
                    for (std::size_t c = 0; c < part; ++c)
                        out.push_back(static_cast<char16_t>(GetU16(chars + 2 * c)));
                }
                return true;
            }
            pos += 2 + 2 * units;
        }
    }

private:
    bool Read(std::uint64_t offset, std::uint8_t* buf, std::size_t n)
    {
        return offset + n <= m_size && ReadAt(m_handle, static_cast<std::int64_t>(offset), buf, n);
    }

    bool ReadResource(std::uint64_t offset, std::uint8_t* buf, std::size_t n)
    {
        return offset + n <= m_resource_size && Read(m_resource + offset, buf, n);
    }

    // File offset of an address inside one section's raw data, n bytes of which must lie in the file.
    bool ToOffset(std::uint32_t rva, std::uint32_t n, std::uint64_t& offset)
    {
        for (std::uint16_t i = 0; i < m_sections; ++i) {
            std::uint8_t s[kSectionSize];
            if (!Read(m_section_table + static_cast<std::uint64_t>(i) * kSectionSize, s, sizeof s))
                return false;
            const std::uint64_t va = GetU32(s + 12);
            const std::uint64_t raw_size = GetU32(s + 16);
            const std::uint64_t raw = GetU32(s + 20);
            if (rva < va || rva - va + static_cast<std::uint64_t>(n) > raw_size)
                continue;
            offset = raw + (rva - va);
            return offset + n <= m_size;
        }
        return false;
    }

    ArcHandle m_handle;
    std::uint64_t m_size;
    std::uint16_t m_sections = 0;
    std::uint64_t m_section_table = 0;
    std::uint64_t m_resource = 0;
    std::uint64_t m_resource_size = 0;
};

}  // namespace

bool ReadExeString(ArcHandle handle, std::uint32_t file_size, std::uint32_t id, std::size_t max_chars,
                   std::string& text)
{
    PeImage image(handle, file_size);
    std::u16string units;
    if (!image.Open() || !image.String(id, max_chars, units))
        return false;
    const platform::win::CodePage ansi = platform::win::CurrentCodePages().ansi;
    text.clear();
    for (char16_t u : units)
        text.push_back(static_cast<char>(platform::win::UnicodeToByte(u, ansi)));
    return true;
}

}  // namespace archive
