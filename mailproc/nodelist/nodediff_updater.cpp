#include "mailproc/nodelist/nodediff_updater.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailproc/bundles/archive_library.h"
#include "mailproc/bundles/external_packer.h"
#include "mailproc/bundles/unpack_archive.h"
#include "mailproc/inbound/nodediff_pending.h"
#include "mailproc/nodelist/nodediff_apply.h"
#include "mailproc/nodelist/nodelist_files.h"
#include "mailproc/nodelist/nodelist_log.h"
#include "platform/ui/box_style.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr const char* kPlainBoxCaption = "Vesk";
constexpr int kFirstDiffStep = 6;
constexpr int kLastDiffStep = 8;
constexpr int kDaysInYear = 365;

// The system's number of a failure, as the log tells it.
int SystemErrorNumber(pw::FileError error)
{
    switch (error) {
    case pw::FileError::None: return 0;
    case pw::FileError::NotFound: return ENOENT;
    case pw::FileError::PathNotFound: return ENOTDIR;
    case pw::FileError::SharingViolation: return EBUSY;
    case pw::FileError::AccessDenied: return EACCES;
    case pw::FileError::AlreadyExists: return EEXIST;
    case pw::FileError::IsDirectory: return EISDIR;
    case pw::FileError::NotDirectory: return ENOTDIR;
    case pw::FileError::DirectoryNotEmpty: return ENOTEMPTY;
    case pw::FileError::DiskFull: return ENOSPC;
    case pw::FileError::Other: return EIO;
    }
    return EIO;
}

void Sleep(const UpdaterOptions& options, int milliseconds)
{
    if (options.sleep)
        options.sleep(milliseconds);
    else
        pw::SleepMs(static_cast<std::uint32_t>(milliseconds));
}

core::CConfigList LoadNodelistConfig()
{
    core::CConfigList config;
    (void)config.LoadList("nodelist.cfg", 0);
    return config;
}

std::string OldestNodediff(const core::CConfigList& config, int line)
{
    const std::string name = config.GetItemField(line, 2);
    if (name.empty())
        return {};
    std::vector<pw::FoundFile> found = pw::FindFiles(core::MakePath(core::InboundPath(), name + ".*"));
    std::sort(found.begin(), found.end(),
              [](const pw::FoundFile& a, const pw::FoundFile& b) { return pw::CompareNoCaseAnsi(a.name, b.name) < 0; });
    const pw::FoundFile* oldest = nullptr;
    for (const pw::FoundFile& f : found)
        if (!f.is_directory && (!oldest || f.modified < oldest->modified))
            oldest = &f;
    return oldest ? oldest->name : std::string();
}

// Deletes a file of the inbound that has been taken; one that stays locked is set aside after the last try, so
// that it is not taken again. false when it stays where it is.
bool RemoveTaken(const std::string& path, const UpdaterOptions& options)
{
    for (int attempt = 1; attempt <= kDeleteTries; ++attempt) {
        const pw::FileError error = pw::DeleteFile(path);
        if (error == pw::FileError::None || error == pw::FileError::NotFound)
            return true;
        NodelistLog("Cannot delete %s", "Невозможно удалить %s", path);
        NodelistLog("File may be locked by other task...", "Файл возможно заблокирован другой программой...");
        if (attempt < kDeleteTries)
            Sleep(options, kDeleteRetryMs);
    }
    const std::string bad = SetAsideFile(path);
    if (bad.empty())
        return false;
    NodelistLog("Renamed %s to %s", "%s переименован в %s", core::GetFileNamePart(path), core::GetFileNamePart(bad));
    return true;
}

enum class Taken { Yes, Stop };

// A plain nodediff, copied into the nodelist folder when the user agrees (yes after the countdown).
Taken CopyPlainNodediff(const std::string& path, const std::string& name, const UpdaterOptions& options)
{
    NodelistLog("No packer defined for %s", "Не определен архиватор для %s", name);
    const int answer = core::AskTimedQuestion("TI_CPYDIFF", 1, kCopyQuestionSeconds, core::LangText3("Ja", "Yes", "Да"),
                                              core::LangText3("Nein", "No", "Нет"));
    if (answer != 1)
        return Taken::Stop;
    const std::string folder = core::NodelistPath();
    NodelistLog("Moving file to %s", "Перенос файл различийа в %s", folder);
    const pw::FileError error = pw::CopyFile(path, core::MakePath(folder, name), false);
    if (error != pw::FileError::None) {
        NodelistLog("Error moving: %d", "Ошибка переноса: %d", SystemErrorNumber(error));
        return Taken::Stop;
    }
    return RemoveTaken(path, options) ? Taken::Yes : Taken::Stop;
}

