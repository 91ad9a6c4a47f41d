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

// What the detection reads.
constexpr std::size_t kHeadSize = 32767;        // the file start, where the signatures are looked for
constexpr std::uint32_t kMinDetectedSize = 20;  // smaller files are opened, but nothing is read
constexpr std::uint32_t kScanBlock = 32768;     // one read of the scans below
constexpr std::uint32_t kLocalScanBlocks = 4;   // the scan for a local header of a ZIP without its directory
constexpr std::uint32_t kSfxScanStart = 17000;  // the scan for the archive of other self-extractors
constexpr std::uint32_t kSfxScanBlocks = 6;
constexpr std::uint32_t kUueSearched = 5000;  // the bytes a "begin" line is looked for in

// Self-extractors with their archive at a fixed place: ARC (1A 09 at 7716, the archive one byte on) and ZIP.
constexpr std::uint32_t kArcSfxMarkAt = 7716;
constexpr std::uint16_t kArcSfxMark = 0x091A;
constexpr std::uint32_t kArcSfxStart = 7717;
constexpr std::uint32_t kZipSfxOffsets[] = {7612, 25661};
// The DOS image of an executable is counted in pages of this many bytes.
constexpr std::uint32_t kDosPageSize = 512;

// An ACE archive's main block carries "**ACE**" at offset 7.
constexpr std::size_t kAceMarkAt = 7;
constexpr char kAceMark[] = "**ACE**";
constexpr std::size_t kAceMarkSize = 7;

// A tar header: its checksum is 8 bytes of octal text at 148 (counted as blanks in the sum), its type at 156
// ('V' a volume header, after which the archive's first header follows).
constexpr std::uint32_t kTarBlock = 512;
constexpr std::size_t kTarChecksumAt = 148;
constexpr std::size_t kTarChecksumSize = 8;
constexpr std::size_t kTarTypeAt = 156;

// Signatures the scan of self-extractors looks for. A BH or ZIP signature that the four bytes of kBhSfxCode or
// kZipSfxCode follow lies in the self-extractor's own code: it is no archive.
constexpr std::uint32_t kBhSignature = 0x07054842;
constexpr std::uint32_t kBhSfxCode = 0x84C3940F;
constexpr std::uint32_t kZipSfxCode = 0x003D0B74;
constexpr std::uint32_t kRarSignature = 0x21726152;  // "Rar!"

// Which bytes of the four at the tested position (a 32-bit little-endian value) a signature is.
enum class MagicPart {
    Whole,
    LowWord,   // the first two bytes
    HighWord,  // bytes 2 and 3
};

// What a matching signature gives.
enum class MagicRule {
    ByMode,         // the plain type at the file start, the embedded one in an executable, else atNA
    EveryMode,      // the plain type in every mode
    ZipSpanMarker,  // the marker of a spanned set's first disk: a set on a removable drive, else a ZIP; a
                    // local header counts as found
    ZipCentral,     // a central header at the start: a later disk of a set on a removable drive, else nothing
    ArcSfx,         // an ARC self-extractor whose archive starts at 7717
};

struct MagicRow
{
    MagicPart part;
    std::uint32_t value;
    TArcType plain;
    TArcType embedded;
    MagicRule rule = MagicRule::ByMode;
};

