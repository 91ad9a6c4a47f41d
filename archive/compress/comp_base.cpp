#include "archive/compress/comp_base.h"

#include <algorithm>

#include "archive/compress/stored_names.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/core/running_crc.h"
#include "platform/win/code_page.h"
#include "platform/win/trash.h"

namespace archive {

namespace {

constexpr std::size_t kCopyBlock = 32768;

// Closes the run's files on every way out and deletes the temporary archive unless it took the archive's
// place, so that no failure leaves a stray copy of the old archive's contents behind.
class RunFiles
{
public:
    ~RunFiles()
    {
        CloseAll();
        if (!temp_name.empty())
            (void)DeleteFile(temp_name);
    }
    void CloseAll()
    {
        if (old_archive != kNoHandle)
            (void)CloseFile(old_archive);
        if (new_archive != kNoHandle)
            (void)CloseFile(new_archive);
        old_archive = new_archive = kNoHandle;
    }

    ArcHandle old_archive = kNoHandle;
    ArcHandle new_archive = kNoHandle;
    std::string temp_name;
};

}  // namespace

TCompBase::TCompBase()
{
    StoreEmptySubDirs = false;
    m_deflate_type = TDeflateType::dtDeflateN;
    m_compression_level = 7;
    m_arc_type = TArcType::atBh;
    DateAttribute = TDateAttribute::daFileDate;
    Switch = TSwitch::swAdd;
    StoreAlreadyCompressedFiles = true;
    VerifyBeforeDelete = true;
    AddFileHook = [this](std::int32_t index, const std::string& folder, const ArcSearchRec& rec) {
        AddFoundFile(index, folder, rec);
    };
}

TCompBase::~TCompBase() = default;

std::int32_t TCompBase::Compress()
{
    m_source_kind = 0;
    m_output_kind = 0;
    return RunCompress();
}

std::int32_t TCompBase::RunCompress()
{
    m_bytes_left_in_entry = 0;
    m_archive_written = false;
    m_run_failed = false;
    m_run_total = 0;
    m_files_count = 0;
    m_base_folder.clear();
    m_files_added = 0;
    m_files_deleted = 0;
    m_files_gathered = 0;
    m_files_in_archive = 0;
    m_max_date = 0;
    m_total_packed = 0;
    m_total_unpacked = 0;
    m_progress_by_file = 0;
    m_progress_by_archive = 0;
    m_bytes_left_in_archive = 0;
    m_current_volume_name = ArchiveFile();
    SetCancel(false);
    m_progress_step = [this](std::uint8_t f, std::uint8_t a) { DoProgress(f, a); };

    if (!ArchiveFile().empty()) {
        m_entries.clear();
        m_move_list.clear();
        m_move_entries.clear();
        try {
            DoCompress();
        } catch (...) {
            FreeEntries();
            throw;
        }
        FreeEntries();
    }
    return Switch == TSwitch::swDelete ? m_files_deleted : m_files_added;
}

void TCompBase::FreeEntries()
{
    m_entries.clear();
    m_move_list.clear();
    m_move_entries.clear();
    m_current = -1;
}

void TCompBase::DoCompress()
{
    const std::string archive = ArchiveFile();
    m_new_archive = !FileExists(archive);

    if (Switch == TSwitch::swRead) {
        if (!m_new_archive)
            ListArchive();
        return;
    }
    if (Switch == TSwitch::swDelete && m_new_archive) {
        ReportError(archive, "", "0", Code(ArcMsg::NothingToDo));
        return;
    }
    if (!m_new_archive && !CheckWriteable(archive))
        return;

    // The new archive is built beside the old one, so that a rename puts it in place in one step.
    std::string folder = ExtractFilePath(archive);
    if (folder.empty())
        folder = ArcAddBackslash(GetCurrentDir());
    if (OnActivate)
        OnActivate(this);
    RunFiles files;
    files.new_archive = CreateTempArchive(folder, "arx", files.temp_name);
    if (files.new_archive == kNoHandle) {
        RaiseError(folder, ArcMsg::ErrorOpening);
        return;
    }
    m_temp_name = files.temp_name;

    bool process = true;
    if (!m_new_archive) {
        if (!OpenArchiveRead(files.old_archive, archive)) {
            process = false;  // the archive stays as it is
        } else {
            m_archive_size = GetFileSizeOf(files.old_archive);
            (void)CopyFileMode(files.old_archive, files.new_archive);
            const std::uint32_t start = EntriesStart(files.old_archive);
            if (!ExistingArchiveUnreadable()) {
                if (start > 0) {
                    // A self-extractor's stub in front of the archive is kept as it is.
                    if (!SeekFile(files.old_archive, 0, SeekFrom::Begin) ||
                        CopyBytes(files.old_archive, start, files.new_archive) != start)
                        RaiseWriteError();
                }
                (void)SeekFile(files.old_archive, start, SeekFrom::Begin);
                if (Switch == TSwitch::swDelete)
                    m_exclude_spec.clear();
                ScanExistingEntries(files.old_archive, true);
            }
            if (ExistingArchiveUnreadable()) {
                // Never replace a file that is not a readable archive: its contents would be lost.
                ReportError(archive, "", "0", Code(ArcMsg::HeaderNotFound));
                m_run_failed = true;
                process = false;
            }
        }
    }

    if (process) {
        if (Switch == TSwitch::swDelete && m_entries.empty() && m_files_deleted == 1) {
            // The one entry of the archive is deleted: the archive goes with it.
            files.CloseAll();
            if (DeleteFile(archive))
                m_archive_written = true;
            m_files_deleted = 0;
        } else {
            ProcessEntries(files.old_archive, files.new_archive);
        }
    }

    // With AllOrNothing a file that is not in the new archive keeps the old one: nothing is written, not even
    // onto the disks of a spanned set.
    bool incomplete = false;
    if (AllOrNothing && process && Switch != TSwitch::swDelete) {
        CountFilesInArchive();
        incomplete = m_files_in_archive != m_files_gathered;
    }

    if (!m_run_failed && !incomplete) {
        WriteCentralDirectory(files.new_archive, true);
        const bool written_by_format = m_archive_written;  // a spanned set went onto its disks
        // The new archive is on the disk before it takes the old one's name.
        if (!written_by_format && !FlushFile(files.new_archive)) {
            RaiseError(files.temp_name, ArcMsg::ErrorWriting);
            return;
        }
        files.CloseAll();
        // A cancelled update leaves the old archive as it was: what it held is not dropped half-way.
        const bool keep_old = GetCancel() && !m_new_archive;
        if (!m_run_failed && !written_by_format && !keep_old && (process || m_new_archive)) {
            if (!ReplaceArchive(files.temp_name, archive)) {
                RaiseError(archive, ArcMsg::ErrorWriting);
                return;
            }
            if (!FileExists(files.temp_name))
                files.temp_name.clear();  // it is the archive now
            m_archive_written = true;
        }
        if (m_archive_written && !m_run_failed) {
            ReportEntries();
            AfterReplace();
            CountFilesInArchive();
            if (Switch == TSwitch::swMove)
                DeleteMovedSources();
        }
    }
    files.CloseAll();
    m_temp_name.clear();
    if (m_run_failed || !m_archive_written)
        m_files_added = 0;  // nothing reached an archive
    if (OnDeactivate)
        OnDeactivate(this);
    if (OnElapsedTime) {
        m_elapsed_timer.Stop();
        OnElapsedTime(this, m_elapsed_timer.ElapsedTime());
    }
}

void TCompBase::DeleteMovedSources()
{
    const auto count = static_cast<std::int32_t>(m_move_list.size());
    for (std::size_t i = 0; i < m_move_list.size(); ++i) {
        // Only a source whose entry is in the archive now is deleted.
        if (VerifyBeforeDelete) {
            const std::size_t at = m_move_entries[i];
            if (at >= m_entries.size() || m_entries[at].entry->state == EntryState::Skip)
                continue;
        }
        if (DeleteFileOrRecycle(m_move_list[i]) && OnDeleteFile)
            OnDeleteFile(this, m_move_list[i], static_cast<std::int32_t>(i), count);
    }
}

bool TCompBase::DeleteFileOrRecycle(const std::string& name)
{
    if (DeleteOptions == TDeleteOptions::doFinal)
        return DeleteFile(name);
    return platform::win::MoveToTrash(name, true) == platform::win::FileError::None;
}

bool TCompBase::CheckWriteable(const std::string& name)
{
    if (GetCancel() || OverwriteMode != TOverwriteMode::omOverwrite)
        return false;
    const std::int64_t attributes = GetFileAttributes(name);
    constexpr std::uint32_t kBlocking = kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrDirectory | kAttrVolumeId;
    if (attributes >= 0 && (static_cast<std::uint32_t>(attributes) & kBlocking) == 0)
        return true;
    if (!OnNonWriteableArchive) {
        ReportMissingEvent("OnNonWriteableArchive");
        return false;
    }
    bool write_to_file = false;
    OnNonWriteableArchive(this, name, write_to_file);
    if (!write_to_file)
        return false;
    return !(attributes >= 0 && (attributes & kAttrDirectory)) && SetReadOnly(name, false);
}

void TCompBase::ListArchive()
{
    if (!OnRead) {
        ReportMissingEvent("OnRead");
        return;
    }
    ArcHandle handle = kNoHandle;
    if (!OpenArchiveRead(handle, ArchiveFile())) {
        RaiseError(ArchiveFile(), ArcMsg::ErrorOpening);
        return;
    }
    try {
        std::string name;
        bool more = ReadFirstHeader(name, handle, true);
        while (more) {
            EntryFound(name);
            ++m_files_count;
            OnRead(this, static_cast<std::int32_t>(m_cur_pos), static_cast<std::int32_t>(m_files_count));
            more = ReadNextHeader(name, handle, true);
        }
    } catch (...) {
        // A damaged directory ends the listing where it is.
    }
    (void)CloseFile(handle);
}

void TCompBase::ProcessEntries(ArcHandle old_archive, ArcHandle new_archive)
{
    if (Switch != TSwitch::swDelete) {
        struct Gathering
        {
            TCompBase& base;
            explicit Gathering(TCompBase& b) : base(b) { base.m_gathering = true; }
            ~Gathering()
            {
                base.m_gathering = false;
                base.m_name_index.clear();
                base.m_indexed = 0;
                base.m_run_archives_known = false;
            }
        } gathering(*this);
        for (std::size_t i = 0; i < m_file_spec.size(); ++i) {
            if (GetCancel())
                return;
            GatherFileSpec(i);
        }
    }
    m_bytes_left_in_archive = m_total_unpacked;
    if (OnElapsedTime)
        m_elapsed_timer.Start();

    std::int32_t previous_spec = -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_files_count = static_cast<std::uint32_t>(i + 1);
        m_current = static_cast<std::int32_t>(i);
        TCompListItem& item = m_entries[i];
        TCompEntry& e = *item.entry;
        if (GetCancel()) {
            e.state = EntryState::Skip;
            continue;
        }
        m_bytes_left_in_entry = e.packed_size;
        if (Switch != TSwitch::swDelete && item.spec_index > 0 && item.spec_index != previous_spec) {
            previous_spec = item.spec_index;
            m_base_folder = ExtractFilePath(m_file_spec[static_cast<std::size_t>(item.spec_index - 1)]);
        }
        switch (e.state) {
        case EntryState::New:
        case EntryState::Replaced: {
            const std::string source = item.name;
            if (CompressFile(new_archive, i)) {
                ++m_files_added;
                if (Switch == TSwitch::swMove && e.attributes != kAttrDirectory) {
                    m_move_list.push_back(source);
                    m_move_entries.push_back(i);
                }
            } else {
                e.state = EntryState::Skip;
            }
            break;
        }
        case EntryState::Kept:
            item.name = AnsiToOemIf(item.name, TranslateOemChar);
            CopyEntry(old_archive, new_archive, false, i);
            break;
        case EntryState::Renamed:
            item.name = AnsiToOemIf(item.name, TranslateOemChar);
            CopyEntry(old_archive, new_archive, true, i);
            break;
        case EntryState::Skip: break;
        }
    }
    m_current = -1;
    if (OnElapsedTime)
        m_elapsed_timer.Stop();
}

