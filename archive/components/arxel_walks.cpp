// The viewer's directory walks of the LHA, CAB, RAR, ARJ, ARC/PAK, ZOO, HA and BH formats: where each format's
// directory starts and how one entry leads to the next. Every length is checked against the file before use.
#include "archive/components/arxel.h"

#include <cstring>

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::uint32_t kZooTag = 0xFDC4A7DCu;
constexpr std::size_t kMaxArjHeader = 2600;
constexpr std::uint32_t kBhSignature = 0x07054842u;
constexpr std::size_t kHaFixed = 17;
constexpr std::size_t kBhFixed = 37;
constexpr std::size_t kMaxNameLength = 255;

std::string FromField(const std::uint8_t* p, std::size_t n)
{
    std::size_t len = 0;
    while (len < n && p[len] != 0)
        ++len;
    return std::string(reinterpret_cast<const char*>(p), len);
}

// A zero-terminated text of at most max bytes at pos; pos moves past its zero. False when none ends in time.
bool ReadZText(ArcHandle h, std::int64_t& pos, std::int64_t end, std::size_t max, std::string& out)
{
    std::uint8_t buf[kMaxNameLength + 1];
    const std::int64_t left = end - pos;
    const std::size_t want = left < static_cast<std::int64_t>(max + 1) ? static_cast<std::size_t>(left) : max + 1;
    if (want == 0 || !ReadAt(h, pos, buf, want))
        return false;
    for (std::size_t i = 0; i < want; ++i) {
        if (buf[i] == 0) {
            out.assign(reinterpret_cast<const char*>(buf), i);
            pos += static_cast<std::int64_t>(i) + 1;
            return true;
        }
    }
    return false;
}

// LHA and HA folder names separate their parts by 0xFF.
std::string LhaPath(std::string s)
{
    for (char& c : s) {
        if (static_cast<std::uint8_t>(c) == 0xFF || c == '/')
            c = '\\';
    }
    return s;
}

}  // namespace

TArxel::Step TArxel::BadHeader()
{
    if (m_first_entry)
        ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
    return Step::End;
}

bool TArxel::StartUpMore(ArcHandle h)
{
    const std::int64_t start = ArchiveStart() > 0 ? ArchiveStart() - 1 : 0;
    const TArcType t = ArcType();
    m_read_pos = start;
    m_folder_prefix.clear();
    m_rar5 = false;
    if (t == TArcType::atLha || t == TArcType::atLhaExe || t == TArcType::atLzh || t == TArcType::atLzhExe) {
        std::uint8_t first = 0;
        if (ReadAt(h, start, &first, 1) && first == 0)
            m_read_pos += 128;
        m_header_size = 22;
    } else if (t == TArcType::atCab) {
        std::uint8_t hd[36];
        if (!ReadAt(h, start, hd, sizeof hd) || std::memcmp(hd, "MSCF", 4) != 0) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            return false;
        }
        m_cab_files_left = GetU16(hd + 28);
        m_read_pos = start + GetU32(hd + 16);
        m_header_size = m_cab_files_left > 0 ? 16 : 0;
    } else if (t == TArcType::atRar || t == TArcType::atRarExe) {
        std::uint8_t mark[8];
        std::uint8_t main[7];
        if (!ReadAt(h, start, mark, sizeof mark) || std::memcmp(mark, "Rar!\x1A\x07", 6) != 0) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            return false;
        }
        if (mark[6] == 1 && mark[7] == 0)
            return StartUpRar5(h, start);
        if (mark[6] != 0) {
            ReportError(ArchiveFile(), ArcMsg::InvalidArchiveType);
            return false;
        }
        if (!ReadAt(h, start + 7, main, sizeof main) || main[2] != 0x73 || GetU16(main + 5) < 13) {
            ReportError(ArchiveFile(), ArcMsg::ErrorReading);
            return false;
        }
        m_read_pos = start + 7 + GetU16(main + 5);
        m_header_size = 32;
    } else if (t == TArcType::atArj || t == TArcType::atArjExe) {
        // The main header: id, size, header, CRC, then extended headers each with a CRC, ended by a size of 0.
        std::uint8_t id[4];
        if (!ReadAt(h, start, id, 4) || id[0] != 0x60 || id[1] != 0xEA || GetU16(id + 2) == 0 ||
            GetU16(id + 2) > kMaxArjHeader) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            return false;
        }
        std::int64_t pos = start + 4 + GetU16(id + 2) + 4;
        for (int guard = 0; guard < 64; ++guard) {
            std::uint8_t ext[2];
            if (!ReadAt(h, pos, ext, 2)) {
                ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
                return false;
            }
            pos += 2;
            if (GetU16(ext) == 0)
                break;
            pos += GetU16(ext) + 4;
        }
        m_read_pos = pos;
        m_header_size = 4;
    } else if (t == TArcType::atArc || t == TArcType::atArcExe || t == TArcType::atPak || t == TArcType::atPakExe) {
        m_header_size = 29;
    } else if (t == TArcType::atAce || t == TArcType::atAceExe) {
        return StartUpAce(h, start);
    } else if (t == TArcType::atHA) {
        // "HA", then the number of entries; the entries follow.
        std::uint8_t hd[4];
        if (!ReadAt(h, start, hd, sizeof hd) || hd[0] != 'H' || hd[1] != 'A') {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            return false;
        }
        m_ha_files_left = GetU16(hd + 2);
        m_read_pos = start + 4;
        m_header_size = m_ha_files_left > 0 ? kHaFixed : 0;
    } else if (t == TArcType::atBh || t == TArcType::atBhExe) {
        m_header_size = kBhFixed;
    } else if (t == TArcType::atZoo) {
        std::uint8_t hd[28];
        if (!ReadAt(h, start, hd, sizeof hd) || GetU32(hd + 20) != kZooTag) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            return false;
        }
        m_read_pos = start + GetU32(hd + 24);
        m_header_size = 58;
    }
    return true;
}

