#include "archive/components/un_base.h"

#include <algorithm>
#include <vector>

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/core/running_crc.h"
#include "archive/core/wildcard.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

constexpr std::size_t kCopyBlock = 32768;

// Folder part in the sense of the name matching: up to the last "\", "/" or ":", with "X:\" kept whole.
std::string MatchFolderPart(const std::string& name)
{
    const auto at = name.find_last_of("\\/:");
    if (at == std::string::npos)
        return {};
    std::string dir = name.substr(0, at + 1);
    if (dir.size() == 3 && dir[1] == ':')
        return dir;
    if (dir.back() != '\\')
        dir += '\\';
    return dir;
}

std::string MatchFilePart(const std::string& name)
{
    const auto at = name.find_last_of("\\/:");
    return at == std::string::npos ? name : name.substr(at + 1);
}

}  // namespace

TUnBase::TUnBase()
{
    CreateStoredDirs = false;
    RestoreFileAttr = true;
    AsciiTranslation = false;
    DateAttribute = TDateAttribute::daFileDate;
    RecurseDirs = true;
}

void TUnBase::SetExtractDir(const std::string& value)
{
    if (!value.empty())
        m_extract_dir = ArcAddBackslash(SlashToBackslash(value));
    else if (!ArchiveFile().empty())
        m_extract_dir = ExtractFilePath(ArchiveFile());
    else
        m_extract_dir.clear();
}

std::int32_t TUnBase::Extract()
{
    m_source_kind = 0;
    m_output_kind = 0;
    return RunExtract();
}

std::int32_t TUnBase::ExtractNoOutput()
{
    m_source_kind = 0;
    m_output_kind = 7;
    return RunExtract();
}

std::int32_t TUnBase::ExtractToStream(TArcStream& stream)
{
    m_source_kind = 0;
    m_output_kind = 1;
    m_first_stream = &stream;
    struct Reset
    {
        TUnBase& u;
        ~Reset()
        {
            u.m_output_kind = 0;
            u.m_first_stream = nullptr;
        }
    } reset{*this};
    return RunExtract();
}

bool TUnBase::OpensOwnArchive() const
{
    const TArcType t = ArcType();
    return t == TArcType::atAce || t == TArcType::atAceExe || t == TArcType::atCab || t == TArcType::atRar ||
           t == TArcType::atRarExe;
}

std::int32_t TUnBase::RunExtract()
{
    SetCancel(false);
    m_files_extracted = 0;
    m_selected_files = 0;
    m_password_failed = false;
    m_entry_encrypted = false;
    m_spare_size = 0;
    m_run_counter = 0;
    m_run_byte = 0;
    m_max_date = 0;
    m_total_packed = 0;
    m_total_unpacked = 0;
    m_progress_by_archive = 0;
    m_bytes_left_in_archive = 0;
    m_progress_step = [this](std::uint8_t f, std::uint8_t a) { DoProgress(f, a); };
    if (CpuType == TCpuType::cpt80486)
        CpuType = TCpuType::cptAuto;
    m_current_volume_name = ArchiveFile();
    const std::string saved_name = ArchiveFile();
    m_exclude_spec.clear();

    if (ArchiveFile().empty())
        RaiseError(ArchiveFile(), ArcMsg::FileNotFound);
    if (!IsExtractableType(ArcType()))
        RaiseError(ArchiveFile(), ArcMsg::InvalidArchiveType);
    ArcHandle archive = kNoHandle;
    const bool own = OpensOwnArchive();
    if (!own && !OpenArchiveRead(archive, ArchiveFile()))
        RaiseError(ArchiveFile(), ArcMsg::ErrorOpening);

    auto finish = [&]() {
        if (!own && archive != kNoHandle)
            (void)CloseFile(archive);
        archive = kNoHandle;
        m_target.Close();
        if (OnDeactivate)
            OnDeactivate(this);
        m_archive_file = saved_name;
    };
    try {
        if (OnActivate)
            OnActivate(this);
        Password.clear();
        m_output_name.clear();
        m_volume_archive_size = m_archive_size;
        if (OnElapsedTime)
            m_elapsed_timer.Start();
        if (ArcType() != TArcType::atGZip && ArcType() != TArcType::atMSGZ)
            AsciiTranslation = false;
        try {
            ExtractArchive(archive, nullptr);
        } catch (...) {
            if (OnElapsedTime) {
                m_elapsed_timer.Stop();
                OnElapsedTime(this, m_elapsed_timer.ElapsedTime());
            }
            throw;
        }
        if (OnElapsedTime) {
            m_elapsed_timer.Stop();
            OnElapsedTime(this, m_elapsed_timer.ElapsedTime());
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return m_files_extracted;
}

void TUnBase::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)archive;
    (void)stream;
}

