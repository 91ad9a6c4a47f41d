#include "archive/formats/lha/un_lha.h"

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/engines/lzh/lzh_decoder.h"
#include "archive/formats/lha/lh1_decoder.h"

namespace archive {

namespace {

// The highest header level read here.
constexpr int kMaxLevel = 2;

// The LZH decoder's parameters of the static methods: NP - 1, the position count bits, the variant.
struct StaticMethod
{
    char method;
    unsigned positions_minus_1;
    unsigned position_bits;
    unsigned variant;
};
constexpr StaticMethod kStaticMethods[] = {{'4', 12, 4, 3}, {'5', 13, 4, 3}, {'6', 15, 5, 5}};

std::int64_t ArchiveStartOf(const TUnBase& ex)
{
    return ex.ArchiveStart() > 0 ? ex.ArchiveStart() - 1 : 0;
}

}  // namespace

void TUnLha::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)stream;
    ListAndExtract([&] { return BuildHeaderList(archive); }, [&] { ExtractList(archive); });
}

std::int32_t TUnLha::BuildHeaderList(ArcHandle archive)
{
    m_elapsed_timer.Pause();
    std::int32_t selected = 0;
    std::int64_t pos = ArchiveStartOf(*this);
    const std::int64_t size = ArchiveSize();
    while (!GetCancel() && pos < size) {
        LhaHeader h;
        const LhaRead r = ReadLhaHeader(archive, pos, size, h);
        if (r == LhaRead::End)
            break;
        if (r == LhaRead::Bad) {
            // Entries behind damage would vanish in silence.
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            break;
        }
        m_entry_name = OemToAnsiIf(h.name, TranslateOemChar);
        const bool folder = h.method == "-lhd-";
        // A link is no file: it is not written.
        if (!h.link && (folder ? MatchesFileSpec(m_entry_name) : SelectsFile(m_entry_name))) {
            AddListed(static_cast<std::uint32_t>(pos), h.attribute, !folder, h.packed, h.size,
                      h.level < 2 ? h.time : UnixToLocalDos(static_cast<std::time_t>(h.time)));
            ++selected;
        }
        pos = h.next;
    }
    m_elapsed_timer.Resume();
    return selected;
}

void TUnLha::ExtractList(ArcHandle archive)
{
    m_bytes_left_in_archive = m_total_unpacked;
    for (std::size_t i = 0; i < m_header_list->Count() && !GetCancel(); ++i) {
        LhaHeader h;
        if (ReadLhaHeader(archive, m_header_list->Get(i).offset, ArchiveSize(), h) != LhaRead::Header) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            return;
        }
        m_entry_name = OemToAnsiIf(h.name, TranslateOemChar);
        (void)ExtractEntry(archive, h);
    }
}

bool TUnLha::ExtractEntry(ArcHandle archive, const LhaHeader& header)
{
    BuildOutputName(m_entry_name);
    const char method = LhaMethod(header);
    m_record = EntryDecodingRecord{};
    m_record.method = static_cast<std::uint8_t>(method);
    m_record.packed_size = header.packed;
    m_record.unpacked_size = header.size;
    if (method == 'd') {
        FolderEntry();
        return true;
    }
    if (header.level > kMaxLevel) {
        ReportError(m_entry_name, ArcMsg::BadFileHeader);
        SkipProgress(m_record);
        return false;
    }
    const StaticMethod* static_method = nullptr;
    for (const auto& m : kStaticMethods) {
        if (m.method == method)
            static_method = &m;
    }
    if (method != '0' && method != '1' && static_method == nullptr) {
        ReportError(m_entry_name, ArcMsg::UnsupportedMethod);
        SkipProgress(m_record);
        return false;
    }
    if (!SeekFile(archive, header.data_at, SeekFrom::Begin)) {
        ReportError(ArchiveFile(), ArcMsg::SeekError);
        return false;
    }
    EntryWrite entry;
    entry.crc_width = 16;
    entry.stored_crc = header.crc;
    // Levels 0 and 1 keep a DOS date and time, the others Unix seconds.
    entry.dos_time = header.level < 2 ? header.time : UnixToLocalDos(static_cast<std::time_t>(header.time));
    entry.attributes = header.attribute;
    return WriteEntry(entry, [&](ArcHandle out) {
        m_bytes_left_in_entry = header.packed;
        if (method == '0') {
            CopyStoredEntry(archive, out, 16);
        } else if (method == '1') {
            DecodeLh1(*this, archive, out, m_record, m_output_name);
        } else {
            LzhDecodeStatic(*this, archive, out, m_record, m_output_name,
                            LzhInitDecoder(16, static_method->positions_minus_1, static_method->position_bits,
                                           static_method->variant));
        }
    });
}

}  // namespace archive