TArxel::Step TArxel::LhaStep(ArcHandle h)
{
    const std::int64_t at = m_read_pos - 22;
    const std::uint8_t* hd = m_header.data();
    if (hd[0] == 0)
        return Step::End;
    if (hd[2] != '-' || hd[6] != '-')
        return BadHeader();
    const int level = hd[20];
    m_entry = TArxelEntry{};
    m_entry.method = hd[5];
    m_entry.packed_size = GetU32(hd + 7);
    m_entry.unpacked_size = GetU32(hd + 11);
    const bool folder = hd[3] == 'l' && hd[4] == 'h' && hd[5] == 'd';
    std::string name;
    std::string dir;
    std::int64_t header_end = 0;  // where the data begins
    std::int64_t ext_at = 0;      // the first extended header's size field
    unsigned size_width = 2;
    std::int64_t packed = m_entry.packed_size;
    if (level == 0 || level == 1) {
        const std::size_t name_len = hd[21];
        if (name_len + 22 > static_cast<std::size_t>(hd[0]) + 2)
            return BadHeader();
        std::vector<std::uint8_t> nm(name_len);
        if (!ReadAt(h, at + 22, nm.data(), name_len))
            return BadHeader();
        name = std::string(nm.begin(), nm.end());
        header_end = at + hd[0] + 2;
        m_entry.date = DosToDateTime(SwapWords(GetU32(hd + 15)));
        if (level == 1) {
            // Extended headers follow the basic one and are counted in the packed size.
            ext_at = header_end - 2;
        }
    } else if (level == 2 || level == 3) {
        std::uint8_t more[8];
        if (!ReadAt(h, at + 22, more, sizeof more))
            return BadHeader();
        if (level == 2) {
            header_end = at + GetU16(hd);
            ext_at = at + 24;
        } else {
            header_end = at + GetU32(more + 2);
            ext_at = at + 28;
            size_width = 4;
        }
        m_entry.date = UnixTimeToDateTime(GetU32(hd + 15));
    } else {
        return BadHeader();
    }
    // Extended headers: a size field, then a type byte and data; the size counts the type, the data and the
    // next size field.
    std::int64_t pos = ext_at;
    for (int guard = 0; ext_at != 0 && guard < 256; ++guard) {
        std::uint8_t sz[4] = {};
        if (!ReadAt(h, pos, sz, size_width))
            return BadHeader();
        const std::uint32_t size = size_width == 2 ? GetU16(sz) : GetU32(sz);
        pos += size_width;
        if (size == 0)
            break;
        if (size < 1 + size_width || size > 65536)
            return BadHeader();
        std::vector<std::uint8_t> ext(size - size_width);
        if (!ReadAt(h, pos, ext.data(), ext.size()))
            return BadHeader();
        const std::string data(ext.begin() + 1, ext.end());
        if (ext[0] == 1)
            name = data;
        else if (ext[0] == 2)
            dir = data;
        pos += static_cast<std::int64_t>(ext.size());
        if (level == 1)
            packed -= size;
    }
    if (level == 1)
        header_end = pos - size_width;
    std::string full = LhaPath(dir);
    if (!full.empty() && full.back() != '\\')
        full += '\\';
    full += LhaPath(name);
    m_entry.name = OemToAnsiIf(full, TranslateOemChar);
    m_entry.method_name = MethodName(m_entry.method);
    const std::int64_t next = (level == 1 ? pos : header_end) + (packed < 0 ? 0 : packed);
    if (next <= at || next > m_end_pos)
        return BadHeader();
    Report(folder, at);
    m_read_pos = next;
    return Step::Go;
}

