#include "archive/formats/bh/un_bh.h"

#include "archive/components/arxel_walk.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/engines/inflate/zip_decoder.h"
#include "archive/engines/lzh/lzh_decoder.h"
#include "archive/formats/zip/zip_crypt.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::uint32_t kBhSignature = 0x07054842u;
constexpr std::size_t kHeaderSize = 37;
constexpr std::uint8_t kFlagEncrypted = 0x01;
constexpr std::uint8_t kMethodStored = 0, kMethodLzh = 1, kMethodDeflate = 2, kMethodDeflate8 = 8;
constexpr std::uint16_t kAttrLabel = 0x08, kAttrFolder = 0x10;
// Older versions cipher stored data not at all, and the data of the others with keys made afresh.
constexpr std::uint8_t kFirstVersionKeyedOn = 3;
// BH's LZH: the lh5 parameters with the CRC-32.
constexpr unsigned kBhPositionsMinus1 = 13;
constexpr unsigned kBhPositionBits = 4;

}  // namespace

void TUnBh::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)stream;
    m_passwords_given_up = false;
    ListAndExtract([&] { return BuildHeaderList(archive); }, [&] { ExtractList(archive); });
}

TUnBh::EntryRead TUnBh::ReadEntry(ArcHandle archive, std::int64_t at, BhEntry& out)
{
    std::uint8_t hd[kHeaderSize];
    if (at + static_cast<std::int64_t>(kHeaderSize) > ArchiveSize() || !ReadAt(archive, at, hd, sizeof hd) ||
        GetU32(hd) != kBhSignature)
        return EntryRead::Bad;
    if (GetU16(hd + 4) == 0)
        return EntryRead::End;
    out = BhEntry{};
    out.version = hd[7];
    out.flags = hd[9];
    out.method = hd[10];
    out.dos_time = GetU32(hd + 11);
    out.packed = GetU32(hd + 15);
    out.size = GetU32(hd + 19);
    out.crc = GetU32(hd + 23);
    out.attributes = GetU16(hd + 27);
    out.name_length = GetU16(hd + 33);
    const std::int64_t name_at = at + static_cast<std::int64_t>(kHeaderSize);
    out.data_at = name_at + out.name_length + GetU16(hd + 35);
    out.next = out.data_at + out.packed;
    if (out.next > ArchiveSize())
        return EntryRead::Bad;
    // A name longer than the readers keep is not read; the caller refuses the entry.
    if (out.name_length <= kMaxEntryNameLength) {
        out.name.resize(out.name_length);
        if (out.name_length > 0 && !ReadAt(archive, name_at, out.name.data(), out.name_length))
            return EntryRead::Bad;
        out.name = SlashToBackslash(out.name);
    }
    return EntryRead::Entry;
}

std::int32_t TUnBh::BuildHeaderList(ArcHandle archive)
{
    m_elapsed_timer.Pause();
    std::int32_t selected = 0;
    std::int64_t pos = ArchiveStart() > 0 ? ArchiveStart() - 1 : 0;
    while (!GetCancel() && pos < ArchiveSize()) {
        BhEntry e;
        const EntryRead r = ReadEntry(archive, pos, e);
        if (r == EntryRead::End)
            break;
        if (r == EntryRead::Bad) {
            // Entries behind damage would vanish in silence.
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            break;
        }
        const bool folder = (e.attributes & (kAttrLabel | kAttrFolder)) != 0;
        m_entry_name = OemToAnsiIf(e.name, TranslateOemChar);
        if (e.name_length > kMaxEntryNameLength) {
            ReportError(ArchiveFile(), ArcMsg::InvalidFileName);
        } else if (folder ? MatchesFileSpec(m_entry_name) : SelectsFile(m_entry_name)) {
            const bool encrypted = (e.flags & kFlagEncrypted) != 0 && e.packed >= kZipCryptHeaderSize;
            AddListed(static_cast<std::uint32_t>(pos), e.attributes, !folder,
                      encrypted ? e.packed - kZipCryptHeaderSize : e.packed, e.size, e.dos_time);
            ++selected;
        }
        pos = e.next;
    }
    m_elapsed_timer.Resume();
    return selected;
}

