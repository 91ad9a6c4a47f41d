#include "archive/formats/gzip/un_gzip.h"

#include <vector>

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/core/running_crc.h"
#include "archive/engines/entry_io.h"
#include "archive/engines/inflate/zip_decoder.h"
#include "archive/engines/lzw/group_lzw.h"
#include "archive/formats/tar/tar_header.h"
#include "archive/formats/tar/un_tar.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

// The engine may have read this far past the end of a member's deflated data (its input buffer and its bit
// buffer); the trailer is looked for in this reach behind what it read.
constexpr std::int64_t kTrailerReach = 65536 + 16;
constexpr std::uint32_t kNoLimit = 0xFFFFFFFFu;
// Names are kept in a 256-byte buffer by every reader of the library; longer ones are refused.
constexpr std::size_t kMaxGzipName = 255;

constexpr std::uint8_t kCompressBlockMode = 0x80;
constexpr std::uint8_t kCompressReserved = 0x60;
constexpr std::uint8_t kCompressBitsMask = 0x1F;
constexpr std::size_t kCompressHeaderSize = 3;

}  // namespace

TUnGZip::TUnGZip() = default;
TUnGZip::~TUnGZip() = default;

bool TUnGZip::ReadDetails(ArcHandle archive)
{
    std::uint8_t hd[kGzipFixedSize];
    if (!ReadAt(archive, 0, hd, sizeof hd))
        return false;
    m_magic = GetU16(hd);
    m_member = GzipMember{};
    std::uint32_t file_dos = ArchiveDate();
    const std::string file = ExtractFileName(ArchiveFile());
    m_entry_name = file;
    m_dos_time = file_dos;
    if (IsGzipMagic(m_magic)) {
        if (!ReadGzipMember(archive, 0, ArchiveSize(), m_member))
            return false;
        if (m_member.has_name && !m_member.name.empty()) {
            // Only the last part of a stored path names the output: the folders are the sender's.
            const std::string stored = ExtractFileName(SlashToBackslash(m_member.name));
            m_entry_name = OemToAnsiIf(stored, TranslateOemChar);
        }
        if (m_member.mtime != 0)
            m_dos_time = UnixToLocalDos(static_cast<std::time_t>(m_member.mtime));
        std::uint8_t trailer[kGzipTrailerSize] = {};
        if (ArchiveSize() >= kGzipFixedSize + kGzipTrailerSize)
            (void)ReadAt(archive, ArchiveSize() - kGzipTrailerSize, trailer, sizeof trailer);
        m_trailer_crc = GetU32(trailer);
        m_record.packed_size = static_cast<std::uint32_t>(ArchiveSize() - m_member.data_at);
        m_record.unpacked_size = GetU32(trailer + 4);
    } else {
        m_record.packed_size = ArchiveSize();
        m_record.unpacked_size = ArchiveSize();
    }
    return true;
}

void TUnGZip::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)stream;
    m_header_list = std::make_unique<TUnBaseHeaderObj>();
    const TBlockWriter saved_write = m_decrypt_write;
    m_saved_end = OnEnd;
    m_first_block = true;
    m_untar = false;
    // The watcher sees every block written; it counts them and looks at the first one for a tar header.
    m_decrypt_write = [this, saved_write](ArcHandle t, TArcStream* s, int mode, std::size_t n, int w, bool f,
                                          std::uint8_t* b) {
        WatchFirstBlock(b, n);
        m_member_out += n;
        return saved_write(t, s, mode, n, w, f, b);
    };
    try {
        m_elapsed_timer.Start();
        bool listed = false;
        if (!ReadDetails(archive)) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
        } else if (!GetCancel() && MatchesFileSpec(m_entry_name)) {
            TUnBaseHeaderRecord r;
            r.attributes = kAttrArchive;
            m_header_list->Add(r, nullptr, 0);
            ++m_selected_files;
            m_total_packed += m_record.packed_size;
            m_total_unpacked += m_record.unpacked_size;
            m_max_date = m_dos_time;
            listed = true;
        }
        m_elapsed_timer.Stop();
        if (listed && ExtractMember(archive) && m_untar && IsFileOutput())
            ExtractNestedTar();
    } catch (const E_RAISE&) {
        // Reported before it was raised.
    }
    m_decrypt_write = saved_write;
    OnEnd = m_saved_end;
    m_header_list.reset();
}

