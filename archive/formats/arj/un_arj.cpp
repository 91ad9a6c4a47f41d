#include "archive/formats/arj/un_arj.h"

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/engines/lzh/lzh_decoder.h"
#include "archive/formats/arj/arj_fastest.h"

namespace archive {

namespace {

constexpr std::int32_t kMaxPasswordAttempts = 10;
constexpr std::uint8_t kNewestMinVersion = 3;  // an entry needing a later version cannot be read here
constexpr std::uint8_t kMaxMethod = 4;
// The ARJ lengths of the LZH decoder: 17 position codes counted in 5 bits, the CRC-32 of ARJ.
constexpr unsigned kArjPositionsMinus1 = 16;
constexpr unsigned kArjPositionBits = 5;

}  // namespace

void TUnArj::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)stream;
    m_accepted_password.clear();
    m_passwords_given_up = false;
    m_continued_output.clear();
    Password.clear();
    if (PasswordAttempts > kMaxPasswordAttempts)
        PasswordAttempts = kMaxPasswordAttempts;
    m_header_pos = ArchiveStart() > 0 ? ArchiveStart() - 1 : 0;
    m_header_list = std::make_unique<TUnBaseHeaderObj>();
    try {
        for (;;) {
            if (BuildHeaderList(archive) > 0)
                ExtractList(archive);
            if (!m_last_continued || GetCancel() || !NextVolume(archive))
                break;
            m_header_pos = 0;
            m_header_list->Clear();
            m_total_unpacked = 0;
        }
    } catch (const E_RAISE&) {
        // Reported before it was raised; the run ends with what was extracted so far.
    }
    m_header_list.reset();
}

bool TUnArj::NextVolume(ArcHandle& archive)
{
    // The rest of a continued file lies in the next volume: without it the file is not whole.
    if (!OnNextVolume) {
        ReportError(ArchiveFile(), "OnNextVolumeFile", "0", Code(ArcMsg::RequiredEvent));
        return false;
    }
    std::string volume;
    if (!OpenNextVolume(archive, volume)) {
        ReportError(ArchiveFile(), ArcMsg::BrokenMultiVolume);
        return false;
    }
    return true;
}

std::int32_t TUnArj::BuildHeaderList(ArcHandle archive)
{
    m_elapsed_timer.Pause();
    std::int32_t selected = 0;
    std::int64_t pos = m_header_pos;
    const std::int64_t size = ArchiveSize();
    bool main = true;
    m_last_continued = false;
    while (!GetCancel()) {
        ArjHeader h;
        const ArjRead r = ReadArjHeader(archive, pos, size, h);
        if (r == ArjRead::End)
            break;
        if (r == ArjRead::Bad) {
            // Entries behind damage would vanish in silence.
            if (pos != size || main)
                ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            break;
        }
        if (main) {
            m_stored_name = h.name;
            m_multi_volume = (h.flags & kArjFlagVolume) != 0;
            main = false;
            pos = h.data_at;
            continue;
        }
        m_last_continued = (h.flags & kArjFlagVolume) != 0;
        m_entry_name = SlashToBackslash(OemToAnsiIf(h.name, TranslateOemChar));
        if (MatchesFileSpec(m_entry_name)) {
            if (h.min_version > kNewestMinVersion) {
                ReportError(m_entry_name, ArcMsg::VersionError);
            } else if (h.method > kMaxMethod || (h.method == kMaxMethod && h.version == 1)) {
                ReportError(m_entry_name, ArcMsg::UnsupportedMethod);
            } else {
                AddListed(static_cast<std::uint32_t>(pos), h.access_mode,
                          h.file_type == kArjTypeBinary || h.file_type == kArjTypeText, h.packed_size, h.size,
                          h.dos_time);
                ++selected;
            }
        }
        pos = h.data_at + h.packed_size;
    }
    m_elapsed_timer.Resume();
    return selected;
}

void TUnArj::ExtractList(ArcHandle archive)
{
    m_bytes_left_in_archive = m_total_unpacked;
    for (std::size_t i = 0; i < m_header_list->Count() && !GetCancel(); ++i) {
        ArjHeader h;
        if (ReadArjHeader(archive, m_header_list->Get(i).offset, ArchiveSize(), h) != ArjRead::Header) {
            ReportError(m_current_volume_name, ArcMsg::BadFileHeader);
            return;
        }
        m_entry_name = SlashToBackslash(OemToAnsiIf(h.name, TranslateOemChar));
        (void)ExtractEntry(archive, h);
    }
}

