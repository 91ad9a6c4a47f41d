#include "mailproc/bundles/unpack_archive.h"

#include <mutex>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "core/packers/packer_table.h"
#include "core/util/path_helpers.h"
#include "mailproc/bundles/external_packer.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/folder_tree.h"
#include "platform/win/path_names.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

// How deep the unpacker's folders are searched for its files.
constexpr int kMaxStagingDepth = 8;

// The compiler's index and temporary files, and the batch files and the start-up script the station runs.
constexpr const char* kProtectedNames[] = {
    "$NDL_IDX.IDX", "$NDL_UDX.UDX", "$NL_IDX$.DAT", "addnode.idx", "ADDTMP.$$$",   "$idxtmp$.dat",
    "$udxtmp$.dat", "$nlxtmp$.dat", "checkin.bat",  "toss.bat",    "autoexec.vks",
};

// One unpack at a time: each uses the staging folder of its target.
std::mutex g_lock;

// Moves the plain files of the staging folder into the target; false when one could not be placed.
bool Publish(const std::string& staging, const std::string& target)
{
    bool ok = true;
    for (const std::string& file : pw::ListPlainFiles(staging, kMaxStagingDepth)) {
        const std::string name = core::GetFileNamePart(file);
        if (IsProtectedUnpackName(name)) {
            core::MailerLogLine("Not taken from the archive: " + core::EscapeLogText(name));
            continue;
        }
        const std::string to = core::MakePath(target, name);
        if (pw::IsDirectory(to) || pw::RenameFile(file, to, pw::RenameMode::ReplaceExisting) != pw::FileError::None) {
            core::MailerLogLine("Cannot place " + core::EscapeLogText(name) + " in " + target);
            ok = false;
        }
    }
    return ok;
}

// The unpacker gets the archive's name as it is on the disk.
std::string DiskName(const std::string& path)
{
    return pw::PathExists(path) ? pw::FromSystemName(pw::SystemPath(path)) : path;
}

// A fresh staging folder inside the target for the scope; empty when it cannot be made.
class Staging
{
public:
    explicit Staging(const std::string& target) : m_folder(core::MakePath(target, kUnpackStagingFolder))
    {
        (void)pw::RemoveFolderTree(m_folder);  // what an earlier run left behind
        if (pw::CreateDirectoryPath(m_folder) != pw::FileError::None)
            m_folder.clear();
    }
    ~Staging()
    {
        if (!m_folder.empty())
            (void)pw::RemoveFolderTree(m_folder);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
};

}  // namespace

bool IsProtectedUnpackName(std::string_view name)
{
    for (const char* protected_name : kProtectedNames)
        if (pw::CompareNoCaseAnsi(name, protected_name) == 0)
            return true;
    return false;
}

ExportCall UnpackArchiveBuiltin(const std::string& archive_text, const std::string& target)
{
    const std::string archive = DiskName(archive_text);
    std::lock_guard lock(g_lock);
    const Staging staging(target);
    if (staging.Folder().empty())
        return {};
    ExportCall call = CallUnPack(archive, staging.Folder(), "*", "O");
    if (call.found && call.result == 0 && !Publish(staging.Folder(), target))
        call.result = -1;
    return call;
}

int UnpackArchive(const std::string& archive_text, const std::string& target, const UnpackShow& show)
{
    const std::string archive = DiskName(archive_text);
    const int row = DetectPacker(archive);
    if (row == kDetectCannotOpen)
        return 0;
    if (row == kDetectNoPacker) {
        (void)core::ShowMessage("E_UNKNOWNPACKER", archive);
        return 0;
    }
    const core::PackerRows rows = core::PackerTable();
    const core::PackerEntry& packer = rows[static_cast<std::size_t>(row)];

    std::lock_guard lock(g_lock);
    const Staging staging_folder(target);
    const std::string& staging = staging_folder.Folder();
    if (staging.empty())
        return 0;

    const std::vector<std::string> argv = RunExternalPacker(packer.unpackCommand, staging, archive);
    if (show.command)
        show.command(CommandLineText(argv));
    const std::string title =
        show.window_title.empty() ? core::LangText2("Decrunching File", "Распаковка файла") : show.window_title;
    const PackerRun run = RunPackerProgram(argv, title, staging);
    if (run.result != 1) {
        if (run.EndedWithError())
            (void)core::ShowMessage("E_DEPFAULED", CommandLineText(argv), run.exit_code);
        return 0;
    }
    return Publish(staging, target) ? 1 : 0;
}

}  // namespace mailproc