void TUnGZip::WatchFirstBlock(const std::uint8_t* buffer, std::size_t count)
{
    if (!m_first_block)
        return;
    m_first_block = false;
    if (count <= kTarBlockSize || !IsTarChecksumValid(buffer))
        return;
    bool untar = false;
    if (OnNestedTarFile)
        OnNestedTarFile(this, m_output_name, untar);
    // Only output to files is handed on; the tar entries then report instead of the tar itself.
    if (untar && IsFileOutput()) {
        m_untar = true;
        OnEnd = nullptr;
    }
}

bool TUnGZip::ExtractMember(ArcHandle archive)
{
    const bool gzip = IsGzipMagic(m_magic);
    BuildOutputName(GzipOutputName(m_entry_name, ArchiveFile(), gzip && (m_member.flags & kGzipFlagText) != 0,
                                   DiskManager().FileSystemName() == "FAT32"));
    m_record.flags = gzip ? m_member.flags : 0;
    m_record.method = gzip ? m_member.method : 0;
    // A stored name of "." or ".." names no file (nor would it after the dots are changed).
    if (gzip &&
        (m_entry_name.size() > kMaxGzipName || m_entry_name.empty() || m_entry_name == "." || m_entry_name == "..")) {
        ReportError(m_entry_name, ArcMsg::InvalidFileName);
        return false;
    }
    // Refused forms write nothing.
    if (gzip && (m_member.flags & kGzipFlagMultiPart)) {
        ReportError(ArchiveFile(), ArcMsg::MultiPartGzip);
        return false;
    }
    if (gzip && (m_member.flags & kGzipFlagEncrypted)) {
        ReportError(ArchiveFile(), ArcMsg::PasswordProtected);
        return false;
    }
    if ((gzip && m_member.method != kGzipMethodDeflate) || (!gzip && m_magic != kCompressMagic)) {
        ReportError(ArchiveFile(), ArcMsg::UnsupportedMethod);
        return false;
    }
    EntryWrite entry;
    entry.crc_width = 32;
    entry.dos_time = m_dos_time;
    return WriteEntry(entry, [&](ArcHandle out) {
        if (gzip)
            InflateMembers(archive, out);
        else
            UncompressLzw(archive, out);
        entry.stored_crc = m_trailer_crc;
    });
}

std::int64_t TUnGZip::FindTrailer(ArcHandle archive, std::int64_t data_at, std::int64_t consumed_to, std::uint32_t crc,
                                  std::uint32_t size)
{
    const std::int64_t from = consumed_to - kTrailerReach > data_at ? consumed_to - kTrailerReach : data_at;
    const std::int64_t file_size = ArchiveSize();
    const std::int64_t to = consumed_to + static_cast<std::int64_t>(kGzipTrailerSize) < file_size
                                ? consumed_to + static_cast<std::int64_t>(kGzipTrailerSize)
                                : file_size;
    if (to - from < static_cast<std::int64_t>(kGzipTrailerSize))
        return -1;
    std::vector<std::uint8_t> b(static_cast<std::size_t>(to - from));
    if (!ReadAt(archive, from, b.data(), b.size()))
        return -1;
    for (std::size_t i = 0; i + kGzipTrailerSize <= b.size(); ++i) {
        if (GetU32(&b[i]) != crc || GetU32(&b[i + 4]) != size)
            continue;
        // The trailer ends the file, or another member follows it.
        const std::int64_t after = from + static_cast<std::int64_t>(i + kGzipTrailerSize);
        if (after == file_size)
            return from + static_cast<std::int64_t>(i);
        std::uint8_t magic[2];
        if (after + 2 <= file_size && ReadAt(archive, after, magic, 2) && IsGzipMagic(GetU16(magic)))
            return from + static_cast<std::int64_t>(i);
    }
    return -1;
}

