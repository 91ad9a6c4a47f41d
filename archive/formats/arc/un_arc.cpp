#include "archive/formats/arc/un_arc.h"

#include "archive/components/arxel_walk.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/engines/lzw/group_lzw.h"
#include "archive/formats/arc/arc_crunch.h"
#include "archive/formats/arc/arc_output.h"
#include "archive/formats/arc/arc_squeeze.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::uint8_t kMarker = 0x1A;
constexpr std::size_t kHeaderSize = 29;
constexpr std::size_t kOldHeaderSize = 25;  // method 1 has no size field: the data is stored as it is
constexpr std::uint8_t kEnd = 0;
constexpr std::uint8_t kOldStored = 1, kStored = 2, kPacked = 3, kSqueezed = 4, kCrunchedOld = 5, kCrunchedOldRuns = 6,
                       kCrunchedNew = 7, kCrunched = 8, kSquashed = 9;
constexpr std::uint8_t kFolder = 30, kFolderEnd = 31;
constexpr std::uint8_t kCrunchedBits = 12;

struct ArcHeader
{
    std::uint8_t method = 0;
    std::string name;
    std::uint32_t packed = 0;
    std::uint32_t dos_time = 0;
    std::uint16_t crc = 0;
    std::uint32_t size = 0;
    std::int64_t data_at = 0;
};

enum class HeaderRead { Header, End, Bad };

HeaderRead ReadHeader(ArcHandle archive, std::int64_t at, std::int64_t end, ArcHeader& out)
{
    std::uint8_t hd[kHeaderSize] = {};
    if (at + 2 > end || !ReadAt(archive, at, hd, 2) || hd[0] != kMarker)
        return HeaderRead::Bad;
    out = ArcHeader{};
    out.method = hd[1];
    if (out.method == kEnd)
        return HeaderRead::End;
    if (out.method == kFolderEnd) {
        out.data_at = at + 2;
        return HeaderRead::Header;
    }
    const std::size_t size = out.method == kOldStored ? kOldHeaderSize : kHeaderSize;
    if (at + static_cast<std::int64_t>(size) > end || !ReadAt(archive, at, hd, size))
        return HeaderRead::Bad;
    out.name = FieldText(hd + 2, 13);
    out.packed = GetU32(hd + 15);
    out.dos_time = (static_cast<std::uint32_t>(GetU16(hd + 19)) << 16) | GetU16(hd + 21);
    out.crc = GetU16(hd + 23);
    out.size = out.method == kOldStored ? out.packed : GetU32(hd + 25);
    out.data_at = at + static_cast<std::int64_t>(size);
    // A folder entry's data is its entries.
    if (out.method != kFolder && out.data_at + out.packed > end)
        return HeaderRead::Bad;
    return HeaderRead::Header;
}

}  // namespace

void TUnArc::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)stream;
    ListAndExtract([&] { return BuildHeaderList(archive); }, [&] { ExtractList(archive); });
}

std::int32_t TUnArc::BuildHeaderList(ArcHandle archive)
{
    m_elapsed_timer.Pause();
    std::int32_t selected = 0;
    std::int64_t pos = ArchiveStart() > 0 ? ArchiveStart() - 1 : 0;
    std::string folder;  // the folders whose entries follow, with "\" behind each
    while (!GetCancel() && pos < ArchiveSize()) {
        ArcHeader h;
        const HeaderRead r = ReadHeader(archive, pos, ArchiveSize(), h);
        if (r == HeaderRead::End)
            break;
        if (r == HeaderRead::Bad || h.method > kFolderEnd) {
            // Entries behind damage would vanish in silence.
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            break;
        }
        if (h.method == kFolderEnd) {
            if (folder.empty()) {
                ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
                break;
            }
            folder.pop_back();
            const auto cut = folder.rfind('\\');
            folder.resize(cut == std::string::npos ? 0 : cut + 1);
            pos = h.data_at;
            continue;
        }
        const std::string name = folder + OemToAnsiIf(h.name, TranslateOemChar);
        if (h.method == kFolder) {
            folder = name + "\\";
            pos = h.data_at;
            continue;
        }
        if (SelectsFile(name)) {
            AddListed(static_cast<std::uint32_t>(pos), kAttrArchive, true, h.packed, h.size, h.dos_time, name);
            ++selected;
        }
        pos = h.data_at + h.packed;
    }
    m_elapsed_timer.Resume();
    return selected;
}

