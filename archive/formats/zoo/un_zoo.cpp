#include "archive/formats/zoo/un_zoo.h"

#include "archive/components/arxel_walk.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/engines/lzh/lzh_decoder.h"
#include "archive/formats/zip/zip_records.h"
#include "archive/formats/zoo/zoo_lzw.h"

namespace archive {

namespace {

constexpr std::uint32_t kZooTag = 0xFDC4A7DCu;
constexpr std::size_t kArchiveHeader = 43;
constexpr std::size_t kEntrySize = 58;     // with the lengths of the long name and the folder
constexpr std::size_t kOldEntrySize = 51;  // entries of type 1 end with the short name
constexpr std::size_t kChainSize = 10;
constexpr std::size_t kShortNameAt = 38, kShortNameSize = 13;
constexpr std::size_t kVarSizeAt = 51;
constexpr std::size_t kVarAt = 56;  // long name length, folder length, long name, folder
constexpr std::uint8_t kTypeWithVarPart = 2;
// ZOO's LZH: the lh5 parameters with ZOO's CRC-16.
constexpr unsigned kZooPositionsMinus1 = 13;
constexpr unsigned kZooPositionBits = 4;

}  // namespace

void TUnZoo::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)stream;
    ListAndExtract([&] { return BuildHeaderList(archive); }, [&] { ExtractList(archive); });
}

TUnZoo::EntryRead TUnZoo::ReadEntry(ArcHandle archive, std::uint32_t at, ZooEntry& out)
{
    // The tag, the type, the method and the next entry's offset first: the chain ends with an entry that names
    // no next one, which need not be whole.
    std::uint8_t hd[kEntrySize] = {};
    if (static_cast<std::uint64_t>(at) + kChainSize > ArchiveSize() || !ReadAt(archive, at, hd, kChainSize) ||
        GetU32(hd) != kZooTag)
        return EntryRead::Bad;
    out = ZooEntry{};
    out.next = GetU32(hd + 6);
    if (out.next == 0)
        return EntryRead::End;
    const std::size_t fixed = hd[4] == kTypeWithVarPart ? kEntrySize : kOldEntrySize;
    if (static_cast<std::uint64_t>(at) + fixed > ArchiveSize() || !ReadAt(archive, at, hd, fixed))
        return EntryRead::Bad;
    out.method = hd[5];
    out.data_at = GetU32(hd + 10);
    out.dos_time = (static_cast<std::uint32_t>(GetU16(hd + 14)) << 16) | GetU16(hd + 16);
    out.crc = GetU16(hd + 18);
    out.size = GetU32(hd + 20);
    out.packed = GetU32(hd + 24);
    out.deleted = hd[30] != 0;
    const std::string short_name = FieldText(hd + kShortNameAt, kShortNameSize);
    std::string folder;
    // The folder lies in the variable part of the newer entries, behind the long name (which is not used: the
    // short name names the file).
    if (hd[4] == kTypeWithVarPart) {
        const std::uint16_t var_size = GetU16(hd + kVarSizeAt);
        const std::size_t long_len = hd[kVarAt];
        const std::size_t folder_len = hd[kVarAt + 1];
        if (var_size >= 2 && 2 + long_len + folder_len > var_size)
            return EntryRead::Bad;
        if (var_size >= 2 && folder_len > 0) {
            folder.resize(folder_len);
            if (!ReadAt(archive, static_cast<std::int64_t>(at) + kEntrySize + long_len, folder.data(), folder_len))
                return EntryRead::Bad;
            folder = FieldText(reinterpret_cast<const std::uint8_t*>(folder.data()), folder.size());
            folder = SlashToBackslash(folder);
            if (!folder.empty() && folder.back() != '\\')
                folder += '\\';
        }
    }
    out.name = folder + short_name;
    if (static_cast<std::uint64_t>(out.data_at) + out.packed > ArchiveSize() || out.next > ArchiveSize())
        return EntryRead::Bad;
    return EntryRead::Entry;
}

std::int32_t TUnZoo::BuildHeaderList(ArcHandle archive)
{
    m_elapsed_timer.Pause();
    std::int32_t selected = 0;
    const std::int64_t start = ArchiveStart() > 0 ? ArchiveStart() - 1 : 0;
    std::uint8_t hd[kArchiveHeader];
    // The first entry's offset is kept twice, the second time negated.
    if (!ReadAt(archive, start, hd, sizeof hd) || GetU32(hd + 20) != kZooTag ||
        GetU32(hd + 28) + GetU32(hd + 24) != 0) {
        ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        m_elapsed_timer.Resume();
        return 0;
    }
    std::uint32_t pos = GetU32(hd + 24);
    // A chain that comes back on itself would never end: the entries must lie further on each time.
    while (!GetCancel()) {
        ZooEntry e;
        const EntryRead r = ReadEntry(archive, pos, e);
        if (r == EntryRead::End)
            break;
        if (r == EntryRead::Bad || e.next <= pos) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            break;
        }
        m_entry_name = OemToAnsiIf(e.name, TranslateOemChar);
        if (!e.deleted && SelectsFile(m_entry_name)) {
            AddListed(pos, kAttrArchive, true, e.packed, e.size, e.dos_time);
            ++selected;
        }
        pos = e.next;
    }
    m_elapsed_timer.Resume();
    return selected;
}

void TUnZoo::ExtractList(ArcHandle archive)
{
    m_bytes_left_in_archive = m_total_unpacked;
    for (std::size_t i = 0; i < m_header_list->Count() && !GetCancel(); ++i) {
        ZooEntry e;
        if (ReadEntry(archive, m_header_list->Get(i).offset, e) != EntryRead::Entry) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            continue;
        }
        m_entry_name = OemToAnsiIf(e.name, TranslateOemChar);
        (void)ExtractEntry(archive, e);
    }
}

bool TUnZoo::ExtractEntry(ArcHandle archive, const ZooEntry& e)
{
    BuildOutputName(m_entry_name);
    m_record = EntryDecodingRecord{};
    m_record.method = e.method;
    m_record.packed_size = e.packed;
    m_record.unpacked_size = e.size;
    if (e.method > 2) {
        ReportError(m_entry_name, ArcMsg::UnsupportedMethod);
        SkipProgress(m_record);
        return false;
    }
    if (!SeekFile(archive, e.data_at, SeekFrom::Begin)) {
        ReportError(ArchiveFile(), ArcMsg::SeekError);
        return false;
    }
    EntryWrite entry;
    entry.crc_width = 16;
    entry.stored_crc = e.crc;
    entry.dos_time = e.dos_time;
    return WriteEntry(entry, [&](ArcHandle out) {
        m_bytes_left_in_entry = e.packed;
        switch (e.method) {
        case 0: CopyStoredEntry(archive, out, 16); break;
        case 1: DecodeZooLzw(*this, archive, out, m_record, m_output_name); break;
        default:
            LzhDecodeStatic(*this, archive, out, m_record, m_output_name,
                            LzhInitDecoder(16, kZooPositionsMinus1, kZooPositionBits, 0));
        }
    });
}

}  // namespace archive