// The signature table, in the order the rows are tested; the first match decides.
constexpr MagicRow kMagicRows[] = {
    {MagicPart::Whole, 0x08074B50, TArcType::atZip, TArcType::atZip, MagicRule::ZipSpanMarker},   // PK 07 08
    {MagicPart::Whole, 0x02014B50, TArcType::atZipMV, TArcType::atZipMV, MagicRule::ZipCentral},  // PK 01 02
    {MagicPart::Whole, 0x34474B50, TArcType::atNA, TArcType::atNA, MagicRule::EveryMode},         // PK "G4"
    {MagicPart::LowWord, 0x4B50, TArcType::atZip, TArcType::atZipExe},                            // "PK"
    {MagicPart::Whole, 0x4643534D, TArcType::atCab, TArcType::atUnsupported},                     // "MSCF"
    {MagicPart::Whole, kBhSignature, TArcType::atBh, TArcType::atBhExe},
    {MagicPart::Whole, 0x8C655D13, TArcType::atMSGZ, TArcType::atUnsupported},
    {MagicPart::LowWord, 0x4148, TArcType::atHA, TArcType::atUnsupported},  // "HA"
    {MagicPart::LowWord, 0x8B1F, TArcType::atGZip, TArcType::atUnsupported},
    {MagicPart::LowWord, 0x9D1F, TArcType::atGZip, TArcType::atUnsupported},
    {MagicPart::LowWord, 0x9E1F, TArcType::atGZip, TArcType::atUnsupported},
    {MagicPart::LowWord, 0x1E1F, TArcType::atGZip, TArcType::atUnsupported},
    {MagicPart::LowWord, 0x2125, TArcType::atGZip, TArcType::atUnsupported},
    {MagicPart::LowWord, 0xA01F, TArcType::atGZip, TArcType::atUnsupported},
    {MagicPart::LowWord, 0xEA60, TArcType::atArj, TArcType::atArjExe},
    {MagicPart::LowWord, 0x4F5A, TArcType::atZoo, TArcType::atUnsupported},  // "ZO"
    {MagicPart::HighWord, 0x6C2D, TArcType::atLha, TArcType::atLhaExe},      // "-l" after the header size
    {MagicPart::Whole, kRarSignature, TArcType::atRar, TArcType::atRarExe},
    {MagicPart::LowWord, 0x0A1A, TArcType::atPak, TArcType::atPakExe},
    {MagicPart::LowWord, 0x0B1A, TArcType::atPak, TArcType::atPakExe},
    {MagicPart::LowWord, 0x1E1A, TArcType::atArc, TArcType::atUnsupported},
    {MagicPart::LowWord, 0x021A, TArcType::atArc, TArcType::atUnsupported},
    {MagicPart::LowWord, 0x081A, TArcType::atArc, TArcType::atArcExe},
    {MagicPart::LowWord, 0x091A, TArcType::atArc, TArcType::atArcExe},
    {MagicPart::LowWord, 0x92B7, TArcType::atArcExe, TArcType::atArcExe, MagicRule::ArcSfx},
    {MagicPart::LowWord, 0xDFB7, TArcType::atArcExe, TArcType::atArcExe, MagicRule::ArcSfx},
};