TArxel::Step TArxel::CabStep(ArcHandle h)
{
    const std::int64_t at = m_read_pos - 16;
    const std::uint8_t* hd = m_header.data();
    std::int64_t pos = at + 16;
    const std::string name = ReadZStringAt(h, pos);
    if (name.empty())
        return BadHeader();
    m_entry = TArxelEntry{};
    m_entry.name = SlashToBackslash(name);
    m_entry.unpacked_size = GetU32(hd);
    m_entry.packed_size = m_entry.unpacked_size;
    m_entry.date = DosToDateTime((static_cast<std::uint32_t>(GetU16(hd + 10)) << 16) | GetU16(hd + 12));
    m_entry.attributes = GetU16(hd + 14);
    Report(false, at);
    m_read_pos = pos;
    return --m_cab_files_left > 0 ? Step::Go : Step::End;
}

TArxel::Step TArxel::RarStep(ArcHandle h)
{
    const std::int64_t at = m_read_pos - 32;
    const std::uint8_t* hd = m_header.data();
    const std::uint8_t type = hd[2];
    const std::uint16_t flags = GetU16(hd + 3);
    const std::uint16_t size = GetU16(hd + 5);
    if (type == 0x7B)
        return Step::End;
    if (size < 7 || type < 0x72 || type > 0x7B)
        return BadHeader();
    std::int64_t next = at + size + ((flags & 0x8000) ? GetU32(hd + 7) : 0);
    if (type == 0x74) {
        if (size < 32)
            return BadHeader();
        const std::uint16_t name_size = GetU16(hd + 26);
        const std::int64_t name_at = at + 32 + ((flags & 0x100) ? 8 : 0);
        if (name_size == 0 || name_size > 1024 || name_at + name_size > at + size)
            return BadHeader();
        std::vector<std::uint8_t> nm(name_size);
        if (!ReadAt(h, name_at, nm.data(), name_size))
            return BadHeader();
        m_entry = TArxelEntry{};
        m_entry.name = OemToAnsiIf(FromField(nm.data(), nm.size()), TranslateOemChar);
        m_entry.packed_size = GetU32(hd + 7);
        m_entry.unpacked_size = GetU32(hd + 11);
        m_entry.crc = GetU32(hd + 16);
        m_entry.date = DosToDateTime(GetU32(hd + 20));
        m_entry.method = hd[25];
        m_entry.attributes = GetU32(hd + 28);
        m_entry.encrypted = (flags & 4) != 0;
        const bool folder = (flags & 0xE0) == 0xE0;
        m_entry.method_name = MethodName(m_entry.method, 0, folder ? 0x10 : m_entry.attributes);
        next = at + size + m_entry.packed_size;
        Report(folder, at);
    }
    if (next <= at || next > m_end_pos)
        return next == m_end_pos ? Step::End : BadHeader();
    m_read_pos = next;
    return Step::Go;
}