void TUnBh::ExtractList(ArcHandle archive)
{
    m_bytes_left_in_archive = m_total_unpacked;
    for (std::size_t i = 0; i < m_header_list->Count() && !GetCancel(); ++i) {
        BhEntry e;
        if (ReadEntry(archive, m_header_list->Get(i).offset, e) != EntryRead::Entry) {
            ReportError(ArchiveFile(), ArcMsg::BadFileHeader);
            continue;
        }
        m_entry_name = OemToAnsiIf(e.name, TranslateOemChar);
        (void)ExtractEntry(archive, e);
    }
}

bool TUnBh::FindPassword(ArcHandle archive, const BhEntry& e)
{
    std::uint8_t header[kZipCryptHeaderSize];
    if (e.packed < kZipCryptHeaderSize || !ReadAt(archive, e.data_at, header, sizeof header)) {
        ReportError(m_entry_name, ArcMsg::ErrorReading);
        return false;
    }
    auto test = [&](const std::string& pw) {
        return ZipCryptCheckHeader(header, sizeof header, e.flags, pw, e.dos_time, e.crc);
    };
    if (test(Password))
        return true;
    for (const auto& pw : Passwords) {
        if (test(pw)) {
            Password = pw;
            return true;
        }
    }
    if (!OnGetPassword) {
        ReportMissingEvent("OnGetPassword");
        return false;
    }
    bool try_again = true;
    for (std::int32_t attempt = 0; attempt < PasswordAttempts && try_again && !GetCancel(); ++attempt) {
        OnGetPassword(this, m_output_name, Password, try_again);
        if (!try_again)
            break;
        if (test(Password)) {
            Passwords.insert(Passwords.begin(), Password);
            return true;
        }
        Password.clear();
        ReportError(m_output_name, ArcMsg::InvalidPassword);
    }
    return false;
}

bool TUnBh::ExtractEntry(ArcHandle archive, const BhEntry& e)
{
    BuildOutputName(m_entry_name);
    const bool encrypted = (e.flags & kFlagEncrypted) != 0;
    m_record = EntryDecodingRecord{};
    m_record.flags = encrypted ? 1 : 0;
    m_record.method = e.method == kMethodDeflate ? kMethodDeflate8 : e.method;
    m_record.packed_size = e.packed;
    m_record.unpacked_size = e.size;
    if (e.attributes & kAttrFolder) {
        FolderEntry();
        return true;
    }
    if (e.attributes & kAttrLabel) {
        (void)PrepareOutputFile(true);
        return true;
    }
    if (e.method != kMethodStored && e.method != kMethodLzh && e.method != kMethodDeflate &&
        e.method != kMethodDeflate8) {
        ReportError(m_entry_name, ArcMsg::UnsupportedMethod);
        SkipProgress(m_record);
        return false;
    }
    if (encrypted && (m_passwords_given_up || !FindPassword(archive, e))) {
        m_passwords_given_up = true;
        if (!GetCancel())
            ReportError(m_output_name, ArcMsg::InvalidPassword);
        SkipProgress(m_record);
        return false;
    }
    // The keys are those the password test left, or made again for the older versions.
    if (encrypted && e.version < kFirstVersionKeyedOn)
        ZipCryptInitKeys(Password);
    // The data follows the encryption header (the deflate engine counts it off the packed size itself).
    const std::int64_t data_at = e.data_at + (encrypted ? static_cast<std::int64_t>(kZipCryptHeaderSize) : 0);
    if (!SeekFile(archive, data_at, SeekFrom::Begin)) {
        ReportError(ArchiveFile(), ArcMsg::SeekError);
        return false;
    }
    EntryWrite entry;
    entry.crc_width = 32;
    entry.stored_crc = e.crc;
    entry.dos_time = e.dos_time;
    entry.attributes = e.attributes;
    m_entry_encrypted = encrypted;
    return WriteEntry(entry, [&](ArcHandle out) {
        const std::uint32_t packed = encrypted ? e.packed - kZipCryptHeaderSize : e.packed;
        m_bytes_left_in_entry = packed;
        switch (e.method) {
        case kMethodStored:
            m_record.packed_size = packed;
            if (e.version < kFirstVersionKeyedOn)
                m_record.flags = 0;
            CopyStoredEntry(archive, out, 32);
            break;
        case kMethodLzh:
            LzhDecodeStatic(*this, archive, out, m_record, m_output_name,
                            LzhInitDecoder(32, kBhPositionsMinus1, kBhPositionBits, encrypted ? 1 : 0));
            break;
        default: (void)DecompressZipEntry(*this, archive, out, m_record, m_output_name);
        }
    });
}

}  // namespace archive
