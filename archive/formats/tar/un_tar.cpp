#include "archive/formats/tar/un_tar.h"

#include <vector>

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/formats/tar/tar_header.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

constexpr std::int64_t kBlock = static_cast<std::int64_t>(kTarBlockSize);
// Extended header data longer than this names nothing this library can store.
constexpr std::uint32_t kMaxExtendedData = 65536;

std::int64_t Padded(std::uint32_t size)
{
    return (static_cast<std::int64_t>(size) + kBlock - 1) / kBlock * kBlock;
}

}  // namespace

void TUnTar::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    ListAndExtract([&] { return ScanHeaders(archive); }, [&] { ExtractAll(archive, stream); });
}

bool TUnTar::ReadExtendedName(ArcHandle archive, std::int64_t data_at, std::uint32_t size, bool pax)
{
    if (size > kMaxExtendedData || data_at + size > ArchiveSize())
        return false;
    std::string data(size, '\0');
    if (size > 0 && !ReadAt(archive, data_at, data.data(), size))
        return false;
    if (!pax) {
        data.resize(data.find('\0') == std::string::npos ? data.size() : data.find('\0'));
        m_long_name = OemToAnsiIf(data, TranslateOemChar);
    } else if (const std::string path = PaxPath(data); !path.empty()) {
        // pax records are UTF-8 by definition.
        m_long_name = platform::win::FromUtf8(path, platform::win::CurrentCodePages().ansi);
    }
    return true;
}

std::int32_t TUnTar::ScanHeaders(ArcHandle archive)
{
    m_elapsed_timer.Pause();
    std::int32_t selected = 0;
    std::int64_t pos = ArchiveStart() > 0 ? ArchiveStart() - 1 : 0;
    const std::int64_t size = ArchiveSize();
    std::uint8_t block[kTarBlockSize];
    m_long_name.clear();
    while (!GetCancel()) {
        // The archive may end after any whole entry; a part of a block is damage.
        if (pos >= size)
            break;
        if (pos + kBlock > size || !ReadAt(archive, pos, block, kTarBlockSize)) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            break;
        }
        TarHeader h;
        const TarBlock kind_of_block = ReadTarHeader(block, h);
        if (kind_of_block == TarBlock::End)
            break;
        // Entries behind a damaged header would vanish in silence: the damage is reported.
        if (kind_of_block == TarBlock::Bad || pos + kBlock + h.size > size) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            break;
        }
        const std::int64_t data_at = pos + kBlock;
        const TarKind kind = TarEntryKind(h);
        if (kind == TarKind::LongName || kind == TarKind::PaxHeader) {
            if (!ReadExtendedName(archive, data_at, h.size, kind == TarKind::PaxHeader)) {
                ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
                break;
            }
        } else if (kind == TarKind::File || kind == TarKind::NotFile) {
            std::string name = m_long_name.empty() ? OemToAnsiIf(h.name, TranslateOemChar) : m_long_name;
            m_long_name.clear();
            name = SlashToBackslash(name);
            if (kind == TarKind::File && SelectsFile(name)) {
                AddListed(static_cast<std::uint32_t>(pos), kAttrArchive, true, h.size, h.size,
                          UnixToLocalDos(static_cast<std::time_t>(h.mtime)), name);
                ++selected;
            }
        }
        pos = data_at + Padded(h.size);
    }
    m_elapsed_timer.Resume();
    return selected;
}

void TUnTar::ExtractAll(ArcHandle archive, TArcStream* stream)
{
    m_bytes_left_in_archive = m_total_unpacked;
    std::uint8_t block[kTarBlockSize];
    for (std::size_t i = 0; i < m_header_list->Count() && !GetCancel(); ++i) {
        const TUnBaseHeaderRecord& r = m_header_list->Get(i);
        TarHeader h;
        if (!ReadAt(archive, r.offset, block, kTarBlockSize) || ReadTarHeader(block, h) != TarBlock::Header) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            continue;
        }
        const auto& stored = m_header_list->Data(i);
        m_entry_name.assign(stored.begin(), stored.end());
        m_entry_mtime = h.mtime;
        BuildOutputName(m_entry_name);
        m_record = EntryDecodingRecord{};
        m_record.packed_size = h.size;
        m_record.unpacked_size = h.size;
        if (!SeekFile(archive, static_cast<std::int64_t>(r.offset) + kBlock, SeekFrom::Begin)) {
            ReportError(ArchiveFile(), ArcMsg::SeekError);
            continue;
        }
        (void)ExtractEntry(archive, stream);
    }
}

bool TUnTar::ExtractEntry(ArcHandle archive, TArcStream* stream)
{
    (void)stream;
    EntryWrite entry;
    entry.crc_width = 32;
    entry.dos_time = UnixToLocalDos(static_cast<std::time_t>(m_entry_mtime));
    // tar keeps no checksum: the copy updates no CRC, whose start value passes against 0 (its complement), so
    // an entry passes exactly when all of its data was copied.
    entry.stored_crc = 0;
    const bool passed = WriteEntry(entry, [&](ArcHandle out) {
        const std::int64_t left = CopyStored(archive, out, m_record, m_output_name, 0);
        if (left > 0 && !GetCancel()) {
            m_entry_truncated = true;
            ReportError(m_output_name, ArcMsg::ErrorReading);
        }
    });
    return passed;
}

}  // namespace archive