TArxel::Step TArxel::ArjStep(ArcHandle h)
{
    const std::int64_t at = m_read_pos - 4;
    const std::uint8_t* id = m_header.data();
    if (id[0] != 0x60 || id[1] != 0xEA)
        return BadHeader();
    const std::uint16_t size = GetU16(id + 2);
    if (size == 0)
        return Step::End;
    if (size < 30 || size > kMaxArjHeader)
        return BadHeader();
    std::vector<std::uint8_t> b(size);
    if (!ReadAt(h, at + 4, b.data(), size))
        return BadHeader();
    const std::size_t first = b[0];
    if (first < 30 || first >= size)
        return BadHeader();
    m_entry = TArxelEntry{};
    m_entry.name = OemToAnsiIf(FromField(&b[first], size - first), TranslateOemChar);
    m_entry.method = b[5];
    m_entry.date = DosToDateTime(GetU32(&b[8]));
    m_entry.packed_size = GetU32(&b[12]);
    m_entry.unpacked_size = GetU32(&b[16]);
    m_entry.crc = GetU32(&b[20]);
    m_entry.encrypted = (b[4] & 1) != 0;
    const bool folder = b[6] == 3;
    m_entry.method_name = MethodName(m_entry.method, 0, 0, b[6]);
    std::int64_t pos = at + 4 + size + 4;
    for (int guard = 0; guard < 64; ++guard) {
        std::uint8_t ext[2];
        if (!ReadAt(h, pos, ext, 2))
            return BadHeader();
        pos += 2;
        if (GetU16(ext) == 0)
            break;
        pos += GetU16(ext) + 4;
    }
    const std::int64_t next = pos + m_entry.packed_size;
    if (next > m_end_pos)
        return BadHeader();
    Report(folder, at);
    m_read_pos = next;
    return Step::Go;
}

TArxel::Step TArxel::ArcStep(ArcHandle h)
{
    (void)h;
    const std::int64_t at = m_read_pos - 29;
    const std::uint8_t* hd = m_header.data();
    if (hd[0] != 0x1A)
        return BadHeader();
    const std::uint8_t method = hd[1];
    if (method == 0)
        return Step::End;
    if (method == 31) {
        // The end of a folder's entries: back to the folder around it.
        if (m_folder_prefix.empty())
            return Step::End;
        m_folder_prefix.pop_back();
        const auto cut = m_folder_prefix.rfind('\\');
        m_folder_prefix.resize(cut == std::string::npos ? 0 : cut + 1);
        m_read_pos = at + 2;
        return Step::Go;
    }
    const std::string name = FromField(hd + 2, 13);
    const std::uint32_t packed = GetU32(hd + 15);
    const std::int64_t header = method == 1 ? 25 : 29;
    m_entry = TArxelEntry{};
    m_entry.name = m_folder_prefix + OemToAnsiIf(name, TranslateOemChar);
    m_entry.method = method;
    m_entry.packed_size = packed;
    m_entry.unpacked_size = method == 1 ? packed : GetU32(hd + 25);
    m_entry.date = DosToDateTime((static_cast<std::uint32_t>(GetU16(hd + 19)) << 16) | GetU16(hd + 21));
    m_entry.crc = GetU16(hd + 23);
    m_entry.method_name = MethodName(method, 0, 0, method);
    if (method == 30) {
        // A folder entry: its entries follow in its data, named below it.
        Report(true, at);
        m_folder_prefix += m_entry.name.substr(m_folder_prefix.size()) + "\\";
        m_read_pos = at + header;
        return Step::Go;
    }
    const std::int64_t next = at + header + packed;
    if (name.empty() || next > m_end_pos)
        return BadHeader();
    Report(false, at);
    m_read_pos = next;
    return Step::Go;
}

TArxel::Step TArxel::ZooStep(ArcHandle h)
{
    const std::int64_t at = m_read_pos - 58;
    const std::uint8_t* hd = m_header.data();
    if (GetU32(hd) != kZooTag)
        return BadHeader();
    const std::uint32_t next = GetU32(hd + 6);
    if (next == 0)
        return Step::End;
    m_entry = TArxelEntry{};
    std::string name = FromField(hd + 38, 13);
    std::string dir;
    if (hd[4] == 2 && GetU16(hd + 51) > 0) {
        // Long name and folder follow the fixed part: their lengths, then the texts.
        std::uint8_t lens[2];
        if (ReadAt(h, at + 56, lens, 2)) {
            std::vector<std::uint8_t> texts(static_cast<std::size_t>(lens[0]) + lens[1]);
            if (!texts.empty() && ReadAt(h, at + 58, texts.data(), texts.size())) {
                if (lens[0] > 0)
                    name = FromField(texts.data(), lens[0]);
                dir = FromField(texts.data() + lens[0], lens[1]);
            }
        }
    }
    dir = SlashToBackslash(dir);
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    m_entry.name = OemToAnsiIf(dir + name, TranslateOemChar);
    m_entry.method = hd[5];
    m_entry.date = DosToDateTime((static_cast<std::uint32_t>(GetU16(hd + 14)) << 16) | GetU16(hd + 16));
    m_entry.crc = GetU16(hd + 18);
    m_entry.unpacked_size = GetU32(hd + 20);
    m_entry.packed_size = GetU32(hd + 24);
    m_entry.method_name = MethodName(m_entry.method);
    if (next <= at || next > m_end_pos)
        return BadHeader();
    if (hd[30] == 0)
        Report(false, at);
    m_read_pos = next;
    return Step::Go;
}