std::int64_t TCompBase::CopyBytes(ArcHandle source, std::int64_t count, ArcHandle target, int crc_width, bool encrypt)
{
    std::vector<std::uint8_t> buffer(kCopyBlock);
    std::int64_t done = 0;
    while (done < count) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(count - done, kCopyBlock));
        const std::size_t got = m_read_block(source, nullptr, want, crc_width, false, buffer.data());
        if (got != want) {
            RaiseWriteError();
            break;
        }
        done += static_cast<std::int64_t>(m_encrypt_write(target, nullptr, 1, got, 0, encrypt, buffer.data()));
        m_bytes_left_in_archive -= static_cast<std::int64_t>(got);
        Progress(done, count, m_total_unpacked);
    }
    return done;
}

bool TCompBase::ReplaceArchive(const std::string& temp_name, const std::string& archive_name)
{
    const bool nothing_new = m_files_added == 0 && Switch != TSwitch::swDelete;
    const bool nothing_deleted = Switch == TSwitch::swDelete && m_files_count == 0;
    if (nothing_new || nothing_deleted) {
        (void)DeleteFile(temp_name);
        return true;
    }
    // One rename replaces the old archive; it is never deleted first, so a failure leaves it as it was.
    return ReplaceFile(temp_name, archive_name);
}

