// The ZIP compressor: writing one new entry (local header, stored or deflated data, central record).
#include "archive/compress/zip.h"

#include <algorithm>
#include <vector>

#include "archive/compress/deflate_ahead.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/core/running_crc.h"
#include "archive/formats/zip/zip_crypt.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

constexpr std::uint16_t kVersion20 = 20;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
constexpr std::int64_t kLargestFile = 0x7FFFFFFF;

}  // namespace

// The engine's view of the component: reads keep the entry's CRC-32, writes go through the encrypting
// writer. The engine's small writes are gathered into larger ones (the cipher runs over the bytes in the same
// order either way), on a copy, since the cipher works in place and the engine still needs its window.
class ZipDeflateChannel : public DeflateChannel
{
public:
    ZipDeflateChannel(TZip& zip, ArcHandle source, ArcHandle archive, bool encrypt)
        : m_zip(zip), m_source(source), m_archive(archive), m_encrypt(encrypt)
    {
        m_pending.reserve(kGather);
    }
    std::size_t ReadSource(std::uint8_t* buffer, std::size_t count) override
    {
        const std::size_t got = m_zip.m_read_block(m_source, nullptr, count, 32, false, buffer);
        m_zip.m_bytes_left_in_archive -= static_cast<std::int64_t>(got);
        return got;
    }
    void WriteArchive(const std::uint8_t* buffer, std::size_t count) override
    {
        m_pending.insert(m_pending.end(), buffer, buffer + count);
        if (m_pending.size() >= kGather)
            Finish();
    }
    void ReportProgress(std::int64_t done, std::int64_t total) override
    {
        m_zip.Progress(done, total, m_zip.m_total_unpacked);
    }
    // Writes what is gathered; after the engine's last write the entry's data is then all in the archive.
    void Finish()
    {
        if (m_pending.empty())
            return;
        const std::size_t n = m_pending.size();
        (void)m_zip.m_encrypt_write(m_archive, nullptr, 1, n, 0, m_encrypt, m_pending.data());
        m_pending.clear();
    }

private:
    static constexpr std::size_t kGather = 65536;

    TZip& m_zip;
    ArcHandle m_source;
    ArcHandle m_archive;
    bool m_encrypt;
    std::vector<std::uint8_t> m_pending;
};

DeflateOutcome TZip::DeflateFile(ArcHandle source, ArcHandle archive, bool encrypt, std::int64_t size)
{
    ZipDeflateChannel channel(*this, source, archive, encrypt);
    DeflateJob job;
    job.level = m_compression_level;
    job.bytes_to_read = size;
    job.internal_attributes = &m_central.internal_attributes;
    job.method = &m_local.method;
    job.cancel = m_cancel_ref;
    const DeflateOutcome outcome = archive::DeflateFile(channel, job);
    channel.Finish();
    m_compressed_size = job.compressed_size;
    m_file_left = job.bytes_to_read;
    return outcome;
}

// Files that are archives or compressed already gain nothing from deflating. ".EXE" is in the list but
// is compressed all the same.
bool TZip::StoresUncompressed(const std::string& name) const
{
    static const char* const kStored[] = {".UUE", ".XXE", ".ENC", ".TAR", ".Z",   ".GZ", ".ZIP",
                                          ".ZOO", ".LHA", ".LZH", ".ARC", ".ARJ", ".BH", ".PAK",
                                          ".CAB", ".RAR", ".JAR", ".ACE", ".TGZ"};
    if (!StoreAlreadyCompressedFiles)
        return false;
    const std::string ext = platform::win::UpperAnsi(ExtractFileExt(name));
    for (const char* s : kStored) {
        if (ext == s)
            return true;
    }
    return false;
}

