#include "archive/compress/pack_call.h"

#include <cstdio>
#include <mutex>

#include "archive/compress/stored_names.h"
#include "archive/core/arc_error.h"
#include "archive/core/path_names.h"
#include "archive/export/export_codes.h"
#include "archive/export/guarded.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

// FileList separates its file specifications by this character.
constexpr char kListSeparator = '\x01';

}  // namespace

PackCall& PackCall::Instance()
{
    static PackCall call;
    return call;
}

PackCall::PackCall() = default;

bool PackCall::ReadListFile(const std::string& path)
{
    const ArcHandle h = OpenInputFile(nullptr, path);
    if (h == kNoHandle)
        return false;
    std::string text;
    char buffer[4096];
    for (;;) {
        const std::size_t got = ReadFile(h, buffer, sizeof buffer);
        if (got == 0)
            break;
        text.append(buffer, got);
    }
    (void)CloseFile(h);
    // Every line as read; an empty file still gives one empty line.
    std::size_t start = 0;
    do {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_zip.FileSpecList().push_back(line);
        start = end == std::string::npos ? text.size() + 1 : end + 1;
    } while (start < text.size());
    return true;
}

void PackCall::AddFileList(const std::string& text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find(kListSeparator, start);
        const std::string piece =
            TrimControls(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!piece.empty())
            m_zip.FileSpecList().push_back(piece);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

void PackCall::HookEvents()
{
    m_zip.OnError = [this](TZipCommon*, const std::string&, const std::string&, const std::string&, std::int32_t code) {
        if (m_last_result == 0)
            m_last_result = ExportCode(code);
    };
    m_zip.OnBegin = [](TZipCommon*, const std::string&, std::int32_t, bool&) {};
    m_zip.OnEnd = [this](TZipCommon*, const std::string&, bool pass) {
        if (!pass && m_last_result == 0)
            m_last_result = 13;
    };
    m_zip.OnRead = [](TZipCommon*, std::int32_t, std::int32_t) {};
    m_zip.OnActivate = nullptr;
    m_zip.OnDeactivate = nullptr;
    m_zip.OnElapsedTime = nullptr;
    m_zip.OnNextVolume = nullptr;
    m_zip.OnProgress = nullptr;
    // A packet whose name the bundle holds already with other contents: the packet in the bundle moves to
    // a free numbered name, so that both go out.
    m_zip.OnReplaceFile = [](TZipCommon*, const std::string&, const std::string&, TDateTime, TDateTime, std::uint32_t,
                             std::uint32_t, std::uint32_t, std::uint32_t, bool& replace) { replace = false; };
    m_zip.OnRenameDupFile = [counter = 0](TZipCommon*, const std::string& old_name, std::string& new_name) mutable {
        const std::string file = ExtractFileName(old_name);
        const std::string ext = ExtractFileExt(file);
        const std::string stem = file.substr(0, file.size() - ext.size());
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", counter++ % 1000);
        new_name = ExtractFilePath(old_name) + stem + digits + ext;
    };
}

std::int32_t PackCall::Pack(const char* archive_name, const char* password, const char* reserved, const char* list_file,
                            const char* file_list)
{
    (void)reserved;  // the archive is always a ZIP
    m_last_result = 0;
    m_cur_archive = archive_name ? SlashToBackslash(archive_name) : std::string();
    if (m_cur_archive.empty())
        return 0;
    m_cur_dest_dir = ExtractFilePath(m_cur_archive);

    m_zip.SetArchiveFile(m_cur_archive);
    m_zip.Password = password ? password : "";
    m_zip.StoredDirNames = TStoredDirNames::sdNone;
    m_zip.Switch = TSwitch::swAdd;
    // The caller deletes every file the bundle is said to hold, so an entry of the same name, size and time
    // stands for a file only when its contents match too.
    m_zip.CompareCrcOfUnchanged = true;
    // A failed call leaves the bundle as it was: the caller keeps its files and packs them again later.
    m_zip.AllOrNothing = true;
    m_zip.FileSpecList().clear();
    if (list_file != nullptr && !ReadListFile(list_file))
        return 0;
    if (file_list != nullptr)
        AddFileList(file_list);
    HookEvents();
    m_zip.SetZipCmntBufSize(0);

    // A bare archive name lies in the current folder, which exists.
    if (!m_cur_dest_dir.empty() && !IsExistingDir(m_cur_dest_dir) && !ForceDirs(m_cur_dest_dir))
        return 0;

    (void)m_zip.Compress();
    const std::int32_t in_archive = m_zip.FilesInArchive();
    if (m_zip.FilesGathered() == 0 || !m_zip.ArchiveWritten() || in_archive != m_zip.FilesGathered())
        return 0;
    return in_archive;
}

std::int32_t PackExport(const char* archive_name, const char* password, const char* reserved, const char* list_file,
                        const char* file_list) noexcept
{
    try {
        std::lock_guard<std::mutex> lock(ExportCallLock());
        try {
            return PackCall::Instance().Pack(archive_name, password, reserved, list_file, file_list);
        } catch (const E_RAISE&) {
            return 0;
        } catch (const std::bad_alloc&) {
            return 0;
        } catch (...) {
            LogInternalFault();
            return 0;
        }
    } catch (...) {
        return 0;
    }
}

}  // namespace archive