bool TUnBase::PrepareOutputFile(bool is_directory)
{
    if (is_directory)
        return true;
    m_elapsed_timer.Pause();
    bool extract = true;
    bool answer = false;
    if (OverwriteMode == TOverwriteMode::omOverwrite && OnBegin)
        OnBegin(this, IsFileOutput() ? m_output_name : m_entry_name, m_files_extracted, extract);
    if (GetCancel() || !extract) {
        answer = false;
    } else if (!ConfirmOverwrites) {
        answer = OverwriteMode == TOverwriteMode::omOverwrite;
        if (answer)
            ++m_files_extracted;
    } else {
        if (IsFileOutput()) {
            if (!OnFileExists) {
                ReportError(m_output_name, "OnFileExists", "0", Code(ArcMsg::RequiredEvent));
                OverwriteMode = TOverwriteMode::omSkip;
            } else {
                OverwriteMode = TOverwriteMode::omOverwrite;
                // A bounded number of renames: a handler that keeps answering new existing names cannot loop.
                for (int tries = 0; tries < 10000 && !GetCancel() && OverwriteMode == TOverwriteMode::omOverwrite &&
                                    FileExists(m_output_name);
                     ++tries) {
                    std::string new_name;
                    OnFileExists(this, m_output_name, new_name, OverwriteMode);
                    if (new_name.empty())
                        new_name = m_output_name;
                    if (OverwriteMode == TOverwriteMode::omOverwrite &&
                        platform::win::EqualsNoCaseAnsi(new_name, m_output_name))
                        break;
                    m_output_name = new_name;
                }
            }
        }
        answer = !GetCancel() && OverwriteMode == TOverwriteMode::omOverwrite && !m_output_name.empty();
        if (answer)
            ++m_files_extracted;
    }
    m_elapsed_timer.Resume();
    return answer;
}

bool TUnBase::OpenOutput(ArcHandle& handle, TArcStream*& stream, const std::string& entry_name,
                         const std::string& output_name)
{
    (void)entry_name;
    handle = kNoHandle;
    if (m_entry_encrypted && m_password_failed)
        return true;
    if (output_name.empty())
        return false;
    switch (m_output_kind) {
    case 0: {
        // The target folder is the caller's, held open for the run; the output and its folders below it are
        // reached through it and never through a link, so the output lies inside the target.
        const std::string& target = ExtractDir();
        if (target.empty() || (!m_target.Open(target) && !(ForceDirs(target) && m_target.Open(target))))
            return false;
        handle = m_target.CreateFile(nullptr, output_name, true);
        if (handle == kNoHandle) {
            const auto attr = GetFileAttributes(output_name);
            if (attr >= 0 && (attr & kAttrReadOnly) != 0 && (attr & kAttrDirectory) == 0 &&
                SetReadOnly(output_name, false))
                handle = m_target.CreateFile(nullptr, output_name, true);
        }
        return handle != kNoHandle;
    }
    case 1: return m_first_stream != nullptr;
    case 2: return stream != nullptr;
    case 3: return m_second_stream != nullptr;
    case 4: return false;
    default: return true;
    }
}