bool TZip::AddDirectoryEntry(ArcHandle archive, std::size_t index)
{
    TCompListItem& item = m_entries[index];
    TCompEntry& e = *item.entry;
    if (!StoreEmptySubDirs)
        return false;
    // Only an empty folder gets an entry of its own; a folder with files is stored through their names.
    for (const ArcSearchRec& rec : ArcFindAll(ArcAddBackslash(item.name), "*", kAttrDirectory)) {
        if (!rec.name.empty() && rec.name[0] != '.')
            return false;
    }
    std::string name = item.name;
    if (!BeginEntry(name, static_cast<std::int32_t>(m_files_count)))
        return false;
    const std::string written = AnsiToOemIf(ArcAddBackslash(name), TranslateOemChar);
    const auto offset = static_cast<std::uint32_t>(GetFilePos(archive));
    m_local = ZipLocalHeader{};
    m_local.version_needed = kVersion20;
    m_local.dos_time = EntryDate(e.date);
    m_local.name_length = static_cast<std::uint16_t>(written.size());
    std::uint8_t record[kZipLocalSize];
    m_local.Write(record);
    (void)WriteBlock(archive, nullptr, 0, sizeof record, 0, record);
    (void)WriteBlock(archive, nullptr, 0, written.size(), 0, reinterpret_cast<const std::uint8_t*>(written.data()));

    ZipCentralHeader central;
    central.version_made_by = kVersion20;
    central.version_needed = kVersion20;
    central.dos_time = m_local.dos_time;
    central.name_length = m_local.name_length;
    central.external_attributes = kAttrDirectory | kAttrArchive;
    central.local_header_offset = offset;
    e.record.assign(kZipCentralSize, 0);
    central.Write(e.record.data());
    e.local_offset = offset;
    e.written_length = static_cast<std::uint32_t>(GetFilePos(archive)) - offset;
    e.packed_size = e.unpacked_size = 0;
    item.name = written;
    if (OnEnd)
        OnEnd(this, name, true);
    return true;
}

bool TZip::WriteNewEntry(ArcHandle archive, ArcHandle file, TCompListItem& item, const std::string& name,
                         std::int64_t size, DeflatedAhead* ahead)
{
    TCompEntry& e = *item.entry;
    const bool encrypt = !Password.empty() && size > 0;
    const std::string written_name = AnsiToOemIf(name, TranslateOemChar);
    const auto offset = static_cast<std::uint32_t>(GetFilePos(archive));

    m_local = ZipLocalHeader{};
    m_local.version_needed = kVersion20;
    m_local.flags = Password.empty() ? 0 : kFlagEncrypted;
    const bool deflate = CompressMethod() == TCompressMethod::cmDeflate && !StoresUncompressed(item.name);
    m_local.method = deflate ? kMethodDeflated : kMethodStored;
    m_local.dos_time = EntryDate(e.date);
    m_local.unpacked_size = static_cast<std::uint32_t>(size);
    m_local.name_length = static_cast<std::uint16_t>(written_name.size());
    std::uint8_t record[kZipLocalSize];
    // Deflated entries are classified as text or binary by the engine; stored ones stay binary.
    m_central.internal_attributes = deflate ? kFileTypeUnknown : kFileTypeBinary;

    std::int64_t end = 0;
    if (deflate && size > 0 && !encrypt && !AsciiTranslation && ahead && AheadStandsFor(*ahead, size)) {
        // All of the entry is known before it goes out: its header, name and data go in one write, with no
        // going back to the header.
        if (!ReportAheadReads(*ahead, size) || !TakeAheadFigures(*ahead)) {
            if (OnEnd)
                OnEnd(this, name, false);
            return false;
        }
        m_local.crc32 = RunningCrc32() ^ 0xFFFFFFFFu;
        m_local.packed_size = m_compressed_size;
        if (m_local.method == kMethodDeflated)
            m_local.flags = DeflateFlagBits(m_local.flags);
        m_local.Write(record);
        std::vector<std::uint8_t> bytes(record, record + sizeof record);
        bytes.insert(bytes.end(), written_name.begin(), written_name.end());
        bytes.insert(bytes.end(), ahead->data.begin(), ahead->data.end());
        try {
            (void)WriteBlock(archive, nullptr, 0, bytes.size(), 0, bytes.data());
        } catch (const E_RAISE&) {
            // As a failed write of the data alone: the entry is given up.
            if (OnEnd)
                OnEnd(this, name, false);
            return false;
        }
        end = static_cast<std::int64_t>(offset) + static_cast<std::int64_t>(bytes.size());
    } else {
        m_local.Write(record);
        (void)WriteBlock(archive, nullptr, 0, sizeof record, 0, record);
        (void)WriteBlock(archive, nullptr, 0, written_name.size(), 0,
                         reinterpret_cast<const std::uint8_t*>(written_name.data()));
        if (!WriteEntryData(archive, file, name, size, encrypt, ahead))
            return false;
        end = GetFilePos(archive);
        m_local.Write(record);
        if (!SeekFile(archive, offset, SeekFrom::Begin))
            RaiseWriteError();
        (void)WriteBlock(archive, nullptr, 0, sizeof record, 0, record);
        if (!SeekFile(archive, end, SeekFrom::Begin))
            RaiseWriteError();
    }

    ZipCentralHeader central;
    central.version_made_by = kVersion20;
    central.version_needed = kVersion20;
    central.flags = m_local.flags;
    central.method = m_local.method;
    central.dos_time = m_local.dos_time;
    central.crc32 = m_local.crc32;
    central.packed_size = m_local.packed_size;
    central.unpacked_size = m_local.unpacked_size;
    central.name_length = m_local.name_length;
    central.internal_attributes = m_central.internal_attributes;
    central.external_attributes = e.attributes;
    central.local_header_offset = offset;
    e.record.assign(kZipCentralSize, 0);
    central.Write(e.record.data());
    e.local_offset = offset;
    e.written_length = static_cast<std::uint32_t>(end - offset);
    e.packed_size = central.packed_size;
    e.unpacked_size = central.unpacked_size;
    item.name = written_name;
    if (OnEnd)
        OnEnd(this, name, true);
    return true;
}