std::uint32_t TCompBase::EntryDate(std::uint32_t date) const
{
    switch (DateAttribute) {
    case TDateAttribute::daSysDate: return NowAsDos();
    case TDateAttribute::daMaxFileDate: return m_max_date;
    default: return date;
    }
}

// Base hooks: a format that does not override them has nothing to offer.

bool TCompBase::ReadFirstHeader(std::string& name, ArcHandle archive, bool central)
{
    m_next_pos = m_cur_pos = m_archive_start > 0 ? m_archive_start - 1 : 0;
    return ReadHeader(archive, name, central);
}

std::uint32_t TCompBase::GetLocalHeaderSize(bool)
{
    return 0;
}

bool TCompBase::ReadNextHeader(std::string& name, ArcHandle archive, bool central)
{
    m_cur_pos = m_next_pos;
    if (m_next_pos == 0)
        return false;
    return ReadHeader(archive, name, central);
}

bool TCompBase::CompressFile(ArcHandle, std::size_t)
{
    return true;
}

bool TCompBase::ReadHeader(ArcHandle, std::string&, bool)
{
    return false;
}

void TCompBase::EntryFound(const std::string&) {}
void TCompBase::CopyEntry(ArcHandle, ArcHandle, bool, std::size_t) {}
void TCompBase::ScanExistingEntries(ArcHandle, bool) {}
void TCompBase::WriteCentralDirectory(ArcHandle, bool) {}
void TCompBase::ReportEntries() {}
void TCompBase::AfterReplace() {}