TArxel::Step TArxel::HaStep(ArcHandle h)
{
    // 17 bytes: version and method (high and low nibble), packed size, size, CRC-32, Unix time; then the path
    // and the name, each zero-terminated, and the system-dependent part (its length byte, then the bytes).
    const std::int64_t at = m_read_pos - static_cast<std::int64_t>(kHaFixed);
    const std::uint8_t* hd = m_header.data();
    const std::uint8_t method = hd[0] & 0x0F;
    if (method > 2 && method != 14 && method != 15)
        return BadHeader();
    std::int64_t pos = m_read_pos;
    std::string path;
    std::string name;
    std::uint8_t info_length = 0;
    if (!ReadZText(h, pos, m_end_pos, kMaxNameLength, path) || !ReadZText(h, pos, m_end_pos, kMaxNameLength, name) ||
        !ReadAt(h, pos, &info_length, 1))
        return BadHeader();
    m_entry = TArxelEntry{};
    m_entry.method = method;
    m_entry.packed_size = GetU32(hd + 1);
    m_entry.unpacked_size = GetU32(hd + 5);
    m_entry.crc = GetU32(hd + 9);
    m_entry.date = UnixTimeToDateTime(GetU32(hd + 13));
    m_entry.method_name = MethodName(method);
    std::string full = LhaPath(path);
    if (!full.empty() && full.back() != '\\')
        full += '\\';
    m_entry.name = OemToAnsiIf(full + LhaPath(name), TranslateOemChar);
    const std::int64_t next = pos + 1 + info_length + m_entry.packed_size;
    if (name.empty() || next > m_end_pos)
        return BadHeader();
    Report(method == 14, at);
    m_read_pos = next;
    return --m_ha_files_left > 0 ? Step::Go : Step::End;
}

TArxel::Step TArxel::BhStep(ArcHandle h)
{
    // 37 bytes (signature, header size, version, flags, method, DOS time, sizes, CRC, attributes, name and extra
    // lengths), then the name, the extra field and the data.
    const std::int64_t at = m_read_pos - static_cast<std::int64_t>(kBhFixed);
    const std::uint8_t* hd = m_header.data();
    if (GetU32(hd) != kBhSignature)
        return BadHeader();
    if (GetU16(hd + 4) == 0)
        return Step::End;
    const std::uint16_t name_length = GetU16(hd + 33);
    const std::int64_t next = m_read_pos + name_length + GetU16(hd + 35) + static_cast<std::int64_t>(GetU32(hd + 15));
    if (next > m_end_pos)
        return BadHeader();
    // A name too long for the readers' buffer is passed over; the next entry is still found.
    if (name_length <= kMaxNameLength) {
        std::vector<std::uint8_t> nm(name_length);
        if (!ReadAt(h, m_read_pos, nm.data(), nm.size()))
            return BadHeader();
        m_entry = TArxelEntry{};
        m_entry.name = OemToAnsiIf(std::string(nm.begin(), nm.end()), TranslateOemChar);
        m_entry.encrypted = (hd[9] & 1) != 0;
        m_entry.version_needed = hd[7];
        m_entry.method = hd[10];
        m_entry.date = DosToDateTime(GetU32(hd + 11));
        m_entry.packed_size = GetU32(hd + 15);
        m_entry.unpacked_size = GetU32(hd + 19);
        m_entry.crc = GetU32(hd + 23);
        m_entry.attributes = GetU16(hd + 27);
        m_entry.method_name = MethodName(m_entry.method, hd[9]);
        if (!m_entry.name.empty())
            Report((m_entry.attributes & 0x10) != 0, at);
    }
    m_read_pos = next;
    return Step::Go;
}

}  // namespace archive
