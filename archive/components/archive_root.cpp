#include "archive/components/archive_root.h"

#include <cstring>
#include <vector>

#include "archive/components/exe_strings.h"
#include "archive/core/arc_messages.h"
#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

constexpr std::size_t kHeadSize = 32767;
constexpr std::uint32_t kScanBlock = 32768;

}  // namespace

std::string TArchiveRoot::CheckLoadingName(const std::string& name)
{
    return name;
}

void TArchiveRoot::SetArchiveFile(const std::string& name)
{
    m_archive_file = SlashToBackslash(CheckLoadingName(name));
    if (m_archive_file.empty()) {
        m_arc_type = TArcType::atNA;
        return;
    }
    m_file_count = 0;
    m_read_start = 1;
    DetectArchiveType();
    if (IsKnownType(m_arc_type))
        GetVolumeNumber();
}

void TArchiveRoot::SetArcType(TArcType value)
{
    (void)value;
    DetectArchiveType();
}

void TArchiveRoot::SetZipCmntBufSize(std::int32_t value)
{
    m_cmnt_buf_size = value < 2000 ? 2000 : value > 32767 ? 32767 : value;
}

void TArchiveRoot::SetEndRecord(const std::uint8_t record[22])
{
    std::memcpy(m_end_record, record, sizeof m_end_record);
}

bool TArchiveRoot::OpenArchiveRead(ArcHandle& handle, const std::string& name)
{
    handle = OpenInputFile(this, name);
    if (handle == kNoHandle) {
        m_archive_size = 0;
        return false;
    }
    m_archive_size = GetFileSizeOf(handle);
    return true;
}

bool TArchiveRoot::CloseArchiveHandle(ArcHandle handle)
{
    return CloseFile(handle);
}

void TArchiveRoot::CheckArchiveDrive()
{
    m_disk_manager.SetDrive(m_archive_file);
}

TArcType TArchiveRoot::ClassifyArchiveMagic(ArcHandle handle, int mode, std::uint32_t signature)
{
    const std::uint16_t low = static_cast<std::uint16_t>(signature);
    const std::uint16_t high = static_cast<std::uint16_t>(signature >> 16);
    const bool plain = mode == 1;
    const bool embedded = mode == 0;
    auto pick = [&](TArcType p, TArcType e) { return plain ? p : embedded ? e : TArcType::atNA; };
    if (low == 0x4B50) {
        if (high == 0x0807) {
            m_zip_flags |= 16;
            return DriveRemovable() ? TArcType::atZipMV : TArcType::atZip;
        }
        if (high == 0x0201) {
            if (!DriveRemovable())
                return TArcType::atNA;
            m_archive_start = FindZipEndOfCentralDir(handle);
            return TArcType::atZipMV;
        }
        if (high == 0x3447)
            return TArcType::atNA;
        return pick(TArcType::atZip, TArcType::atZipExe);
    }
    if (signature == 0x4643534D)
        return pick(TArcType::atCab, TArcType::atUnsupported);
    if (signature == 0x07054842)
        return pick(TArcType::atBh, TArcType::atBhExe);
    if (signature == 0x8C655D13)
        return pick(TArcType::atMSGZ, TArcType::atUnsupported);
    if (low == 0x4148)
        return pick(TArcType::atHA, TArcType::atUnsupported);
    if (low == 0x8B1F || low == 0x9D1F || low == 0x9E1F || low == 0x1E1F || low == 0x2125 || low == 0xA01F)
        return pick(TArcType::atGZip, TArcType::atUnsupported);
    if (low == 0xEA60)
        return pick(TArcType::atArj, TArcType::atArjExe);
    if (low == 0x4F5A)
        return pick(TArcType::atZoo, TArcType::atUnsupported);
    if (high == 0x6C2D)
        return pick(TArcType::atLha, TArcType::atLhaExe);
    if (signature == 0x21726152)
        return pick(TArcType::atRar, TArcType::atRarExe);
    if (low == 0x0A1A || low == 0x0B1A)
        return pick(TArcType::atPak, TArcType::atPakExe);
    if (low == 0x1E1A || low == 0x021A)
        return pick(TArcType::atArc, TArcType::atUnsupported);
    if (low == 0x081A || low == 0x091A)
        return pick(TArcType::atArc, TArcType::atArcExe);
    if (low == 0x92B7 || low == 0xDFB7) {
        m_archive_start = 7717;
        return TArcType::atArcExe;
    }
    return TArcType::atUnknown;
}