void TCompBase::SaveComments()
{
    ReportError(ArchiveFile(), "", "0", Code(ArcMsg::InvalidArchiveType));
}

void TCompBase::GetEntryInfo(std::size_t index, std::string& name, std::size_t& length, std::string& data)
{
    name = m_entries[index].name;
    if (TranslateOemChar)
        name = platform::win::OemToAnsi(name);
    length = m_entries[index].entry->comment.size();
    data = length != 0 ? m_entries[index].entry->comment : std::string();
}

void TCompBase::SetFileComment(std::size_t, const std::string&)
{
    ReportError(ArchiveFile(), "", "0", Code(ArcMsg::InvalidArchiveType));
}

void TCompBase::SetArchiveComment(const std::string&)
{
    ReportError(ArchiveFile(), "", "0", Code(ArcMsg::InvalidArchiveType));
}

std::int32_t TCompBase::ReadComments()
{
    ReportError(ArchiveFile(), "", "0", Code(ArcMsg::InvalidArchiveType));
    return 0;
}

std::int32_t TCompBase::GetArchiveComment(std::string&)
{
    ReportError(ArchiveFile(), "", "0", Code(ArcMsg::InvalidArchiveType));
    return 0;
}

std::int32_t TCompBase::EntryQuery(const std::string& name)
{
    ReportError(name, "", "0", Code(ArcMsg::InvalidArchiveType));
    return 0;
}

