#include "mailproc/bundles/pack_mail.h"

#include <cstdio>

#include "core/packers/packer_table.h"
#include "core/util/path_helpers.h"
#include "mailproc/bundles/archive_library.h"
#include "mailproc/bundles/external_packer.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailproc {

namespace pw = platform::win;

namespace {

std::vector<std::string> MatchingFiles(const std::string& mask)
{
    std::vector<std::string> paths;
    const std::string folder = core::GetDirPart(mask);
    for (const auto& found : pw::FindFiles(mask))
        if (!found.is_directory)
            paths.push_back(core::MakePath(folder, found.name));
    return paths;
}

// No shell stands between us and the packer to expand a mask: the word that holds the mask becomes the files it
// names, one argument each.
std::vector<std::string> WithMaskExpanded(std::vector<std::string> argv, const std::string& mask,
                                          const std::vector<std::string>& files)
{
    if (mask.find_first_of("*?") == std::string::npos)
        return argv;
    std::vector<std::string> out;
    for (auto& word : argv) {
        if (word == mask)
            out.insert(out.end(), files.begin(), files.end());
        else
            out.push_back(std::move(word));
    }
    return out;
}

// The bundle's bytes on the disk before the packets in it are deleted.
bool SyncFile(const std::string& path)
{
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    return file.Open(path, mode) == pw::FileError::None && file.Sync() == pw::FileError::None;
}

void Report(const PackReport& report, const std::string& line)
{
    if (report)
        report(line);
}

}  // namespace

int PackMail(const std::string& bundle_path, const std::string& file_mask, std::string_view packer_name,
             const PackReport& report)
{
    const bool builtin = BuiltinArchiverOpen();
    const core::PackerRows rows = core::PackerTable();
    const int row = core::FindPackerRow(rows, packer_name);
    const bool zip_name = pw::EqualsNoCaseAnsi(packer_name, "pkzip") || pw::EqualsNoCaseAnsi(packer_name, "zip");
    // Neither a known packer nor the built-in ZIP for this name: nothing can pack it.
    if (row < 0 && !(builtin && zip_name))
        return 0;
    const std::vector<std::string> files = MatchingFiles(file_mask);
    if (files.empty())
        return 1;

    if (builtin && zip_name) {
        const ExportCall call = CallPack(bundle_path, file_mask);
        if (call.found) {
            // Only a bundle that holds every packet lets them go; otherwise they stay for the next scan.
            if (call.result <= 0 || static_cast<std::size_t>(call.result) != files.size() || !SyncFile(bundle_path))
                return 0;
            for (const auto& path : files)
                (void)pw::DeleteFile(path);
            return 1;
        }
        char line[96];
        std::snprintf(line, sizeof line, "System error %d while calling  %s", call.system_error, "Pack");
        Report(report, line);
        if (row < 0)
            return 0;
    }

    const std::vector<std::string> argv = WithMaskExpanded(
        RunExternalPacker(rows[static_cast<std::size_t>(row)].packCommand, file_mask, bundle_path), file_mask, files);
    const PackerRun run = RunPackerProgram(argv, "Packing Mail", core::GetDirPart(bundle_path));
    return run.result == 1 ? 1 : 0;
}

}  // namespace mailproc
