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
    "$NDL_IDX.IDX", "$NDL_UDX.UDX", "$NL_IDX$.DAT", "addnode.idx", "ADDTMP.$$$",
    "$idxtmp$.dat", "$udxtmp$.dat", "checkin.bat",  "toss.bat",    "autoexec.vks",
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

}  // namespace

bool IsProtectedUnpackName(std::string_view name)
{
    for (const char* protected_name : kProtectedNames)
        if (pw::CompareNoCaseAnsi(name, protected_name) == 0)
            return true;
    return false;
}

int UnpackArchive(const std::string& archive_text, const std::string& target)
{
    // The unpacker gets the archive's name as it is on the disk.
    const std::string archive =
        pw::PathExists(archive_text) ? pw::FromSystemName(pw::SystemPath(archive_text)) : archive_text;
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
    const std::string staging = core::MakePath(target, kUnpackStagingFolder);
    struct StagingGuard
    {
        std::string folder;
        ~StagingGuard() { (void)pw::RemoveFolderTree(folder); }
    } guard{staging};
    (void)pw::RemoveFolderTree(staging);  // what an earlier run left behind
    if (pw::CreateDirectoryPath(staging) != pw::FileError::None)
        return 0;

    const std::vector<std::string> argv = RunExternalPacker(packer.unpackCommand, staging, archive);
    const PackerRun run = RunPackerProgram(argv, core::LangText2("Decrunching File", "Распаковка файла"), staging);
    if (run.result != 1) {
        if (run.EndedWithError())
            (void)core::ShowMessage("E_DEPFAULED", CommandLineText(argv), run.exit_code);
        return 0;
    }
    return Publish(staging, target) ? 1 : 0;
}

}  // namespace mailproc