bool TZip::WriteEntryData(ArcHandle archive, ArcHandle file, const std::string& name, std::int64_t size, bool encrypt,
                          DeflatedAhead* ahead)
{
    if (size == 0) {
        m_local.method = kMethodStored;
        m_local.flags = static_cast<std::uint16_t>(m_local.flags & ~kFlagEncrypted);
        m_local.crc32 = 0;
        m_local.packed_size = 0;
        m_central.internal_attributes = kFileTypeBinary;
    } else {
        std::uint32_t expected_crc = 0;
        if (encrypt) {
            // The header carries the CRC, so the file is read once for it before its data goes out.
            expected_crc = FileCrc32(file) ^ 0xFFFFFFFFu;
            std::uint8_t header[kZipCryptHeaderSize];
            ZipCryptMakeHeader(Password, expected_crc, header);
            (void)WriteBlock(archive, nullptr, 0, sizeof header, 0, header);
        }
        RunningCrc32() = 0xFFFFFFFFu;
        m_compressed_size = 0;
        bool ok = SeekFile(file, 0, SeekFrom::Begin);
        try {
            if (ok && m_local.method == kMethodStored) {
                m_compressed_size = static_cast<std::uint32_t>(CopyBytes(file, size, archive, 32, encrypt));
                ok = m_compressed_size == size;
            } else if (ok) {
                if (!ahead || encrypt || !WriteDeflatedAhead(archive, *ahead, size, ok)) {
                    const DeflateOutcome outcome = DeflateFile(file, archive, encrypt, size);
                    // A cancel, a fault of the encoder or a file that ended early leaves no sound entry.
                    ok = outcome.result == DeflateResult::Done && m_file_left == 0;
                }
            }
        } catch (const E_RAISE&) {
            ok = false;
        }
        const std::uint32_t crc = RunningCrc32() ^ 0xFFFFFFFFu;
        // An encrypted file that changed between its two reads would not match its header.
        if (!ok || (encrypt && crc != expected_crc)) {
            if (OnEnd)
                OnEnd(this, name, false);
            return false;
        }
        m_local.crc32 = crc;
        m_local.packed_size = m_compressed_size + (encrypt ? static_cast<std::uint32_t>(kZipCryptHeaderSize) : 0);
        if (m_local.method == kMethodDeflated)
            m_local.flags = DeflateFlagBits(m_local.flags);
    }
    return true;
}

bool TZip::AheadStandsFor(const DeflatedAhead& ahead, std::int64_t size) const
{
    std::int64_t read = 0;
    for (std::uint32_t n : ahead.reads)
        read += n;
    // The job stands for the file only when it read the whole file as it is now.
    return ahead.finished && ahead.left == 0 && read == size;
}

bool TZip::ReportAheadReads(const DeflatedAhead& ahead, std::int64_t size)
{
    // The engine's reads lower the run's count and report progress one after another; a cancel asked for
    // there stops the entry as the engine's own poll would.
    std::int64_t done = 0;
    for (std::uint32_t n : ahead.reads) {
        m_bytes_left_in_archive -= static_cast<std::int64_t>(n);
        done += n;
        Progress(done, size, m_total_unpacked);
        if (GetCancel())
            return false;
    }
    return true;
}

bool TZip::TakeAheadFigures(const DeflatedAhead& ahead)
{
    RunningCrc32() = ahead.crc;
    m_local.method = ahead.method;
    m_central.internal_attributes = ahead.internal_attributes;
    m_compressed_size = ahead.compressed_size;
    m_file_left = ahead.left;
    return ahead.outcome.result == DeflateResult::Done && m_file_left == 0;
}