void TUnArc::ExtractList(ArcHandle archive)
{
    m_bytes_left_in_archive = m_total_unpacked;
    for (std::size_t i = 0; i < m_header_list->Count() && !GetCancel(); ++i) {
        const auto& stored = m_header_list->Data(i);
        (void)ExtractEntry(archive, m_header_list->Get(i).offset, std::string(stored.begin(), stored.end()));
    }
}

bool TUnArc::ExtractEntry(ArcHandle archive, std::uint32_t offset, const std::string& name)
{
    ArcHeader h;
    if (ReadHeader(archive, offset, ArchiveSize(), h) != HeaderRead::Header) {
        ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        return false;
    }
    m_entry_name = name;
    BuildOutputName(m_entry_name);
    m_record = EntryDecodingRecord{};
    m_record.method = h.method;
    m_record.packed_size = h.packed;
    m_record.unpacked_size = h.size;
    if (h.method < kOldStored || h.method > kSquashed) {
        ReportError(m_entry_name, ArcMsg::UnsupportedMethod);
        SkipProgress(m_record);
        return false;
    }
    if (!SeekFile(archive, h.data_at, SeekFrom::Begin)) {
        ReportError(ArchiveFile(), ArcMsg::SeekError);
        return false;
    }
    EntryWrite entry;
    entry.crc_width = 16;
    entry.stored_crc = h.crc;
    entry.dos_time = h.dos_time;
    return WriteEntry(entry, [&](ArcHandle out) {
        m_bytes_left_in_entry = h.packed;
        Decode(archive, out, h.method);
    });
}

void TUnArc::Decode(ArcHandle archive, ArcHandle out, std::uint8_t method)
{
    EntryInput in(*this, archive, false, m_output_name);
    EntryOutput entry(*this, out, m_record.unpacked_size, 16, m_output_name);
    ByteSink sink(entry);
    const bool runs = method == kPacked || method == kSqueezed || method == kCrunchedOldRuns ||
                      method == kCrunchedNew || method == kCrunched;
    ArcOutput output(sink, runs);
    switch (method) {
    case kOldStored:
    case kStored:
    case kPacked: {
        std::uint8_t b = 0;
        while (!entry.Failed() && in.Byte(b))
            output.Put(b);
        break;
    }
    case kSqueezed: (void)DecodeArcSqueeze(in, output, entry); break;
    case kCrunchedOld:
    case kCrunchedOldRuns: (void)DecodeArcCrunch(in, output, entry, ArcCrunchHash::MidSquare); break;
    case kCrunchedNew: (void)DecodeArcCrunch(in, output, entry, ArcCrunchHash::Product); break;
    case kCrunched:
    case kSquashed: {
        GroupLzwParams params;
        params.block_mode = true;
        params.max_bits = kSquashed == method ? 13 : kCrunchedBits;
        if (method == kCrunched) {
            // Crunched data begins with its largest code width, which is always 12.
            std::uint8_t bits = 0;
            if (!in.Byte(bits)) {
                in.Truncated();
                break;
            }
            if (bits != kCrunchedBits) {
                entry.Fail(ArcMsg::IncorrectBits);
                break;
            }
        }
        if (DecodeGroupLzw(in, params, [&](std::uint8_t b) { output.Put(b); }) == GroupLzwResult::Corrupt)
            entry.Fail(ArcMsg::BadBlock);
        break;
    }
    default: break;
    }
    sink.Flush();
    // The data ended before the entry was whole.
    if (!entry.Failed() && !GetCancel() && output.Count() < m_record.unpacked_size)
        in.Truncated();
}

}  // namespace archive