// One nodediff of the inbound into the nodelist folder: through the archive library, the packer table's
// unpacker, or as it is.
Taken TakeNodediff(const std::string& name, const UpdaterOptions& options)
{
    const std::string path = core::MakePath(core::InboundPath(), name);
    NodelistLog("Processing Nodediff %s", "Обрабатывается файл различий %s", name);
    if (BuiltinArchiverOpen()) {
        const ExportCall call = UnpackArchiveBuiltin(path, core::NodelistPath());
        if (call.found && call.result == 0)
            return RemoveTaken(path, options) ? Taken::Yes : Taken::Stop;
        if (!call.found) {
            char text[96];
            std::snprintf(text, sizeof text, "System error %d while calling  %s", call.system_error, "UnPack");
            (void)core::ShowTextMessage(text, kPlainBoxCaption, platform::ui::kMbOk);
        }
    }
    const int row = DetectPacker(path);
    if (row == kDetectCannotOpen) {
        NodelistLog("Cannot open %s", "Невозможно открыть %s", name);
        return Taken::Stop;
    }
    if (row == kDetectNoPacker)
        return CopyPlainNodediff(path, name, options);
    return UnpackNodediff(path, options) ? Taken::Yes : Taken::Stop;
}

// The diff that follows the edition: the first of the days 6, 7 and 8 after it (past day 365 the year starts
// again) that lies in the nodelist folder and has not been tried in this run.
std::string NextDiff(const std::string& diff_name, int day, const std::set<std::string>& tried)
{
    for (int step = kFirstDiffStep; step <= kLastDiffStep; ++step) {
        int next = day + step;
        if (next > kDaysInYear)
            next -= kDaysInYear;
        char name[16];
        std::snprintf(name, sizeof name, ".%03d", next);
        const std::string path = core::MakePath(core::NodelistPath(), diff_name + name);
        if (pw::IsFile(path) && !tried.contains(pw::UpperAnsi(path)))
            return path;
    }
    return {};
}

// One pass over the lists; true when it merged one (the pass starts again then).
bool MergeOne(const core::CConfigList& config, std::set<std::string>& tried)
{
    for (int i = 0; i < config.GetCount(); ++i) {
        const std::string old = FindNewestListFile(core::NodelistPath(), config.GetItemField(i, 1));
        if (old.empty())
            continue;
        const std::string diff = NextDiff(config.GetItemField(i, 2), GetExtensionNumber(old), tried);
        if (diff.empty()) {
            NodelistLog("No valid Nodediff found for %s", "Не найден файл различий для листа %s",
                        core::GetFileNamePart(old));
            continue;
        }
        NodelistLog("Merging %s and %s", "Объединение %s и %s", core::GetFileNamePart(old),
                    core::GetFileNamePart(diff));
        // A diff is merged once a run: one that failed leaves its list as it is.
        tried.insert(pw::UpperAnsi(diff));
        if (ApplyNodediff(old, diff))
            return true;
    }
    return false;
}

}  // namespace

int FindOldestNodediff(std::string& name_out, int line)
{
    name_out = OldestNodediff(LoadNodelistConfig(), line);
    return name_out.empty() ? 0 : 1;
}

std::string FindNewestListFile(const std::string& directory, const std::string& list_name)
{
    std::string path;
    if (!FindNewestNodelist(core::MakePath(directory, list_name), path))
        return {};
    return path;
}

int UnpackNodediff(const std::string& archive, const UpdaterOptions& options)
{
    if (DetectPacker(archive) == kDetectCannotOpen)
        return 0;
    UnpackShow show;
    show.window_title = core::LangText2("Decrunching Nodediff", "Распаковка листа изменений");
    show.command = [](const std::string& command) { NodelistLog("Execute: %s", "Выполнение: %s", command); };
    if (!UnpackArchive(archive, core::NodelistPath(), show))
        return 0;
    return RemoveTaken(archive, options) ? 1 : 0;
}

int NodediffUpdater(const UpdaterOptions& options)
{
    if (!AnyNodediffPending())
        return 1;
    const core::CConfigList config = LoadNodelistConfig();
    for (int j = 0; j < config.GetCount(); ++j) {
        for (std::string name = OldestNodediff(config, j); !name.empty(); name = OldestNodediff(config, j))
            if (TakeNodediff(name, options) == Taken::Stop)
                return 0;
    }
    std::set<std::string> tried;
    while (MergeOne(config, tried)) {
    }
    return 1;
}

}  // namespace mailproc