std::uint32_t TArchiveRoot::FindZipEndOfCentralDir(ArcHandle handle)
{
    const std::uint32_t size = m_archive_size;
    const std::uint32_t b = static_cast<std::uint32_t>(m_cmnt_buf_size);
    std::uint32_t tail;
    if (size >= b + 23)
        tail = b + 23;
    else if (b == 0)
        tail = 23;
    else if (size > 32768)
        tail = 32768;
    else
        tail = size > 0 ? size - 1 : 0;
    m_zip_flags = 0;
    if (size <= tail || tail < kZipEndSize)
        return 0;
    std::vector<std::uint8_t> buf(tail);
    if (!SeekFile(handle, size - tail, SeekFrom::Begin))
        return 0;
    const std::size_t got = ReadFile(handle, buf.data(), tail);
    if (got < kZipEndSize)
        return 0;
    for (std::size_t pos = got - kZipEndSize + 1; pos-- > 0;) {
        if (GetU32(&buf[pos]) != kZipEndSig)
            continue;
        std::memcpy(m_end_record, &buf[pos], kZipEndSize);
        m_end_of_dir = static_cast<std::uint32_t>(size - tail + pos + kZipEndSize);
        m_zip_flags |= 1;
        ZipEndRecord end;
        end.Read(m_end_record);
        if (ReadAt(handle, end.directory_offset, m_central_header, kZipCentralSize) &&
            GetU32(m_central_header) == kZipCentralSig) {
            m_zip_flags |= 8;
            ZipCentralHeader central;
            central.Read(m_central_header);
            if (ReadAt(handle, central.local_header_offset, m_local_header, kZipLocalSize) &&
                GetU32(m_local_header) == kZipLocalSig)
                m_zip_flags |= 16;
            return end.directory_offset;
        }
        // No directory where the record says: look for the first local header near the file start.
        const std::uint32_t scan = size < 4 * kScanBlock ? size : 4 * kScanBlock;
        std::vector<std::uint8_t> head(scan);
        if (!SeekFile(handle, 0, SeekFrom::Begin))
            return 0;
        const std::size_t n = ReadFile(handle, head.data(), scan);
        for (std::size_t i = 0; i + 4 <= n; ++i) {
            if (GetU32(&head[i]) == kZipLocalSig) {
                m_zip_flags = 16;
                return static_cast<std::uint32_t>(i);
            }
        }
        return 0;
    }
    return 0;
}

std::uint32_t TArchiveRoot::GetSfxOffset(ArcHandle handle, const std::uint8_t* head, std::size_t head_size)
{
    (void)head;
    (void)head_size;
    std::uint8_t b[4];
    if (m_archive_size > 7717 && ReadAt(handle, 7716, b, 2) && GetU16(b) == 0x091A) {
        m_arc_type = TArcType::atArcExe;
        m_archive_start = 7717;
        return m_archive_start;
    }
    const std::uint32_t offsets[] = {7612, 25661};
    for (const std::uint32_t off : offsets) {
        if (m_archive_size > off + 4 && ReadAt(handle, off, b, 4) && GetU32(b) == kZipLocalSig) {
            m_archive_start = off;
            m_arc_type = TArcType::atZipExe;
            // The directory found by the search is read as in any archive; only without one are the local
            // headers walked from here.
            (void)FindZipEndOfCentralDir(handle);
            if ((m_zip_flags & 9) != 9)
                m_zip_flags = 16;
            return m_archive_start;
        }
    }
    return 0;
}

std::uint32_t TArchiveRoot::ScanSelfExtractor(ArcHandle handle, TArcType& type, std::uint32_t start)
{
    type = TArcType::atUnknown;
    if (m_archive_size <= start)
        return 0;
    const std::size_t window = 6 * kScanBlock;
    std::vector<std::uint8_t> buf(window + 8, 0);
    if (!SeekFile(handle, start, SeekFrom::Begin))
        return 0;
    const std::size_t n = ReadFile(handle, buf.data(), window + 8);
    const std::size_t positions = n < window ? n : window;
    auto u32 = [&](std::size_t i) { return i + 4 <= n ? GetU32(&buf[i]) : 0u; };
    for (std::size_t i = 0; i < positions; ++i) {
        const std::uint32_t x = start + static_cast<std::uint32_t>(i);
        if (buf[i] == '*' && i + 5 <= n && std::memcmp(&buf[i + 1], "*ACE", 4) == 0 && x + 5 < m_archive_size) {
            type = TArcType::atAceExe;
            return x - 6;
        }
        if (buf[i] == '-' && i + 5 <= n && buf[i + 1] == 'l' && buf[i + 2] == 'h' && buf[i + 4] == '-' &&
            x + 5 < m_archive_size) {
            type = TArcType::atLhaExe;
            return x - 1;
        }
        if (u32(i) == 0x07054842 && u32(i + 4) != 0x84C3940F) {
            type = TArcType::atBhExe;
            return x + 1;
        }
        if (u32(i) == kZipLocalSig && u32(i + 4) != 0x003D0B74) {
            type = TArcType::atZipExe;
            const std::uint32_t r = FindZipEndOfCentralDir(handle);
            return r != 0 ? r : x;
        }
        if (u32(i) == 0x21726152) {
            type = TArcType::atRarExe;
            return x + 1;
        }
    }
    return 0;
}