void TUnGZip::InflateMembers(ArcHandle archive, ArcHandle out)
{
    GzipMember member = m_member;
    const std::int64_t file_size = ArchiveSize();
    for (int n = 0;; ++n) {
        if (n > 0) {
            // Each further member is checked like the first.
            if ((member.flags & (kGzipFlagMultiPart | kGzipFlagEncrypted)) != 0 ||
                member.method != kGzipMethodDeflate) {
                m_entry_truncated = true;
                ReportError(ArchiveFile(), ArcMsg::UnsupportedMethod);
                return;
            }
        }
        if (!SeekFile(archive, member.data_at, SeekFrom::Begin))
            RaiseError(ArchiveFile(), ArcMsg::SeekError);
        EntryDecodingRecord record;
        record.method = kGzipMethodDeflate;
        record.packed_size = static_cast<std::uint32_t>(file_size - member.data_at);
        record.unpacked_size = kNoLimit;
        m_member_out = 0;
        // The engine's own member loop is not wanted: each member's header and trailer are read here.
        const TArcType type = m_arc_type;
        m_arc_type = TArcType::atNA;
        try {
            ZipDecoder decoder(*this, archive, out, record, m_output_name);
            (void)decoder.Run();
        } catch (...) {
            m_arc_type = type;
            throw;
        }
        m_arc_type = type;
        if (m_entry_truncated || GetCancel())
            return;
        const std::int64_t consumed_to = member.data_at + (record.packed_size - m_bytes_left_in_entry);
        const std::uint32_t crc = ~RunningCrc32();
        const std::int64_t trailer =
            FindTrailer(archive, member.data_at, consumed_to, crc, static_cast<std::uint32_t>(m_member_out));
        if (trailer < 0) {
            // Cut short, or its CRC or size is not the one its trailer gives.
            m_entry_truncated = true;
            ReportError(m_output_name, ArcMsg::FailsCrc);
            return;
        }
        m_trailer_crc = crc;
        const std::int64_t next = trailer + static_cast<std::int64_t>(kGzipTrailerSize);
        if (next >= file_size)
            return;
        if (!ReadGzipMember(archive, next, file_size, member)) {
            m_entry_truncated = true;
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            return;
        }
    }
}

void TUnGZip::UncompressLzw(ArcHandle archive, ArcHandle out)
{
    if (!SeekFile(archive, 0, SeekFrom::Begin))
        RaiseError(ArchiveFile(), ArcMsg::SeekError);
    m_bytes_left_in_entry = ArchiveSize();
    EntryInput in(*this, archive, false, m_output_name);
    EntryOutput output(*this, out, kNoLimit, 32, m_output_name);
    std::uint8_t hd[kCompressHeaderSize] = {};
    for (auto& b : hd) {
        if (!in.Byte(b)) {
            in.Truncated();
            return;
        }
    }
    const std::uint8_t flags = hd[2];
    if (flags & kCompressReserved) {
        output.Fail(ArcMsg::IncompleteCodeSet);
        return;
    }
    GroupLzwParams params;
    params.max_bits = flags & kCompressBitsMask;
    params.block_mode = (flags & kCompressBlockMode) != 0;
    // The tables hold codes of at most 16 bits.
    if (params.max_bits < 9 || params.max_bits > 16) {
        output.Fail(ArcMsg::IncompleteCodeSet);
        return;
    }
    ByteSink sink(output, 16384);
    const GroupLzwResult r = DecodeGroupLzw(in, params, [&](std::uint8_t b) { sink.Put(b); });
    sink.Flush();
    if (r == GroupLzwResult::Corrupt)
        output.Fail(ArcMsg::CorruptInput);
    // compress keeps no checksum: the computed one is the one checked.
    m_trailer_crc = ~RunningCrc32();
}

void TUnGZip::ExtractNestedTar()
{
    if (!FileExists(m_output_name)) {
        ReportError(m_output_name, ArcMsg::ErrorOpening);
        return;
    }
    TUnTar tar;
    tar.SetArchiveFile(m_output_name);
    if (tar.ArcType() != TArcType::atTar)
        return;
    m_arc_type = TArcType::atTar;
    tar.UseStoredDirs = false;
    tar.SetExtractDir(ExtractDir());
    tar.SetFileSpec(FileSpec());
    tar.OnProgress = OnProgress;
    tar.OnBegin = OnBegin;
    tar.OnFileExists = OnFileExists;
    tar.OnError = OnError;
    tar.OverwriteMode = OverwriteMode;
    tar.ConfirmOverwrites = ConfirmOverwrites;
    tar.RestoreFileAttr = RestoreFileAttr;
    tar.TranslateOemChar = TranslateOemChar;
    const std::string tar_file = m_output_name;
    tar.OnEnd = m_saved_end;
    m_files_extracted = tar.Extract();
    m_selected_files = tar.SelectedFiles();
    // The tar was only the way to its entries.
    (void)DeleteFile(tar_file);
}

}  // namespace archive