std::int64_t TUnBase::CopyStored(ArcHandle archive, ArcHandle output, const EntryDecodingRecord& record,
                                 const std::string& name, int crc_width)
{
    (void)name;
    const std::int64_t size = record.unpacked_size;
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(std::min<std::int64_t>(size, kCopyBlock)) + 1);
    std::int64_t remaining = size;
    const bool encrypted = (record.flags & 1) != 0;
    const bool read_decrypt = encrypted && IsArjType(ArcType());
    const bool write_decrypt = encrypted && IsZipCipherType(ArcType());
    while (remaining > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(remaining, kCopyBlock));
        const std::size_t got = m_read_block(archive, nullptr, want, 0, read_decrypt, buf.data());
        if (got == 0)
            break;
        remaining -= static_cast<std::int64_t>(got);
        m_bytes_left_in_archive -= static_cast<std::int64_t>(got);
        (void)m_decrypt_write(output, nullptr, 1, got, crc_width, write_decrypt, buf.data());
        Progress(size - remaining, size, m_total_packed);
        if (GetCancel())
            break;
    }
    return remaining;
}

void TUnBase::FinishOutputFile(ArcHandle handle, TArcStream* stream, std::uint32_t attributes, std::uint32_t dos_time,
                               const std::string& output_name)
{
    if (!IsFileOutput()) {
        m_output_name = m_entry_name;
        return;
    }
    if (m_output_kind == 0) {
        std::uint32_t stamp = dos_time;
        if (DateAttribute == TDateAttribute::daSysDate)
            stamp = NowAsDos();
        else if (DateAttribute == TDateAttribute::daMaxFileDate)
            stamp = m_max_date;
        (void)SetFileDosTime(handle, stamp);
    }
    if (!CloseOutput(handle, stream))
        ReportError(output_name, ArcMsg::ErrorClosing);
    // Of the stored attributes only read-only has a meaning on this system.
    if (RestoreFileAttr && attributes != 32 && m_output_kind == 0 && (attributes & kAttrDirectory) == 0)
        (void)SetReadOnly(output_name, (attributes & kAttrReadOnly) != 0);
}

bool TUnBase::CheckCrc(int crc_width, std::uint32_t stored_crc)
{
    bool passed;
    if (crc_width == 16) {
        const std::uint16_t c = RunningCrc16();
        passed = static_cast<std::uint16_t>(stored_crc) == c || static_cast<std::uint16_t>(stored_crc) == (c ^ 0xFFFF);
    } else {
        const std::uint32_t c = RunningCrc32();
        passed = stored_crc == c || stored_crc == ~c;
    }
    // An entry whose data ended early has not been extracted whole, whatever its checksum says.
    if (m_entry_truncated)
        passed = false;
    const std::string& name = IsFileOutput() ? m_output_name : m_entry_name;
    if (OnEnd)
        OnEnd(this, name, passed);
    else if (!passed)
        ReportError(name, ArcMsg::FailsCrc);
    return passed;
}

bool TUnBase::WriteEntry(const EntryWrite& entry, const std::function<void(ArcHandle output)>& decode)
{
    m_entry_truncated = false;
    ArcHandle out = kNoHandle;
    TArcStream* stream = nullptr;
    if (entry.continue_at >= 0) {
        out = m_output_name.empty() || m_output_kind != 0 ? kNoHandle : OpenReadWriteFile(nullptr, m_output_name);
        if (out != kNoHandle &&
            (GetFileSize64(out) != entry.continue_at || !SeekFile(out, entry.continue_at, SeekFrom::Begin))) {
            (void)CloseFile(out);
            out = kNoHandle;
        }
        if (out == kNoHandle) {
            ReportError(m_output_name, ArcMsg::ErrorOpening);
            SkipProgress(m_record);
            return false;
        }
    } else {
        if (!PrepareOutputFile(false)) {
            SkipProgress(m_record);
            // A name that could not be made safe leaves the entry out; a refusal of the caller's own is its
            // choice.
            return !m_output_name.empty();
        }
        if (!OpenOutput(out, stream, m_entry_name, m_output_name)) {
            ReportError(m_output_name, ArcMsg::ErrorOpening);
            SkipProgress(m_record);
            return false;
        }
    }
    RunningCrc16() = 0;
    RunningCrc32() = 0xFFFFFFFFu;
    try {
        decode(out);
    } catch (const E_RAISE&) {
        // Reported before it was raised; the entry has failed, the next one follows.
        FinishOutputFile(out, stream, entry.attributes, entry.dos_time, m_output_name);
        return false;
    } catch (...) {
        FinishOutputFile(out, stream, entry.attributes, entry.dos_time, m_output_name);
        throw;
    }
    FinishOutputFile(out, stream, entry.attributes, entry.dos_time, m_output_name);
    return CheckCrc(entry.crc_width, entry.stored_crc);
}

