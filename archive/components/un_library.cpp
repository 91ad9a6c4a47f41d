#include "archive/components/un_library.h"

#include <algorithm>
#include <cstring>

#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/core/running_crc.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

// Folders with a trailing "\", compared without regard to case.
std::string FolderKey(std::string folder)
{
    folder = SlashToBackslash(folder);
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// Closes the library's archive on every way out of a run.
class OpenedLibrary
{
public:
    explicit OpenedLibrary(bool& opened, std::function<void()> close) : m_opened(opened), m_close(std::move(close)) {}
    ~OpenedLibrary()
    {
        if (m_opened)
            m_close();
        m_opened = false;
    }
    OpenedLibrary(const OpenedLibrary&) = delete;
    OpenedLibrary& operator=(const OpenedLibrary&) = delete;

private:
    bool& m_opened;
    std::function<void()> m_close;
};

}  // namespace

void TUnLibraryBase::ExtractArchive(ArcHandle& archive, TArcStream* stream)
{
    (void)archive;
    (void)stream;
    const OpenedLibrary guard(m_opened, [this] { LibraryClose(); });
    try {
        if (!LibraryLoaded())
            RaiseError(ArchiveFile(), MissingLibraryMessage());
        Run();
    } catch (const E_RAISE&) {
        // Reported through OnError already: the run ends here.
    }
}

void TUnLibraryBase::Run()
{
    m_operation = IsFileOutput() ? LibraryOperation::Extract : LibraryOperation::Test;
    m_current = LibraryOperation::Skip;
    m_callback_error = nullptr;
    const std::string name = ArchiveFile();
    const std::int32_t open = LibraryOpen(SystemFileName(name));
    m_headers_read = 0;
    if (open != 0) {
        const ArcMsg m = LibraryMessage(open);
        RaiseError(name, m == ArcMsg::None ? ArcMsg::ErrorOpening : m);
    }
    m_opened = true;
    m_prescan_count = 0;
    m_prescan_total = 0;
    m_total_packed = 0;
    m_total_unpacked = 0;
    m_run_left = 0;
    m_empty_dirs.clear();
    m_continued_crc.clear();
    PreScan(name);

    while (!GetCancel()) {
        LibraryEntry entry;
        const std::int32_t r = LibraryReadHeader(entry);
        RethrowCallbackError();
        if (r != 0) {
            // The plain end of the archive ends the loop; anything else is a failure of the run.
            if (!LibraryEnded(r)) {
                const ArcMsg m = LibraryMessage(r);
                ReportError(m_current_volume_name, m == ArcMsg::None ? ArcMsg::BadFileHeader : m);
            }
            break;
        }
        ++m_headers_read;
        m_entry_name = EntryNameOf(entry);
        const bool selected = !entry.unix_folder && !entry.name_too_long && MatchesFileSpec(m_entry_name);
        if (entry.encrypted && selected && !entry.folder) {
            if (!PasswordLoop(entry)) {
                m_file_spec.clear();
                ReportError(m_entry_name, ArcMsg::InvalidPassword);
                break;
            }
        } else {
            (void)HandleEntry(entry, false);
        }
        if (StopsWhenAllDone() && m_files_extracted >= m_prescan_count)
            break;
    }
    LibraryClose();
    m_opened = false;
}

void TUnLibraryBase::PreScan(const std::string& volume)
{
    const ArcHandle h = OpenInputFile(nullptr, volume);
    if (h == kNoHandle)
        RaiseError(volume, ArcMsg::ErrorOpening);
    const std::int64_t start = volume == ArchiveFile() && ArchiveStart() > 0 ? ArchiveStart() - 1 : 0;
    const std::int64_t before = m_prescan_total;
    try {
        PreScanVolume(h, start);
    } catch (...) {
        (void)CloseFile(h);
        throw;
    }
    (void)CloseFile(h);
    m_bytes_left_in_archive += m_prescan_total - before;
    if (IsFileOutput() && CreateStoredDirs) {
        // The folders no file entry lies in are made as folders of their own.
        const std::string saved = m_output_name;
        for (const std::string& dir : m_empty_dirs) {
            BuildOutputName(dir);
            if (!m_output_name.empty())
                (void)ForceDirsInside(ExtractDir(), m_output_name);
        }
        m_output_name = saved;
        m_empty_dirs.clear();
    }
}