bool TUnArj::SetKey(const ArjHeader& header)
{
    if (m_passwords_given_up)
        return false;
    if (m_accepted_password.empty()) {
        if (!OnGetPassword) {
            ReportMissingEvent("OnGetPassword");
            m_passwords_given_up = true;
            return false;
        }
        std::string password;
        bool try_again = true;
        OnGetPassword(this, m_output_name, password, try_again);
        if (!try_again || GetCancel()) {
            m_passwords_given_up = true;
            return false;
        }
        m_accepted_password = password;
    }
    // The key is the password with the entry's modifier added to every byte; each entry starts at its first.
    Password = ShiftString(false, m_accepted_password, header.password_modifier);
    PasswordPosition = 1;
    return true;
}

bool TUnArj::ExtractEntry(ArcHandle archive, const ArjHeader& header)
{
    BuildOutputName(m_entry_name);
    m_record = EntryDecodingRecord{};
    m_record.flags = (header.flags & kArjFlagGarbled) ? 1 : 0;
    m_record.method = header.method;
    m_record.packed_size = header.packed_size;
    m_record.unpacked_size = header.size;
    if (header.file_type == kArjTypeDirectory) {
        FolderEntry();
        return true;
    }
    if (header.file_type == kArjTypeLabel) {
        (void)PrepareOutputFile(true);
        return true;
    }
    if (header.file_type != kArjTypeBinary && header.file_type != kArjTypeText) {
        ReportError(m_entry_name, ArcMsg::UnknownFileType);
        return false;
    }
    const bool garbled = (header.flags & kArjFlagGarbled) != 0;
    for (std::int32_t attempt = 0; attempt < (garbled ? PasswordAttempts : 1); ++attempt) {
        if (garbled && !SetKey(header)) {
            // Without a password the data cannot be read.
            ReportError(m_output_name, ArcMsg::InvalidPassword);
            SkipProgress(m_record);
            return false;
        }
        if (ExtractData(archive, header, garbled))
            return true;
        if (!garbled || GetCancel())
            return false;
        // A wrong password (the data fails its check, or does not even decode): the file does not count, and
        // another one is asked for.
        --m_files_extracted;
        m_accepted_password.clear();
    }
    m_passwords_given_up = true;
    return false;
}

bool TUnArj::ExtractData(ArcHandle archive, const ArjHeader& header, bool garbled)
{
    EntryWrite entry;
    entry.crc_width = 32;
    entry.stored_crc = header.crc;
    entry.dos_time = header.dos_time;
    // A part that continues a file goes on with the file its part in the volume before wrote.
    const bool continues = (header.flags & kArjFlagExtFile) != 0;
    if (continues) {
        if (m_continued_output.empty() || m_continued_output != m_output_name) {
            ReportError(m_entry_name, ArcMsg::BrokenMultiVolume);
            SkipProgress(m_record);
            return false;
        }
        entry.continue_at = m_continued_size;
    }
    m_continued_output.clear();
    if (!SeekFile(archive, header.data_at, SeekFrom::Begin)) {
        ReportError(ArchiveFile(), ArcMsg::SeekError);
        return false;
    }
    const bool passed = WriteEntry(entry, [&](ArcHandle out) {
        m_bytes_left_in_entry = header.packed_size;
        switch (header.method) {
        case 0: CopyStoredEntry(archive, out, 32); break;
        case 1:
        case 2:
        case 3:
            LzhDecodeStatic(*this, archive, out, m_record, m_output_name,
                            LzhInitDecoder(32, kArjPositionsMinus1, kArjPositionBits, garbled ? 2 : 0));
            break;
        case 4: DecodeArjFastest(*this, archive, out, m_record, m_output_name, garbled); break;
        default: RaiseError(m_entry_name, ArcMsg::UnknownFileType);
        }
    });
    if (passed && (header.flags & kArjFlagVolume) != 0) {
        m_continued_output = m_output_name;
        m_continued_size = (continues ? entry.continue_at : 0) + header.size;
    }
    return passed;
}

}  // namespace archive
