#include "basetool/base_backup.h"

#include <exception>

#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/zip_kit.h"
#include "platform/win/file_system.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace zl = ziplib;

// The masks of the base's files, in the order they go into the archive.
constexpr const char* kMasks[] = {"*.mes", "*.hdr", "*.wwd"};

ArchiveStep StepOfAction(zl::TQbArchiveAction action)
{
    switch (action) {
    case zl::TQbArchiveAction::aaAdd:
    case zl::TQbArchiveAction::aaFreshen:
    case zl::TQbArchiveAction::aaStreamAdd: return ArchiveStep::Add;
    case zl::TQbArchiveAction::aaNone:
    case zl::TQbArchiveAction::aaMove:
    case zl::TQbArchiveAction::aaReplace: return ArchiveStep::Extract;
    case zl::TQbArchiveAction::aaDelete: break;
    }
    return ArchiveStep::Other;
}

// Deletes the file at the end unless it was renamed away.
class TempArchive
{
public:
    explicit TempArchive(std::string name) : m_name(std::move(name)) {}
    ~TempArchive()
    {
        if (pw::PathExists(m_name))
            (void)pw::DeleteFile(m_name);
    }
    TempArchive(const TempArchive&) = delete;
    TempArchive& operator=(const TempArchive&) = delete;
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

std::string CauseOf(const std::exception& e)
{
    return e.what();
}

// Reads the archive back and tests every entry's CRC; the number of entries it holds.
int TestArchive(const std::string& name, const ArchiveProgress& progress)
{
    zl::TQbZipKit kit;
    zl::ConfigureToolZipKit(kit);
    kit.OpenForReading(name);
    zl::TQbArchive* archive = kit.Archive();
    if (archive == nullptr)
        throw zl::EQbNoArchive();
    const int count = archive->Count();
    for (int i = 0; i < count; ++i) {
        const std::string entry = archive->Item(i)->GetFileName();
        if (progress && progress(ArchiveStep::Other, entry, i * 100 / count))
            throw zl::EQbUserAbort();
        archive->TestItemAt(i);
    }
    kit.CloseArchive();
    return count;
}

}  // namespace

std::string BackupArchiveName(std::string_view folder, double today)
{
    return AddBackslash(folder) + ToolText("Архив базы на ") + ShortDateText(today) + ".zip";
}

BackupResult BackupBase(std::string_view folder_text, double today, const ArchiveProgress& progress)
{
    BackupResult result;
    const std::string folder = AddBackslash(folder_text);
    if (folder.empty() || !pw::IsDirectory(folder)) {
        result.outcome = BackupResult::Outcome::NoFolder;
        result.cause = ToolText("Папка базы не найдена: ") + std::string(folder_text);
        return result;
    }
    result.archive = BackupArchiveName(folder, today);
    TempArchive temp(zl::QbGetTempFileName(folder, false));

    std::string failed_entry;
    bool stopped = false;
    int added = 0;
    try {
        zl::TQbZipKit kit;
        zl::ConfigureToolZipKit(kit);
        kit.SetBaseDirectory(folder);
        kit.OnArchiveItemProgress = [&](zl::TObject*, zl::TQbArchiveItem* item, std::uint8_t percent, bool& abort) {
            if (progress && item != nullptr)
                abort = progress(StepOfAction(item->Action), item->GetFileName(), percent);
            stopped = stopped || abort;
        };
        kit.OnProcessItemFailure = [&](zl::TObject*, zl::TQbArchiveItem* item, zl::TQbProcessType, zl::TQbErrorClass,
                                       std::int32_t) {
            if (item != nullptr && failed_entry.empty())
                failed_entry = item->GetFileName();
        };
        kit.SetFileName(temp.Name());
        for (const char* mask : kMasks)
            kit.AddFiles(mask, 0);
        added = kit.Archive() != nullptr ? kit.Archive()->Count() : 0;
        kit.CloseArchive();
        if (TestArchive(temp.Name(), progress) != added)
            throw zl::EQbZipInvalid();
    } catch (const std::exception& e) {
        if (stopped || dynamic_cast<const zl::EQbUserAbort*>(&e) != nullptr)
            result.cause = ToolText("Архивация прервана пользователем");
        else if (!failed_entry.empty())
            result.cause = ToolText("Файл не добавлен в архив: ") + failed_entry + " (" + CauseOf(e) + ")";
        else
            result.cause = CauseOf(e);
        result.outcome = BackupResult::Outcome::Failed;
        return result;
    }
    if (pw::RenameFile(temp.Name(), result.archive, pw::RenameMode::ReplaceExisting) != pw::FileError::None) {
        result.outcome = BackupResult::Outcome::NotRenamed;
        result.cause = ToolText("Ошибка переименования временного архива");
        return result;
    }
    result.outcome = BackupResult::Outcome::Made;
    return result;
}

}  // namespace basetool