bool TZip::WriteDeflatedAhead(ArcHandle archive, DeflatedAhead& ahead, std::int64_t size, bool& ok)
{
    if (!AheadStandsFor(ahead, size))
        return false;
    if (!ReportAheadReads(ahead, size)) {
        ok = false;
        return true;
    }
    for (std::size_t at = 0; at < ahead.data.size();) {
        const std::size_t n = std::min<std::size_t>(ahead.data.size() - at, 65536);
        (void)m_encrypt_write(archive, nullptr, 1, n, 0, false, ahead.data.data() + at);
        at += n;
    }
    ok = TakeAheadFigures(ahead);
    return true;
}

void TZip::DoCompress()
{
    // Whatever way the run ends, its jobs end with it: none is ever taken for an entry of another run.
    struct EndOfRun
    {
        std::unique_ptr<DeflateAhead>& ahead;
        ~EndOfRun() { ahead.reset(); }
    } end_of_run{m_ahead};
    m_ahead.reset();
    TCompBase::DoCompress();
}

void TZip::StartAhead(std::size_t index)
{
    if (!m_ahead) {
        // A run of one file, or one that encrypts or stores, has nothing for workers.
        if (index + 1 >= m_entries.size() || !Password.empty() || CompressMethod() != TCompressMethod::cmDeflate)
            return;
        m_ahead = std::make_unique<DeflateAhead>(m_compression_level);
        m_ahead_next = index + 1;
    }
    if (m_ahead->Workers() == 0)
        return;
    m_ahead->DropBefore(index);
    // Far enough ahead that one large file does not leave the workers idle behind it; the bytes waiting
    // bound the memory.
    while (m_ahead_next < m_entries.size() && m_ahead->Pending() < DeflateAhead::kMostWaiting &&
           m_ahead->PendingBytes() < DeflateAhead::kMostWaitingBytes) {
        const std::size_t j = m_ahead_next++;
        const TCompListItem& item = m_entries[j];
        const TCompEntry& e = *item.entry;
        if ((e.state != EntryState::New && e.state != EntryState::Replaced) || e.attributes == kAttrDirectory ||
            e.unpacked_size == 0 || e.unpacked_size > DeflateAhead::kLargestFile || StoresUncompressed(item.name))
            continue;
        // Opened quietly: a file that cannot be had now is left to its turn, which reports it.
        const ArcHandle file = OpenInputFile(nullptr, item.name);
        if (file == kNoHandle)
            continue;
        const std::int64_t size = GetFileSize64(file);
        if (size <= 0 || size > DeflateAhead::kLargestFile) {
            (void)CloseFile(file);
            continue;
        }
        m_ahead->Start(j, file, size);
    }
}

bool TZip::CompressFile(ArcHandle archive, std::size_t index)
{
    TCompListItem& item = m_entries[index];
    TCompEntry& e = *item.entry;
    if (e.attributes == kAttrDirectory)
        return AddDirectoryEntry(archive, index);
    StartAhead(index);

    const std::string source = item.name;
    // A file deflated ahead comes with the handle its job read it through, which stands for the file while its
    // name still names it; any other is opened now (what was deflated of one put in its place meanwhile is not
    // it), and one that is gone by now is reported as such.
    std::unique_ptr<DeflatedAhead> ahead = m_ahead ? m_ahead->Take(index) : nullptr;
    ArcHandle file = ahead ? ahead->TakeFile() : kNoHandle;
    if (file != kNoHandle && !IsFileAt(file, source)) {
        (void)CloseFile(file);
        file = kNoHandle;
        ahead.reset();
    }
    if (file == kNoHandle && !OpenSourceFile(file, source, e.unpacked_size))
        return false;
    const std::int64_t entry_start = GetFilePos(archive);
    bool written = false;
    try {
        std::string name = source;
        if (BeginEntry(name, static_cast<std::int32_t>(m_files_count))) {
            const std::int64_t size = GetFileSize64(file);
            if (size < 0 || size > kLargestFile) {
                ReportError(source, ArcMsg::FileSizeExceedsSupport);
                e.state = EntryState::Skip;
                if (OnEnd)
                    OnEnd(this, name, false);
            } else {
                written = WriteNewEntry(archive, file, item, name, size, ahead.get());
            }
        }
    } catch (...) {
        (void)CloseFile(file);
        (void)TruncateFile(archive, entry_start);
        throw;
    }
    (void)CloseFile(file);
    if (GetCancel() || !written) {
        // Nothing of a given-up entry stays in the archive.
        (void)TruncateFile(archive, entry_start);
        e.state = EntryState::Skip;
        return false;
    }
    return true;
}

}  // namespace archive