bool TArchiveRoot::UueTest(ArcHandle handle)
{
    std::vector<char> buf(5000);
    if (!SeekFile(handle, 0, SeekFrom::Begin))
        return false;
    const std::size_t n = ReadFile(handle, buf.data(), buf.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0 && buf[i - 1] != '\n')
            continue;
        if (i + 7 <= n && (std::memcmp(&buf[i], "begin 6", 7) == 0 || std::memcmp(&buf[i], "begin 7", 7) == 0)) {
            m_arc_type = TArcType::atUue;
            m_archive_start = 1;
            return true;
        }
    }
    return false;
}

bool TArchiveRoot::TarTest(ArcHandle handle)
{
    if (m_archive_size <= 512)
        return false;
    if (!ReadAt(handle, 0, m_tar_header, 512))
        return false;
    if (m_tar_header[156] == 'V') {
        m_archive_start = 513;
        if (1025 < m_archive_size) {
            if (!ReadAt(handle, 512, m_tar_header, 512))
                return false;
        } else {
            return false;
        }
    }
    std::uint32_t sum = 0;
    for (int i = 0; i < 512; ++i)
        sum += (i >= 148 && i < 156) ? 32u : m_tar_header[i];
    std::uint32_t field = 0;
    for (int i = 148; i < 156; ++i) {
        if (m_tar_header[i] >= '0' && m_tar_header[i] <= '7')
            field = field * 8 + static_cast<std::uint32_t>(m_tar_header[i] - '0');
    }
    if (sum == field) {
        m_arc_type = TArcType::atTar;
        return true;
    }
    m_archive_start = 1;
    return false;
}

bool TArchiveRoot::ExeStringTableTest(ArcHandle handle)
{
    // Some self-extractors name the offset of their archive in string resources 1 to 4.
    for (std::uint32_t id = 1; id <= 4; ++id) {
        std::string text;
        if (!ReadExeString(handle, m_archive_size, id, 6, text) || text.empty() || !IsNumeric(text))
            return false;
        const std::uint32_t offset = static_cast<std::uint32_t>(std::stoul(text));
        std::uint8_t b[4];
        if (offset >= m_archive_size || !ReadAt(handle, offset, b, 4))
            return false;
        const TArcType t = ClassifyArchiveMagic(handle, 0, GetU32(b));
        if (t == TArcType::atUnknown)
            continue;
        m_arc_type = t;
        if (IsZipType(t)) {
            // A ZIP starts at its local header; its directory, when the search finds one, is read as usual.
            m_archive_start = offset;
            (void)FindZipEndOfCentralDir(handle);
            if ((m_zip_flags & 9) != 9)
                m_zip_flags = 16;
        } else {
            m_archive_start = offset + 1;
            m_zip_flags = 16;
        }
        return true;
    }
    return false;
}

