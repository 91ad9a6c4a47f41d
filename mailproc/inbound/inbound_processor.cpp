#include "mailproc/inbound/inbound_processor.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/address/address_text.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/logs/mailer_log.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailproc/bundles/external_packer.h"
#include "mailproc/bundles/unpack_archive.h"
#include "mailproc/tic/tic_processor.h"
#include "mailproc/tosser/inbound_lock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

// Boss line fields of the files taken from the inbound.
constexpr int kBossUtilityFile = 7;       // copied into UtilPath
constexpr int kBossUtilityArchive = 8;    // unpacked into UtilPath
constexpr int kBossFileList = 9;          // stored as "%d_%d_%d.filelist"
constexpr int kBossUtilityArchive2 = 10;  // unpacked into UtilPath
constexpr int kBossNewFiles = 11;         // stored as "%d_%d_%d.newflist"

void Log(const std::string& line)
{
    core::MailerLogLine(line);
}

bool IsArchive(const std::string& path)
{
    const int row = DetectPacker(path);
    return row != kDetectCannotOpen && row != kDetectNoPacker;
}

std::vector<pw::FoundFile> Files(const std::string& pattern)
{
    std::vector<pw::FoundFile> files;
    for (pw::FoundFile& found : pw::FindFiles(pattern))
        if (!found.is_directory)
            files.push_back(std::move(found));
    std::sort(files.begin(), files.end(),
              [](const pw::FoundFile& a, const pw::FoundFile& b) { return pw::CompareNoCaseAnsi(a.name, b.name) < 0; });
    return files;
}

void RunInboundBatch()
{
    const std::string batch = core::MakePath(core::BasePath(), kInboundBatch);
    if (!pw::IsFile(batch))
        return;
    const std::string inbound = pw::RealSystemPath(core::InboundPath());
    if (!inbound.empty() && inbound == pw::RealSystemPath(core::BasePath())) {
        Log("Not executing " + batch + ": the inbound is the base folder");
        return;
    }
    Log("Executing " + batch);
    const PackerRun run = RunPackerProgram({"/bin/sh", batch}, "Inbound Batch", core::BasePath());
    if (run.result != 1 || run.exit_code != 0) {
        char line[96];
        std::snprintf(line, sizeof line, "Error executing inbound-batch: ret=%d error=%u !", run.result, run.exit_code);
        Log(line);
    }
}

void UnpackMultimediaPackets()
{
    const std::string inbound = core::InboundPath();
    for (const pw::FoundFile& found : Files(core::MakePath(inbound, "VMMP*.*"))) {
        const std::string path = core::MakePath(inbound, found.name);
        Log("unpacking MM-Packet " + path);
        if (UnpackArchive(path, core::MultimedPath()) != 1) {
            (void)core::ShowMessage("E_EXTFAD", path);
            continue;
        }
        std::string renamed = found.name;
        const std::size_t at = pw::UpperAnsi(renamed).find("VMMP");
        renamed[at == std::string::npos ? 0 : at] = '$';
        const std::string target = core::MakePath(inbound, renamed);
        if (pw::RenameFile(path, target, pw::RenameMode::ReplaceExisting) == pw::FileError::None)
            Log("MM-Packet renamed to " + target);
    }
}

// The file of UtilPath named by a boss field becomes "%d_%d_%d.<extension>" there.
void StoreBossList(const std::string& name, const std::string& boss_address, const char* extension)
{
    if (name.empty())
        return;
    const std::string source = core::MakePath(core::UtilPath(), name);
    if (!pw::IsFile(source))
        return;
    int zone = 0, net = 0, node = 0;
    (void)core::ParseAddress(boss_address, zone, net, &node);
    char target_name[96];
    std::snprintf(target_name, sizeof target_name, "%d_%d_%d.%s", zone, net, node, extension);
    const std::string target = core::MakePath(core::UtilPath(), target_name);
    if (pw::CopyFile(source, target, false) != pw::FileError::None) {
        (void)core::ShowMessage("E_CANTCREATEDUMMY", target);
        return;
    }
    (void)pw::DeleteFile(source);
}

void TakeBossFiles()
{
    const std::string util = core::UtilPath();
    for (const std::string& boss : core::BossListCopy()) {
        const auto field = [&boss](int n) { return core::BossLineField(boss, n); };
        UnpackMultimediaPackets();
        MoveToUtil(field(kBossUtilityFile), "");
        MoveToUtil(field(kBossUtilityArchive), util);
        StoreBossList(field(kBossFileList), field(core::kBossAddress), "filelist");
        MoveToUtil(field(kBossUtilityArchive2), util);
        MoveToUtil(field(kBossNewFiles), "");
        StoreBossList(field(kBossNewFiles), field(core::kBossAddress), "newflist");
    }
}

void TakeNodelists()
{
    core::CConfigList nodelists;
    (void)nodelists.LoadList("nodelist.cfg", 0);
    const std::string inbound = core::InboundPath();
    for (int i = 0; i < nodelists.GetCount(); ++i) {
        const std::string base = core::GetFileNamePart(nodelists.GetItemField(i, 1));
        if (base.empty())
            continue;
        const std::vector<pw::FoundFile> found = Files(core::MakePath(inbound, base + ".*"));
        if (found.empty())
            continue;
        const std::string path = core::MakePath(inbound, found.front().name);
        const int row = DetectPacker(path);
        if (row == kDetectCannotOpen)
            continue;
        if (row == kDetectNoPacker) {
            const std::string target = core::MakePath(core::NodelistPath(), found.front().name);
            if (pw::RenameFile(path, target, pw::RenameMode::ReplaceExisting) != pw::FileError::None) {
                (void)core::ShowMessage("E_CANTCREATEDUMMY", target);
                continue;
            }
            Log("Found " + found.front().name + ", moving to NODELIST folder");
        } else if (UnpackArchive(path, core::NodelistPath()) == 1) {
            Log("Found nodelist, unpacking to NODELIST folder");
            (void)pw::DeleteFile(path);
        }
    }
}

void DeleteEmptyFiles()
{
    const std::string inbound = core::InboundPath();
    for (const pw::FoundFile& found : Files(core::MakePath(inbound, "*.*")))
        if (found.size == 0)
            (void)pw::DeleteFile(core::MakePath(inbound, found.name));
}

}  // namespace

void MoveToUtil(const std::string& name, const std::string& unpack_directory)
{
    if (name.empty() || pw::HasWildcards(name))
        return;
    // The file as it is named on the disk, which may differ in case from the boss line.
    const std::vector<pw::FoundFile> found = Files(core::MakePath(core::InboundPath(), name));
    if (found.empty())
        return;
    const std::string path = core::MakePath(core::InboundPath(), found.front().name);
    Log("Found " + name + ", moving to UTIL-path");
    if (unpack_directory.empty() || !IsArchive(path)) {
        if (pw::CopyFile(path, core::MakePath(core::UtilPath(), found.front().name), false) != pw::FileError::None)
            return;
    } else if (UnpackArchive(path, unpack_directory) != 1) {
        (void)core::ShowMessage("E_EXTFAD", path);
        return;
    }
    (void)pw::DeleteFile(path);
}

int InboundProcessor()
{
    std::lock_guard lock(InboundLock());
    (void)pw::CreateDirectoryPath(core::UtilPath());
    RunInboundBatch();
    TicManager();
    TakeBossFiles();
    TakeNodelists();
    DeleteEmptyFiles();
    return 1;
}

}  // namespace mailproc
