#include "mailproc/tosser/bundle_unpack.h"

#include <cstdio>
#include <vector>

#include "core/packers/packer_table.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "mailproc/bundles/archive_library.h"
#include "mailproc/bundles/bundle_name.h"
#include "mailproc/bundles/external_packer.h"
#include "mailproc/tosser/toss_packet.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/folder_tree.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr int kMaxStagingDepth = 8;

void RemoveTree(const std::string& folder)
{
    (void)pw::RemoveFolderTree(folder);
}

// A fresh, empty staging folder (what a crash left there is still in its bundle).
bool PrepareStaging(const std::string& staging)
{
    RemoveTree(staging);
    return pw::CreateDirectoryPath(staging) == pw::FileError::None;
}

void SyncFile(const std::string& path)
{
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    if (file.Open(path, mode) == pw::FileError::None)
        (void)file.Sync();
}

// A name in the inbound that is not taken: the name itself, else with "_1", "_2", ... before its extension.
std::string FreeName(const std::string& inbound, const std::string& name)
{
    std::string candidate = core::MakePath(inbound, name);
    const std::size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    for (int i = 1; pw::PathExists(candidate) && i < 100000; ++i)
        candidate = core::MakePath(inbound, stem + "_" + std::to_string(i) + ext);
    return candidate;
}

// Moves the plain files the unpacker left in the staging folder, at any depth, into the inbound and makes them
// durable; links and anything else stay behind. false when one could not be moved.
bool PublishStaged(const std::string& staging, const std::string& inbound)
{
    bool ok = true;
    for (const std::string& file : pw::ListPlainFiles(staging, kMaxStagingDepth)) {
        SyncFile(file);
        const std::string target = FreeName(inbound, core::GetFileNamePart(file));
        if (pw::RenameFile(file, target, pw::RenameMode::FailIfExists) != pw::FileError::None)
            ok = false;
    }
    (void)pw::SyncFolder(inbound);
    return ok;
}

std::string Line(const char* a, const std::string& b)
{
    return std::string(a) + " " + b;
}

}  // namespace

int UnpackBundle(const std::string& path)
{
    const std::string inbound = core::InboundPath();
    const std::string staging = core::MakePath(inbound, kStagingFolder);
    const std::string name = core::GetFileNamePart(path);
    struct StagingGuard
    {
        std::string folder;
        ~StagingGuard() { RemoveTree(folder); }
    } guard{staging};

    if (BuiltinArchiverOpen()) {
        TosserLogLine("Unpacking " + path + " with Trelbox");
        TosserWindowLine(Line("Unpacking ", name) + " (Trelbox)");
        if (!PrepareStaging(staging))
            return 1;
        const ExportCall call = CallUnPack(path, staging, "*", "O");
        if (call.found && call.result == 0) {
            // Unpacked: some packets may be in the inbound already, so no other unpacker may bring them again.
            // A bundle whose packets could not all be moved stays (set aside) with every packet in it.
            if (!PublishStaged(staging, inbound))
                return 1;
            (void)pw::DeleteFile(path);
            return 0;
        }
        if (call.found) {
            (void)TosserMessage("E_DEPFAULED", "Trelbox Call", call.result);
        } else {
            char line[96];
            std::snprintf(line, sizeof line, "System error %d while calling  %s", call.system_error, "UnPack");
            TosserWindowLine(line);
        }
    }

    const int row = DetectPacker(path);
    if (row == kDetectCannotOpen || row == kDetectNoPacker)
        return 1;
    const core::PackerRows rows = core::PackerTable();
    const core::PackerEntry& packer = rows[static_cast<std::size_t>(row)];
    if (!PrepareStaging(staging))
        return 1;
    const std::vector<std::string> argv = RunExternalPacker(packer.unpackCommand, staging, path);
    const std::string command = CommandLineText(argv);
    TosserLogLine(Line("Execute", command));
    TosserWindowLine(Line("Unpacking ", name) + " (" + packer.name + ")");
    const PackerRun run = RunPackerProgram(argv, "Unpacking Mail", staging);
    if (run.result == 1 && PublishStaged(staging, inbound)) {
        (void)pw::DeleteFile(path);
        return 0;
    }
    if (run.EndedWithError())
        (void)TosserMessage("E_DEPFAULED", command, run.exit_code);
    return 1;
}

void UnpackMailArchives()
{
    const std::string inbound = core::InboundPath();
    const bool hidden_too = core::ProfileGetInt(core::ProfileSection::Tosser, "TossHidden", 0) != 0;
    const char* const* patterns = BundleWeekdayPatterns();
    for (int p = 0; p < 7; ++p) {
        for (const auto& found : pw::FindFiles(core::MakePath(inbound, patterns[p]))) {
            if (found.is_directory)
                continue;
            if (!hidden_too && !found.name.empty() && found.name[0] == '.')
                continue;  // a hidden file: a name beginning with '.'
            const std::string path = core::MakePath(inbound, found.name);
            if (UnpackBundle(path) == 0)
                continue;
            TosserWindowLine(Line("Error unpacking", found.name));
            const std::string bad = SetAside(path);
            if (bad.empty())
                TosserWindowLine("Cannot rename '" + path + "'");
            else
                TosserWindowLine(Line("Archive renamed to", bad));
        }
    }
}

}  // namespace mailproc