void TArchiveRoot::DetectArchiveType()
{
    m_end_of_dir = 0;
    if (m_archive_file.empty()) {
        m_arc_type = TArcType::atNA;
        return;
    }
    m_arc_type = TArcType::atFileOpenErr;
    CheckArchiveDrive();
    ArcHandle h = kNoHandle;
    if (!OpenArchiveRead(h, m_archive_file))
        return;
    m_archive_start = 1;
    m_zip_flags = 0;
    std::vector<std::uint8_t> head(kHeadSize, 0);
    std::size_t got = 0;
    if (m_archive_size > 19) {
        got = ReadFile(h, head.data(), kHeadSize);
        if (got >= 2 && head[0] == 'M' && head[1] == 'Z') {
            m_arc_type = TArcType::atUnknown;
            bool done = m_archive_size > 4 && GetSfxOffset(h, head.data(), got) != 0;
            if (!done)
                done = ExeStringTableTest(h);
            if (!done && got >= 6) {
                const std::int64_t p = (static_cast<std::int64_t>(GetU16(&head[4])) - 1) * 512 + GetU16(&head[2]);
                if (p > 0 && p + 4 < m_archive_size) {
                    std::uint8_t b[4];
                    if (!ReadAt(h, p, b, 4)) {
                        m_arc_type = TArcType::atFileOpenErr;
                        done = true;
                    } else {
                        m_archive_start = static_cast<std::uint32_t>(p + ((b[2] == 0x60 && b[3] == 0xEA) ? 3 : 1));
                        if (m_archive_start + 4 < m_archive_size) {
                            if (!ReadAt(h, m_archive_start - 1, b, 4)) {
                                m_arc_type = TArcType::atUnknown;
                                done = true;
                            } else if (GetU32(b) != kZipLocalSig) {
                                const TArcType t = ClassifyArchiveMagic(h, 0, GetU32(b));
                                if (IsKnownType(t)) {
                                    m_arc_type = t;
                                    done = true;
                                }
                            }
                        }
                    }
                }
            }
            if (!done) {
                std::memset(m_end_record, 0, sizeof m_end_record);
                const std::uint32_t r = FindZipEndOfCentralDir(h);
                if (r > 0) {
                    m_archive_start = r;
                    m_arc_type = TArcType::atZipExe;
                } else {
                    TArcType t = TArcType::atUnknown;
                    m_archive_start = ScanSelfExtractor(h, t, 17000);
                    m_arc_type = t;
                }
            }
        } else {
            std::size_t zeros = 0;
            while (zeros < got && head[zeros] == 0)
                ++zeros;
            const std::uint32_t sig = zeros + 4 <= got ? GetU32(&head[zeros]) : 0;
            m_arc_type = ClassifyArchiveMagic(h, 1, sig);
            if (m_arc_type == TArcType::atJar || m_arc_type == TArcType::atZip || m_arc_type == TArcType::atZipExe) {
                const std::uint8_t keep = m_zip_flags & 16;
                m_archive_start = FindZipEndOfCentralDir(h);
                if (keep && (m_zip_flags & 1) == 0)
                    m_zip_flags |= keep;
                if ((m_zip_flags & 16) == 0 && m_archive_start == 0) {
                    m_archive_start = static_cast<std::uint32_t>(zeros);
                    m_zip_flags |= 16;
                }
                if (DriveRemovable() && (m_zip_flags & 1) == 0)
                    m_arc_type = TArcType::atZipMV;
            }
            const bool ace_mark = got >= 14 && std::memcmp(&head[7], "**ACE**", 7) == 0;
            if (m_arc_type != TArcType::atZipMV && ace_mark)
                m_arc_type = TArcType::atAce;
            if (!IsKnownType(m_arc_type)) {
                if (DriveRemovable() && m_disk_manager.SpannedDiskNumber() > 0) {
                    m_archive_start = FindZipEndOfCentralDir(h);
                    if (m_zip_flags < 16)
                        m_arc_type = TArcType::atZipMV;
                } else if (ace_mark) {
                    m_arc_type = TArcType::atAce;
                } else if (!UueTest(h) && !TarTest(h)) {
                    m_archive_start = FindZipEndOfCentralDir(h);
                    if ((m_zip_flags & 16) && (m_zip_flags & 1))
                        m_arc_type = TArcType::atZip;
                    else if (DriveRemovable() && (m_zip_flags & 16) == 0 && (m_zip_flags & 1))
                        m_arc_type = TArcType::atZipMV;
                }
            }
        }
    }
    if (IsKnownType(m_arc_type)) {
        if (m_arc_type == TArcType::atZip && platform::win::UpperAnsi(ExtractFileExt(m_archive_file)) == ".JAR")
            m_arc_type = TArcType::atJar;
        std::uint32_t dos = 0;
        m_archive_date = GetFileDosTime(h, 0, dos) ? dos : 29221;
    } else {
        m_archive_date = 29221;
    }
    (void)CloseFile(h);
}

void TArchiveRoot::GetVolumeNumber()
{
    m_volume_number = 0;
    const char* fallback = nullptr;
    switch (m_arc_type) {
    case TArcType::atAce:
        m_volume_letter = 'C';
        fallback = "Ace";
        break;
    case TArcType::atArj:
        m_volume_letter = 'a';
        fallback = "Arj";
        break;
    case TArcType::atRar:
    case TArcType::atRarExe:
        m_volume_letter = 'q';
        fallback = "Rar";
        break;
    default: return;
    }
    std::string ext = ExtractFileExt(m_archive_file);
    ext = ext.empty() ? std::string(fallback) : ext.substr(1);
    bool digits = false;
    std::int64_t value = 0;
    for (std::size_t i = ext.size(); i-- > 0;) {
        if (ext[i] < '0' || ext[i] > '9')
            continue;
        digits = true;
        // The number runs from this digit to the end; a non-digit inside it ends the number there.
        value = 0;
        for (std::size_t k = i; k < ext.size() && ext[k] >= '0' && ext[k] <= '9' && value < 100000; ++k)
            value = value * 10 + (ext[k] - '0');
        if (i == ext.size() - 1)
            m_volume_letter = ext[0];
    }
    if (!digits)
        m_volume_number = (m_arc_type == TArcType::atArj || m_arc_type == TArcType::atArjExe) ? 1 : 0;
    else
        m_volume_number = static_cast<std::int32_t>(value + 1);
}

}  // namespace archive
