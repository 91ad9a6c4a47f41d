#include "mailproc/tosser/bundle_unpack.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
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

namespace mailproc {

namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;

constexpr int kMaxStagingDepth = 8;

void RemoveTree(const std::string& folder)
{
    std::error_code ec;
    fs::remove_all(fs::path(folder), ec);
}

// A fresh, empty staging folder (what a crash left there is still in its bundle).
bool PrepareStaging(const std::string& staging)
{
    RemoveTree(staging);
    return pw::CreateDirectoryPath(staging) == pw::FileError::None;
}

void SyncPath(const std::string& path)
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

// The plain files the unpacker left in the staging folder, at any depth; links and anything else stay behind.
void CollectFiles(const fs::path& folder, int depth, std::vector<fs::path>& out)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::file_status st = it->symlink_status(ec);
        if (ec)
            break;
        if (fs::is_regular_file(st))
            out.push_back(it->path());
        else if (fs::is_directory(st) && depth < kMaxStagingDepth)
            CollectFiles(it->path(), depth + 1, out);
    }
}

// Moves the staged files into the inbound and makes them durable; false when one could not be moved.
bool PublishStaged(const std::string& staging, const std::string& inbound)
{
    std::vector<fs::path> files;
    CollectFiles(fs::path(staging), 0, files);
    bool ok = true;
    for (const auto& file : files) {
        SyncPath(file.string());
        const std::string target = FreeName(inbound, file.filename().string());
        if (pw::RenameFile(file.string(), target, pw::RenameMode::FailIfExists) != pw::FileError::None)
            ok = false;
    }
    SyncPath(inbound);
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
        if (call.found) {
            if (call.result == 0 && PublishStaged(staging, inbound)) {
                (void)pw::DeleteFile(path);
                return 0;
            }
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
    const PackerRun run = RunPackerProgram(argv, staging);
    if (run.ran && run.exit_code == 0 && PublishStaged(staging, inbound)) {
        (void)pw::DeleteFile(path);
        return 0;
    }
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
            TosserWindowLine(Line("Archive renamed to", bad.empty() ? path : bad));
        }
    }
}

}  // namespace mailproc