void TUnLibraryBase::PreScanEntry(const std::string& name, bool folder, bool from_previous, std::uint32_t packed,
                                  std::uint32_t unpacked, std::uint32_t dos_time, std::uint32_t crc)
{
    if (folder) {
        m_empty_dirs.push_back(FolderKey(name));
        return;
    }
    if (IsFileOutput() && CreateStoredDirs) {
        const std::string in = FolderKey(ExtractFilePath(SlashToBackslash(name)));
        std::erase_if(m_empty_dirs, [&](const std::string& d) {
            return d.size() <= in.size() && platform::win::EqualsNoCaseAnsi(in.substr(0, d.size()), d);
        });
    }
    if (from_previous) {
        m_continued_crc[name] = crc;
        return;
    }
    if (!MatchesFileSpec(name))
        return;
    ++m_prescan_count;
    ++m_selected_files;
    m_prescan_total += unpacked;
    m_total_packed += packed;
    m_total_unpacked += unpacked;
    m_max_date = std::max(m_max_date, dos_time);
}

std::string TUnLibraryBase::EntryNameOf(const LibraryEntry& entry) const
{
    if (entry.name_utf8)
        return SlashToBackslash(platform::win::FromUtf8(entry.name, platform::win::CurrentCodePages().ansi));
    return OemToAnsiIf(entry.name, TranslateOemChar);
}

std::int32_t TUnLibraryBase::HandleEntry(const LibraryEntry& entry, bool password_attempt)
{
    m_entry_name = EntryNameOf(entry);
    m_current = LibraryOperation::Skip;
    // A skip that fails shows at the next header.
    auto skip = [&] {
        (void)LibraryProcess(LibraryOperation::Skip, {});
        RethrowCallbackError();
        return 0;
    };
    if (entry.name_too_long) {
        ReportError(m_current_volume_name, ArcMsg::InvalidFileName);
        return skip();
    }
    if (entry.unix_folder || !MatchesFileSpec(m_entry_name))
        return skip();
    BuildOutputName(m_entry_name);
    if (m_output_name.empty())  // a name that leaves the target: reported as it was built
        return skip();
    RunningCrc32() = 0xFFFFFFFFu;
    m_entry_truncated = false;
    if (!PrepareOutputFile(entry.folder))
        return skip();
    // The target folder is the caller's (made when missing); the entry's folders below it are made one at a
    // time and none through a link, as for every other format's output.
    const std::string& target = ExtractDir();
    if (IsFileOutput() && (target.empty() || (!IsDirectory(target) && !ForceDirs(target)) ||
                           !ForceDirsInside(target, ExtractFilePath(m_output_name)))) {
        if (!entry.folder)
            --m_files_extracted;
        ReportError(m_output_name, ArcMsg::UnableToCreateDir);
        return skip();
    }
    if (entry.folder)
        return skip();
    if (m_operation == LibraryOperation::Extract && FileExists(m_output_name) && SetReadOnly(m_output_name, false) &&
        DeletesExistingOutput())
        (void)DeleteFile(m_output_name);
    m_entry_size = entry.unpacked_size;
    m_entry_left = m_entry_size;
    m_current = m_operation;
    const std::int32_t r =
        LibraryProcess(m_operation, m_operation == LibraryOperation::Extract ? SystemFileName(m_output_name) : "");
    m_current = LibraryOperation::Skip;
    RethrowCallbackError();
    if (r != 0) {
        // Not extracted: the library's reason is the entry's failure (an attempt of the password loop is
        // judged by the loop).
        --m_files_extracted;
        if (!password_attempt) {
            const ArcMsg m = LibraryMessage(r);
            ReportError(IsFileOutput() ? m_output_name : m_entry_name, m == ArcMsg::None ? ArcMsg::ErrorReading : m);
        }
        return r;
    }
    const auto continued = m_continued_crc.find(m_entry_name);
    if (!CheckCrc(32, continued != m_continued_crc.end() ? continued->second : entry.crc))
        --m_files_extracted;
    return 0;
}