std::uint32_t TCompBase::EntriesStart(ArcHandle)
{
    return m_archive_start > 0 ? m_archive_start - 1 : 0;
}

// Property rules.

void TCompBase::SetArchiveFile(const std::string& name)
{
    m_archive_file = SlashToBackslash(CheckLoadingName(name));
    m_archive_start = 1;
    CheckArchiveDrive();
    SetCancel(false);
}

void TCompBase::BuildOutputName(const std::string& entry_name)
{
    m_output_name = MakeStoredName(entry_name, m_base_folder, DefaultDir(), StoredDirNames);
}

void TCompBase::SetCompressMethod(TCompressMethod value)
{
    const auto v = static_cast<unsigned>(value);
    if (v <= 15 && (m_allowed_methods & (1u << v)) != 0)
        m_compress_method = value;
}

void TCompBase::SetDeflateType(TDeflateType value)
{
    m_deflate_type = value;
    switch (value) {
    case TDeflateType::dtDeflateS: m_compression_level = 1; break;
    case TDeflateType::dtDeflateF: m_compression_level = 2; break;
    case TDeflateType::dtDeflateN: m_compression_level = 7; break;
    case TDeflateType::dtDeflateX: m_compression_level = 9; break;
    }
}

std::string TCompBase::DefaultDir()
{
    const std::string trimmed = TrimControls(m_default_dir);
    if (trimmed.empty()) {
        m_default_dir = ArcAddBackslash(GetCurrentDir());
        return m_default_dir;
    }
    return trimmed;
}

void TCompBase::SetDefaultDir(const std::string& value)
{
    const std::string v = SlashToBackslash(value);
    if (!v.empty() && IsExistingDir(v))
        m_default_dir = ArcAddBackslash(v);
    else
        m_default_dir = ArcAddBackslash(GetCurrentDir());
}

void TCompBase::SetDefaultExt(const std::string& value)
{
    const std::string old = m_default_ext;
    if (value.empty() || value == ".") {
        m_default_ext = m_format_ext;
    } else {
        std::string v = value[0] == '.' ? value : "." + value;
        v = v.substr(0, 4);
        for (char& c : v)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        m_default_ext = v;
    }
    if (m_archive_file.empty())
        return;
    const std::string ext = ExtractFileExt(m_archive_file);
    if (ext.empty())
        m_archive_file += m_default_ext;
    else if (platform::win::UpperAnsi(ext) == platform::win::UpperAnsi(old))
        m_archive_file = m_archive_file.substr(0, m_archive_file.size() - ext.size()) + m_default_ext;
}

void TCompBase::ApplyDefaultExt()
{
    if (!m_archive_file.empty() && ExtractFileExt(m_archive_file).empty())
        m_archive_file += m_default_ext;
}