void TUnBase::ListAndExtract(const std::function<std::int32_t()>& list, const std::function<void()>& extract)
{
    m_header_list = std::make_unique<TUnBaseHeaderObj>();
    try {
        if (list() > 0)
            extract();
    } catch (const E_RAISE&) {
        // Reported before it was raised; the run ends with what was extracted so far.
    }
    m_header_list.reset();
}

void TUnBase::AddListed(std::uint32_t offset, std::uint32_t attributes, bool is_file, std::uint32_t packed,
                        std::uint32_t size, std::uint32_t dos_time, std::string_view name)
{
    TUnBaseHeaderRecord r;
    r.attributes = attributes;
    r.offset = offset;
    const std::size_t n = name.size() < 0xFFFF ? name.size() : 0xFFFF;
    m_header_list->Add(r, reinterpret_cast<const std::uint8_t*>(name.data()), static_cast<std::uint16_t>(n));
    if (is_file)
        ++m_selected_files;
    m_total_packed += packed;
    m_total_unpacked += size;
    if (dos_time > m_max_date)
        m_max_date = dos_time;
}

void TUnBase::FolderEntry()
{
    (void)PrepareOutputFile(true);
    if (CreateStoredDirs && IsFileOutput() && !m_output_name.empty())
        (void)ForceDirsInside(ExtractDir(), ExtractFilePath(m_output_name));
}

void TUnBase::CopyStoredEntry(ArcHandle archive, ArcHandle out, int crc_width)
{
    // Stored data is as long as the entry; a size that says otherwise would take other entries' bytes.
    if (m_record.packed_size != m_record.unpacked_size) {
        m_entry_truncated = true;
        ReportError(m_output_name, ArcMsg::FileSizeDifferent);
    } else if (CopyStored(archive, out, m_record, m_output_name, crc_width) > 0 && !GetCancel()) {
        m_entry_truncated = true;
        ReportError(m_output_name, ArcMsg::ErrorReading);
    }
}

void TUnBase::SkipProgress(const EntryDecodingRecord& record)
{
    m_bytes_left_in_archive -= record.unpacked_size;
    Progress(record.unpacked_size, record.unpacked_size, m_total_unpacked);
}

bool TUnBase::SelectsFile(const std::string& name)
{
    if (MatchFilePart(name).empty()) {
        ReportError(name.empty() ? ArchiveFile() : name, ArcMsg::InvalidFileName);
        return false;
    }
    return MatchesFileSpec(name);
}

bool TUnBase::MatchesFileSpec(const std::string& name)
{
    if (MatchFilePart(name).empty())
        return false;
    const std::string entry_dir = MatchFolderPart(name);
    for (const auto& wanted : m_file_spec) {
        std::string mask = wanted;
        if (RecurseDirs) {
            const std::string wanted_dir = MatchFolderPart(wanted);
            if (!entry_dir.empty() && !wanted_dir.empty() && wanted_dir.size() <= entry_dir.size() &&
                platform::win::EqualsNoCaseAnsi(entry_dir.substr(0, wanted_dir.size()), wanted_dir))
                mask = entry_dir + MatchFilePart(wanted);
        }
        if (wanted == "*.*" || MatchFileMask(name, mask)) {
            for (const auto& ex : m_exclude_spec) {
                if (ex == "*.*" || MatchFileMask(name, ex))
                    return false;
            }
            return true;
        }
    }
    return false;
}

}  // namespace archive