bool TUnLibraryBase::PasswordLoop(const LibraryEntry& entry)
{
    if (!OnGetPassword || PasswordAttempts <= 0)
        return false;
    for (std::int32_t attempt = 0; attempt < PasswordAttempts; ++attempt) {
        if (Password.empty()) {
            bool again = true;
            std::string password;
            OnGetPassword(this, m_entry_name, password, again);
            if (!again || password.empty())
                return false;
            Password = password;
        }
        LibrarySetPassword(Password);
        const std::int32_t r = HandleEntry(entry, true);
        if (r == 0)
            return true;
        Password.clear();
        if (EndsPasswordAttempts(r) || (ReopensAfterFailedAttempt() && !Reposition()))
            return false;
        if (m_files_extracted >= m_prescan_count)
            return false;
    }
    return false;
}

bool TUnLibraryBase::Reposition()
{
    const std::int64_t wanted = m_headers_read;
    LibraryClose();
    m_opened = false;
    m_headers_read = 0;
    if (LibraryOpen(SystemFileName(ArchiveFile())) != 0)
        return false;
    m_opened = true;
    LibraryEntry entry;
    while (m_headers_read < wanted) {
        if (m_headers_read > 0 && LibraryProcess(LibraryOperation::Skip, {}) != 0)
            return false;
        if (LibraryReadHeader(entry) != 0)
            return false;
        ++m_headers_read;
    }
    RethrowCallbackError();
    return true;
}

std::int32_t TUnLibraryBase::OnData(const std::uint8_t* data, std::int32_t size)
{
    try {
        if (size < 0)
            return 0;
        if (m_run_left <= 0) {
            Progress(0, m_entry_size, m_total_unpacked);
            m_run_left = m_prescan_total;
        }
        if (m_current == LibraryOperation::Skip) {
            m_run_left -= size;
            Progress(m_entry_size, m_entry_size, m_total_unpacked);
            return 1;
        }
        if (m_output_kind != 7)
            UpdateCrc(32, data, static_cast<std::size_t>(size));
        if (GetCancel())
            return 0;
        m_entry_left -= size;
        m_bytes_left_in_archive -= size;
        m_run_left -= size;
        Progress(m_entry_size - m_entry_left, m_entry_size, m_total_unpacked);
        if (IsFileOutput())
            return 1;  // the library writes the file
        (void)WriteBlock(kNoHandle, nullptr, 0, static_cast<std::size_t>(size), 32, data);
        return 1;
    } catch (...) {
        m_callback_error = std::current_exception();
        return 0;
    }
}

std::int32_t TUnLibraryBase::OnVolume(char* name_buffer, std::int32_t buffer_size, bool volume_changed)
{
    try {
        if (!OnNextVolume || name_buffer == nullptr || buffer_size <= 0)
            return 0;
        std::string name =
            SlashToBackslash(std::string(name_buffer, strnlen(name_buffer, static_cast<std::size_t>(buffer_size))));
        if (!GetNextVolume(name, VolumeNumber()))
            return 0;
        // Copied back within the library's own buffer; a name that does not fit is a refusal.
        const std::string system_name = SystemFileName(name);
        if (system_name.size() >= static_cast<std::size_t>(buffer_size))
            return 0;
        std::memcpy(name_buffer, system_name.c_str(), system_name.size() + 1);
        m_current_volume_name = name;
        if (volume_changed)
            PreScan(name);
        return 1;
    } catch (...) {
        m_callback_error = std::current_exception();
        return 0;
    }
}

void TUnLibraryBase::RethrowCallbackError()
{
    if (m_callback_error) {
        const std::exception_ptr e = m_callback_error;
        m_callback_error = nullptr;
        std::rethrow_exception(e);
    }
}

}  // namespace archive