// Services for the format.

bool TCompBase::OpenSourceFile(ArcHandle& handle, const std::string& name, std::uint32_t size)
{
    handle = OpenInputFile(this, name);
    if (handle != kNoHandle)
        return true;
    if (m_current >= 0)
        m_entries[static_cast<std::size_t>(m_current)].entry->state = EntryState::Skip;
    m_bytes_left_in_archive -= size;
    if (m_files_count > 0)
        --m_files_count;
    return false;
}

bool TCompBase::BeginEntry(std::string& name, std::int32_t count)
{
    bool extract = true;
    if (OnBegin)
        OnBegin(this, name, count, extract);
    BuildOutputName(name);
    name = m_output_name;
    const bool renamed =
        m_current >= 0 && m_entries[static_cast<std::size_t>(m_current)].entry->state == EntryState::Renamed;
    if (extract && !renamed)
        RenameByEvent(name);
    return extract;
}

void TCompBase::RenameByEvent(std::string& name)
{
    if (!OnRenameFile)
        return;
    const std::string old = name;
    std::string answer = name;
    for (int tries = 0; tries < 1000; ++tries) {
        answer = old;
        OnRenameFile(this, old, answer);
        const std::string file = ExtractFileName(answer);
        if (file.empty() || platform::win::UpperAnsi(answer) == platform::win::UpperAnsi(old))
            return;
        if (FindInList(answer) < 0)
            break;
    }
    if (FindInList(answer) >= 0)
        return;
    if (m_current >= 0)
        m_entries[static_cast<std::size_t>(m_current)].entry->state = EntryState::Renamed;
    name = ExtractFilePath(old) + ExtractFileName(answer);
}

std::int32_t TCompBase::FindInList(const std::string& name) const
{
    const std::string upper = platform::win::UpperAnsi(name);
    if (!m_gathering) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (platform::win::UpperAnsi(m_entries[i].name) == upper)
                return static_cast<std::int32_t>(i);
        }
        return -1;
    }
    if (m_indexed > m_entries.size()) {
        m_name_index.clear();
        m_indexed = 0;
    }
    for (; m_indexed < m_entries.size(); ++m_indexed)
        m_name_index[platform::win::UpperAnsi(m_entries[m_indexed].name)].push_back(m_indexed);
    const auto it = m_name_index.find(upper);
    if (it == m_name_index.end())
        return -1;
    std::int32_t found = -1;
    for (const std::size_t i : it->second) {
        if (i < m_entries.size() && (found < 0 || i < static_cast<std::size_t>(found)) &&
            platform::win::UpperAnsi(m_entries[i].name) == upper)
            found = static_cast<std::int32_t>(i);
    }
    return found;
}

void TCompBase::NoteRenamed(std::size_t index)
{
    if (m_gathering && index < m_indexed)
        m_name_index[platform::win::UpperAnsi(m_entries[index].name)].push_back(index);
}

std::size_t TCompBase::RecordSize() const
{
    switch (m_arc_type) {
    case TArcType::atBh:
    case TArcType::atBhExe:
    case TArcType::atLha:
    case TArcType::atLhaExe:
    case TArcType::atLzh:
    case TArcType::atLzhExe: return 37;
    case TArcType::atCab: return 36;
    case TArcType::atJar:
    case TArcType::atZip:
    case TArcType::atZipExe:
    case TArcType::atZipMV: return 46;
    case TArcType::atRar:
    case TArcType::atRarExe: return 32;
    case TArcType::atTar: return 512;
    default: return 0;
    }
}

void TCompBase::CountFilesInArchive()
{
    m_files_in_archive = 0;
    for (const auto& item : m_entries) {
        if (item.entry->gathered && item.entry->state != EntryState::Skip)
            ++m_files_in_archive;
    }
}

}  // namespace archive