bool Matches(const MagicRow& row, std::uint32_t signature)
{
    switch (row.part) {
    case MagicPart::Whole: return signature == row.value;
    case MagicPart::LowWord: return (signature & 0xFFFF) == row.value;
    case MagicPart::HighWord: return (signature >> 16) == row.value;
    }
    return false;
}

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
    for (const MagicRow& row : kMagicRows) {
        if (!Matches(row, signature))
            continue;
        switch (row.rule) {
        case MagicRule::ByMode:
            return mode == kMagicPlain ? row.plain : mode == kMagicEmbedded ? row.embedded : TArcType::atNA;
        case MagicRule::EveryMode: return row.plain;
        case MagicRule::ZipSpanMarker:
            m_zip_flags |= kZipLocalFound;
            return DriveRemovable() ? TArcType::atZipMV : TArcType::atZip;
        case MagicRule::ZipCentral:
            if (!DriveRemovable())
                return TArcType::atNA;
            m_archive_start = FindZipEndOfCentralDir(handle);
            return TArcType::atZipMV;
        case MagicRule::ArcSfx: m_archive_start = kArcSfxStart; return TArcType::atArcExe;
        }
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
        m_zip_flags |= kZipEndFound;
        ZipEndRecord end;
        end.Read(m_end_record);
        if (ReadAt(handle, end.directory_offset, m_central_header, kZipCentralSize) &&
            GetU32(m_central_header) == kZipCentralSig) {
            m_zip_flags |= kZipCentralFound;
            ZipCentralHeader central;
            central.Read(m_central_header);
            if (ReadAt(handle, central.local_header_offset, m_local_header, kZipLocalSize) &&
                GetU32(m_local_header) == kZipLocalSig)
                m_zip_flags |= kZipLocalFound;
            return end.directory_offset;
        }
        // No directory where the record says: look for the first local header near the file start.
        const std::uint32_t scan = size < kLocalScanBlocks * kScanBlock ? size : kLocalScanBlocks * kScanBlock;
        std::vector<std::uint8_t> head(scan);
        if (!SeekFile(handle, 0, SeekFrom::Begin))
            return 0;
        const std::size_t n = ReadFile(handle, head.data(), scan);
        for (std::size_t i = 0; i + 4 <= n; ++i) {
            if (GetU32(&head[i]) == kZipLocalSig) {
                m_zip_flags = kZipLocalFound;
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
    if (m_archive_size > kArcSfxStart && ReadAt(handle, kArcSfxMarkAt, b, 2) && GetU16(b) == kArcSfxMark) {
        m_arc_type = TArcType::atArcExe;
        m_archive_start = kArcSfxStart;
        return m_archive_start;
    }
    for (const std::uint32_t off : kZipSfxOffsets) {
        if (m_archive_size > off + 4 && ReadAt(handle, off, b, 4) && GetU32(b) == kZipLocalSig) {
            m_archive_start = off;
            m_arc_type = TArcType::atZipExe;
            // The directory found by the search is read as in any archive; only without one are the local
            // headers walked from here.
            (void)FindZipEndOfCentralDir(handle);
            if ((m_zip_flags & kZipDirectoryFound) != kZipDirectoryFound)
                m_zip_flags = kZipLocalFound;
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
    const std::size_t window = kSfxScanBlocks * kScanBlock;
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
        if (u32(i) == kBhSignature && u32(i + 4) != kBhSfxCode) {
            type = TArcType::atBhExe;
            return x + 1;
        }
        if (u32(i) == kZipLocalSig && u32(i + 4) != kZipSfxCode) {
            type = TArcType::atZipExe;
            const std::uint32_t r = FindZipEndOfCentralDir(handle);
            return r != 0 ? r : x;
        }
        if (u32(i) == kRarSignature) {
            type = TArcType::atRarExe;
            return x + 1;
        }
    }
    return 0;
}

bool TArchiveRoot::UueTest(ArcHandle handle)
{
    std::vector<char> buf(kUueSearched);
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
    if (m_archive_size <= kTarBlock)
        return false;
    if (!ReadAt(handle, 0, m_tar_header, kTarBlock))
        return false;
    if (m_tar_header[kTarTypeAt] == 'V') {
        // A volume header: the archive's first header is the next block.
        m_archive_start = kTarBlock + 1;
        if (2 * kTarBlock + 1 < m_archive_size) {
            if (!ReadAt(handle, kTarBlock, m_tar_header, kTarBlock))
                return false;
        } else {
            return false;
        }
    }
    const auto in_checksum = [](std::size_t i) { return i >= kTarChecksumAt && i < kTarChecksumAt + kTarChecksumSize; };
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < kTarBlock; ++i)
        sum += in_checksum(i) ? static_cast<std::uint32_t>(' ') : m_tar_header[i];
    std::uint32_t field = 0;
    for (std::size_t i = kTarChecksumAt; i < kTarChecksumAt + kTarChecksumSize; ++i) {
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
        const TArcType t = ClassifyArchiveMagic(handle, kMagicEmbedded, GetU32(b));
        if (t == TArcType::atUnknown)
            continue;
        m_arc_type = t;
        if (IsZipType(t)) {
            // A ZIP starts at its local header; its directory, when the search finds one, is read as usual.
            m_archive_start = offset;
            (void)FindZipEndOfCentralDir(handle);
            if ((m_zip_flags & kZipDirectoryFound) != kZipDirectoryFound)
                m_zip_flags = kZipLocalFound;
        } else {
            m_archive_start = offset + 1;
            m_zip_flags = kZipLocalFound;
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
    if (m_archive_size >= kMinDetectedSize) {
        std::vector<std::uint8_t> head(kHeadSize, 0);
        const std::size_t got = ReadFile(h, head.data(), kHeadSize);
        if (got >= 2 && head[0] == 'M' && head[1] == 'Z')
            DetectInExecutable(h, head.data(), got);
        else
            DetectAtFileStart(h, head.data(), got);
    }
    if (IsKnownType(m_arc_type)) {
        if (m_arc_type == TArcType::atZip && platform::win::UpperAnsi(ExtractFileExt(m_archive_file)) == ".JAR")
            m_arc_type = TArcType::atJar;
        std::uint32_t dos = 0;
        m_archive_date = GetFileDosTime(h, 0, dos) ? dos : kNoArchiveDate;
    } else {
        m_archive_date = kNoArchiveDate;
    }
    (void)CloseFile(h);
}

// A self-extractor: its archive at a fixed offset, at an offset its string table names, right behind its DOS
// image, where the ZIP directory search finds it, or by a scan of the bytes from 17000 on.
void TArchiveRoot::DetectInExecutable(ArcHandle handle, const std::uint8_t* head, std::size_t head_size)
{
    m_arc_type = TArcType::atUnknown;
    if (m_archive_size > 4 && GetSfxOffset(handle, head, head_size) != 0)
        return;
    if (ExeStringTableTest(handle))
        return;
    if (head_size >= 6 && DosImageEndTest(handle, head))
        return;
    std::memset(m_end_record, 0, sizeof m_end_record);
    const std::uint32_t start = FindZipEndOfCentralDir(handle);
    if (start > 0) {
        m_archive_start = start;
        m_arc_type = TArcType::atZipExe;
        return;
    }
    TArcType t = TArcType::atUnknown;
    m_archive_start = ScanSelfExtractor(handle, t, kSfxScanStart);
    m_arc_type = t;
}

// The archive right behind the DOS image, which ends at (pages - 1) * 512 + the bytes of the last page (the
// 16-bit counts at 4 and 2). True when that decides the detection.
bool TArchiveRoot::DosImageEndTest(ArcHandle handle, const std::uint8_t* head)
{
    const std::int64_t end = (static_cast<std::int64_t>(GetU16(head + 4)) - 1) * kDosPageSize + GetU16(head + 2);
    if (end <= 0 || end + 4 >= m_archive_size)
        return false;
    std::uint8_t b[4];
    if (!ReadAt(handle, end, b, 4)) {
        m_arc_type = TArcType::atFileOpenErr;
        return true;
    }
    // An ARJ archive's id may stand two bytes on.
    m_archive_start = static_cast<std::uint32_t>(end + ((b[2] == 0x60 && b[3] == 0xEA) ? 3 : 1));
    if (m_archive_start + 4 >= m_archive_size)
        return false;
    if (!ReadAt(handle, m_archive_start - 1, b, 4)) {
        m_arc_type = TArcType::atUnknown;
        return true;
    }
    // A ZIP archive there is found by its directory.
    if (GetU32(b) == kZipLocalSig)
        return false;
    const TArcType t = ClassifyArchiveMagic(handle, kMagicEmbedded, GetU32(b));
    if (!IsKnownType(t))
        return false;
    m_arc_type = t;
    return true;
}

// Any other file: the signature after its leading zero bytes; then an ACE mark, a disk of a spanned set, a
// uuencoded file, a tar archive, and a ZIP archive found by its directory alone.
void TArchiveRoot::DetectAtFileStart(ArcHandle handle, const std::uint8_t* head, std::size_t head_size)
{
    std::size_t zeros = 0;
    while (zeros < head_size && head[zeros] == 0)
        ++zeros;
    const std::uint32_t sig = zeros + 4 <= head_size ? GetU32(&head[zeros]) : 0;
    m_arc_type = ClassifyArchiveMagic(handle, kMagicPlain, sig);
    if (m_arc_type == TArcType::atJar || m_arc_type == TArcType::atZip || m_arc_type == TArcType::atZipExe)
        LocateZipStart(handle, zeros);
    const bool ace_mark =
        head_size >= kAceMarkAt + kAceMarkSize && std::memcmp(&head[kAceMarkAt], kAceMark, kAceMarkSize) == 0;
    if (m_arc_type != TArcType::atZipMV && ace_mark)
        m_arc_type = TArcType::atAce;
    if (IsKnownType(m_arc_type))
        return;
    if (DriveRemovable() && m_disk_manager.SpannedDiskNumber() > 0) {
        // A disk of a spanned set without the signature of its first disk.
        m_archive_start = FindZipEndOfCentralDir(handle);
        if (m_zip_flags < kZipLocalFound)
            m_arc_type = TArcType::atZipMV;
    } else if (!UueTest(handle) && !TarTest(handle)) {
        m_archive_start = FindZipEndOfCentralDir(handle);
        const bool end_found = (m_zip_flags & kZipEndFound) != 0;
        if ((m_zip_flags & kZipLocalFound) && end_found)
            m_arc_type = TArcType::atZip;
        else if (DriveRemovable() && (m_zip_flags & kZipLocalFound) == 0 && end_found)
            m_arc_type = TArcType::atZipMV;
    }
}

// A ZIP archive starts where its directory says; without one, at its first local header after the leading
// zero bytes. On a removable drive, one without its end record is a disk of a spanned set.
void TArchiveRoot::LocateZipStart(ArcHandle handle, std::size_t leading_zeros)
{
    const std::uint8_t marked = m_zip_flags & kZipLocalFound;  // the signature of a spanned set's first disk
    m_archive_start = FindZipEndOfCentralDir(handle);
    if (marked && (m_zip_flags & kZipEndFound) == 0)
        m_zip_flags |= marked;
    if ((m_zip_flags & kZipLocalFound) == 0 && m_archive_start == 0) {
        m_archive_start = static_cast<std::uint32_t>(leading_zeros);
        m_zip_flags |= kZipLocalFound;
    }
    if (DriveRemovable() && (m_zip_flags & kZipEndFound) == 0)
        m_arc_type = TArcType::atZipMV;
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
