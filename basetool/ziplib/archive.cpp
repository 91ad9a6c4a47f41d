#include "basetool/ziplib/archive.h"

#include <cstdio>
#include <vector>

#include "basetool/ziplib/dos_time.h"
#include "basetool/ziplib/message_tables.h"
#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/qb_match.h"
#include "basetool/ziplib/qb_paths.h"
#include "basetool/ziplib/qb_utils.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool::ziplib {

namespace pw = platform::win;

namespace {

bool IsRooted(const std::string& name)
{
    return !name.empty() && (name.front() == '/' || name.front() == '\\' || (name.size() > 1 && name[1] == ':'));
}

bool SameFile(const std::string& a, const std::string& b)
{
    const std::string ra = pw::RealSystemPath(a);
    return !ra.empty() && ra == pw::RealSystemPath(b);
}

}  // namespace

TQbArchive::TQbArchive(const std::string& file_name, std::uint16_t mode) : ArchiveName(file_name), m_mode(mode)
{
    m_stream = std::make_unique<TFileStream>(file_name, mode);
    SetBaseDirectory(pw::ProgramDirectory());
    OnInflateProgress = [this](TObject*, std::uint8_t progress, bool& abort) { DoInflateProgress(progress, abort); };
    m_status = TQbArchiveStatus::asIdle;
}

TQbArchive::~TQbArchive()
{
    while (m_items.Count() > 0)
        m_items.DeleteAt(m_items.Count() - 1);
    m_items.Clear();
    if (!m_owns_stream)
        (void)m_stream.release();
}

void TQbArchive::ReopenStream()
{
    const std::uint16_t mode =
        m_mode == fmCreate ? static_cast<std::uint16_t>(fmOpenReadWrite | fmShareDenyWrite) : m_mode;
    m_stream.reset();
    try {
        m_stream = std::make_unique<TFileStream>(ArchiveName, mode);
    } catch (...) {
        m_status = TQbArchiveStatus::asInvalid;
        throw;
    }
    m_mode = mode;
}

TStream& TQbArchive::Stream()
{
    if (!m_stream)
        throw EQbNoArchive();
    return *m_stream;
}

void TQbArchive::CheckValid() const
{
    if (m_status == TQbArchiveStatus::asInvalid)
        throw EQbNoArchive();
}

void TQbArchive::Lock()
{
    m_lock.Locked(true);
    m_status = TQbArchiveStatus::asBusy;
}

void TQbArchive::Unlock()
{
    if (m_status == TQbArchiveStatus::asBusy)
        m_status = TQbArchiveStatus::asIdle;
    m_lock.Locked(false);
}

void TQbArchive::SaveIfNeeded(const TQbArchiveItem* item)
{
    if (item->Action != TQbArchiveAction::aaNone)
        Save();
}

std::int32_t TQbArchive::IndexOfItem(const TQbArchiveItem* item) const
{
    for (std::int32_t i = 0; i < m_items.Count(); ++i) {
        if (m_items.Get(i) == item)
            return i;
    }
    return -1;
}

TQbArchiveItem* TQbArchive::EntryForOperation(std::int32_t index)
{
    CheckValid();
    TQbArchiveItem* item = m_items.Get(index);
    SaveIfNeeded(item);
    return IndexOfItem(item) < 0 ? nullptr : item;
}

void TQbArchive::MarkIfConfirmed(TQbArchiveItem* item, TQbProcessType type, TQbArchiveAction action,
                                 const std::function<void()>& change)
{
    bool confirm = true;
    DoConfirmProcessItem(item, type, confirm);
    if (!confirm)
        return;
    if (change)
        change();
    item->Action = action;
    IsDirty = true;
    if (AutoSave)
        Save();
}

void TQbArchive::ReportFailure(TQbArchiveItem* item, TQbProcessType type, const std::exception& error)
{
    const ErrorKind kind = DetermineError(error);
    DoProcessItemFailure(item, type, kind.error_class, kind.code);
}

bool TQbArchive::ExtractGuarded(TQbArchiveItem* item, const std::function<void()>& extract)
{
    bool confirm = true;
    DoConfirmProcessItem(item, TQbProcessType::ptExtract, confirm);
    if (!confirm)
        return true;
    CurrentItem = item;
    try {
        extract();
    } catch (const EQbUserAbort&) {
        throw;  // the user stops the whole operation, not one entry
    } catch (const std::exception& e) {
        ReportFailure(item, TQbProcessType::ptExtract, e);
        return false;
    }
    return true;
}

void TQbArchive::DoProcessItemFailure(TQbArchiveItem* item, TQbProcessType type, TQbErrorClass error_class,
                                      std::int32_t code)
{
    if (OnProcessItemFailure)
        OnProcessItemFailure(this, item, type, error_class, code);
}

void TQbArchive::DoArchiveProgress(std::uint8_t progress, bool& abort)
{
    abort = false;
    if (OnArchiveProgress)
        OnArchiveProgress(this, progress, abort);
}

void TQbArchive::DoArchiveItemProgress(TQbArchiveItem* item, std::uint8_t progress, bool& abort)
{
    abort = false;
    if (OnArchiveItemProgress)
        OnArchiveItemProgress(this, item, progress, abort);
}

void TQbArchive::DoConfirmProcessItem(TQbArchiveItem* item, TQbProcessType type, bool& confirm)
{
    confirm = true;
    if (OnConfirmProcessItem)
        OnConfirmProcessItem(this, item, type, confirm);
    if (confirm && m_logging)
        WriteLog(item->GetFileName(), static_cast<int>(type));
}

void TQbArchive::DoConfirmSave(bool& confirm)
{
    confirm = true;
    if (OnConfirmSave)
        OnConfirmSave(this, confirm);
}

void TQbArchive::DoLoad()
{
    if (OnLoad)
        OnLoad(this);
}

void TQbArchive::DoInflateProgress(std::uint8_t progress, bool& abort)
{
    abort = false;
    DoArchiveItemProgress(CurrentItem, progress, abort);
}

void TQbArchive::DoSave()
{
    if (OnSave)
        OnSave(this);
}

std::string TQbArchive::DosModeName(const std::string& name) const
{
    std::string n = QbUnixToDos(name);
    if (DOSMode) {
        if (!m_base_directory.empty() && !(n.size() > 1 && n[1] == ':') && (n.empty() || n.front() != '\\'))
            n = m_base_directory + '\\' + n;
        n = QbGetShortFileSpec(n);
    }
    return n;
}

std::string TQbArchive::FixName(const std::string& name)
{
    std::string n = DosModeName(name);
    if (StoreOptions.Has(TQbStoreOption::soStripDrive))
        n = QbStripDrive(n);
    if (!n.empty() && n.front() == '\\')
        n.erase(0, 1);
    if (StoreOptions.Has(TQbStoreOption::soStripPath))
        n = QbParseFileName(n).file;
    if (StoreOptions.Has(TQbStoreOption::soRemoveDots))
        n = QbStripDots(n);
    return n;
}

std::string TQbArchive::DiskPath(const std::string& name) const
{
    if (m_base_directory.empty() || IsRooted(name))
        return name;
    return pw::JoinPath(m_base_directory, name);
}

bool TQbArchive::Matches(const TQbArchiveItem& item, const std::string& mask) const
{
    if (mask.empty())
        return false;
    return QbFileMatch(QbUnixToDos(item.GetFileName()), QbStripDrive(QbUnixToDos(mask)));
}

void TQbArchive::Add(std::unique_ptr<TQbArchiveItem> item)
{
    CheckValid();
    if (m_items.IsActiveDupe(item->GetFileName())) {
        if (StoreOptions.Has(TQbStoreOption::soFreshen))
            FreshenItem(item.get());
        else if (StoreOptions.Has(TQbStoreOption::soReplace))
            ReplaceItem(item.get());
        else
            DoProcessItemFailure(item.get(), TQbProcessType::ptAdd, TQbErrorClass::ecLibrary, 7);
        return;
    }
    bool confirm = true;
    DoConfirmProcessItem(item.get(), TQbProcessType::ptAdd, confirm);
    if (!confirm)
        return;
    Locked locked(*this);
    item->Action = TQbArchiveAction::aaAdd;
    m_items.Add(std::move(item));
    IsDirty = true;
    if (AutoSave)
        Save();
}

void TQbArchive::AddFiles(const std::string& mask, std::uint32_t attributes)
{
    AddFilesEx(mask, {}, attributes);
}

void TQbArchive::AddFilesEx(const std::string& mask, const std::string& exclude, std::uint32_t attributes)
{
    CheckValid();
    const bool wild = mask.find_first_of("*?") != std::string::npos;
    // Masks of path kinds 0 and 1 are searched below the base folder, kind 2 (a drive or a network path) as
    // given; the current folder is never changed for it.
    const std::string base = QbGetPathType(mask) == 2 ? std::string() : m_base_directory;
    const bool recurse = StoreOptions.Has(TQbStoreOption::soRecurse);
    std::vector<std::string> excluded;
    if (!exclude.empty())
        QbFindFilesFrom(base, exclude, attributes & ~faDirectory, excluded, recurse);
    auto is_excluded = [&](const std::string& name) {
        for (const std::string& e : excluded) {
            if (pw::EqualsNoCaseAnsi(e, name))
                return true;
        }
        return false;
    };
    // The archive itself is never added, however the mask names it.
    auto is_archive = [&](const std::string& name) { return SameFile(DiskPath(name), ArchiveName); };
    if (wild || recurse) {
        std::vector<std::string> found;
        QbFindFilesFrom(base, mask, attributes, found, recurse);
        for (const std::string& name : found) {
            if (!is_excluded(name) && !is_archive(name))
                Add(CreateItem(name));
        }
    } else if (!is_excluded(mask) && !is_archive(mask)) {
        Add(CreateItem(mask));
    }
}

void TQbArchive::AddFromStream(const std::string& name, TStream& stream)
{
    std::unique_ptr<TQbArchiveItem> item = CreateItem(name);
    CheckValid();
    TQbProcessType type = TQbProcessType::ptAdd;
    TQbArchiveItem* target = item.get();
    const std::string stored = item->GetFileName();
    if (m_items.IsActiveDupe(stored)) {
        if (!StoreOptions.Has(TQbStoreOption::soFreshen) && !StoreOptions.Has(TQbStoreOption::soReplace)) {
            DoProcessItemFailure(item.get(), TQbProcessType::ptAdd, TQbErrorClass::ecLibrary, 7);
            return;
        }
        item.reset();
        target = m_items.Get(m_items.Find(stored));
        type = TQbProcessType::ptReplace;
    }
    bool confirm = true;
    DoConfirmProcessItem(target, type, confirm);
    if (!confirm)
        return;
    Locked locked(*this);
    InStream = &stream;
    target->Action = TQbArchiveAction::aaStreamAdd;
    if (type == TQbProcessType::ptAdd)
        m_items.Add(std::move(item));
    const bool was_dirty = IsDirty;
    IsDirty = true;
    try {
        Save();
    } catch (...) {
        // The stream is read only now: a save that failed takes the entry back, so no later save looks for it.
        InStream = nullptr;
        const std::int32_t at = IndexOfItem(target);
        if (at >= 0 && target->Action == TQbArchiveAction::aaStreamAdd) {
            if (type == TQbProcessType::ptAdd)
                m_items.DeleteAt(at);
            else
                target->Action = TQbArchiveAction::aaNone;
        }
        IsDirty = was_dirty;
        throw;
    }
    InStream = nullptr;
}

void TQbArchive::DeleteAt(std::int32_t index)
{
    TQbArchiveItem* item = EntryForOperation(index);
    if (item == nullptr)
        return;
    Locked locked(*this);
    MarkIfConfirmed(item, TQbProcessType::ptDelete, TQbArchiveAction::aaDelete);
}

void TQbArchive::DeleteFiles(const std::string& mask)
{
    DeleteFilesEx(mask, {});
}

void TQbArchive::DeleteFilesEx(const std::string& mask, const std::string& exclude)
{
    CheckValid();
    for (std::int32_t i = m_items.Count() - 1; i >= 0; --i) {
        if (i >= m_items.Count())
            continue;
        TQbArchiveItem& item = *m_items.Get(i);
        if (Matches(item, mask) && !Matches(item, exclude))
            DeleteAt(i);
    }
}

bool TQbArchive::ExtractAt(std::int32_t index, const std::string& new_name)
{
    TQbArchiveItem* item = EntryForOperation(index);
    if (item == nullptr)
        return true;
    Locked locked(*this);
    const std::string name = new_name.empty() ? item->GetFileName() : new_name;
    return ExtractGuarded(item, [&] { ExtractItemAt(IndexOfItem(item), name); });
}

std::int32_t TQbArchive::ExtractFiles(const std::string& mask)
{
    return ExtractFilesEx(mask, {});
}

std::int32_t TQbArchive::ExtractFilesEx(const std::string& mask, const std::string& exclude)
{
    SetBaseDirectory(m_base_directory);
    CheckValid();
    std::int32_t failed = 0;
    const std::int32_t count = m_items.Count();
    for (std::int32_t i = 0; i < count && i < m_items.Count(); ++i) {
        TQbArchiveItem& item = *m_items.Get(i);
        if (Matches(item, mask) && !Matches(item, exclude) && !ExtractAt(i, {}))
            ++failed;
        bool abort = false;
        DoArchiveProgress(static_cast<std::uint8_t>(QbPercentOf(i + 1, m_items.Count())), abort);
        if (abort)
            throw EQbUserAbort();
    }
    bool abort = false;
    DoArchiveProgress(100, abort);
    return failed;
}

bool TQbArchive::ExtractToStream(const std::string& name, TStream& stream)
{
    const std::int32_t index = FindFile(name);
    if (index < 0)
        return true;
    TQbArchiveItem* item = EntryForOperation(index);
    if (item == nullptr)
        return true;
    Locked locked(*this);
    return ExtractGuarded(item, [&] { ExtractItemToStreamAt(IndexOfItem(item), stream); });
}

void TQbArchive::ResolveDiskFileName(TQbArchiveItem& item)
{
    const std::string name = item.GetFileName();
    std::string resolved;
    if (StoreOptions.Has(TQbStoreOption::soRecurse) && QbGetPathType(name) == 0) {
        std::vector<std::string> found;
        QbFindFilesFrom(m_base_directory, name, faReadOnly | faHidden | faSysFile | faVolumeID | faArchive, found,
                        true);
        if (!found.empty())
            resolved = m_base_directory.empty() ? found.front() : m_base_directory + '\\' + found.front();
    } else {
        resolved = m_base_directory.empty() ? name : m_base_directory + '\\' + name;
    }
    item.DiskFileName = QbUnixToDos(resolved);
}

void TQbArchive::FreshenAt(std::int32_t index)
{
    TQbArchiveItem* item = EntryForOperation(index);
    if (item == nullptr)
        return;
    Locked locked(*this);
    ResolveDiskFileName(*item);
    bool changed = false;
    try {
        TFileStream file(DiskPath(item->DiskFileName), fmOpenRead | fmShareDenyWrite);
        pw::FileInfo info;
        CheckFileError(pw::GetFileInfo(file.FileName(), info));
        const DosDateTime stamp = DosDateTimeOf(info.modified);
        changed = stamp.date != item->GetLastModFileDate() || stamp.time != item->GetLastModFileTime();
    } catch (const std::exception& e) {
        ReportFailure(item, TQbProcessType::ptFreshen, e);
    }
    if (changed)
        MarkIfConfirmed(item, TQbProcessType::ptFreshen, TQbArchiveAction::aaFreshen);
}

void TQbArchive::FreshenItem(const TQbArchiveItem* item)
{
    const std::int32_t index = FindItem(item);
    if (index >= 0)
        FreshenAt(index);
}

void TQbArchive::ReplaceAt(std::int32_t index)
{
    TQbArchiveItem* item = EntryForOperation(index);
    if (item == nullptr)
        return;
    Locked locked(*this);
    ResolveDiskFileName(*item);
    MarkIfConfirmed(item, TQbProcessType::ptReplace, TQbArchiveAction::aaReplace);
}

void TQbArchive::ReplaceItem(const TQbArchiveItem* item)
{
    const std::int32_t index = FindItem(item);
    if (index >= 0)
        ReplaceAt(index);
}

void TQbArchive::Move(TQbArchiveItem* item, const std::string& new_path)
{
    CheckValid();
    const std::string fixed = FixName(new_path);
    if (m_items.IsActiveDupe(fixed)) {
        DoProcessItemFailure(item, TQbProcessType::ptMove, TQbErrorClass::ecLibrary, 7);
        return;
    }
    SaveIfNeeded(item);
    if (IndexOfItem(item) < 0)
        return;
    Locked locked(*this);
    const std::string stored = StoredName(new_path);
    MarkIfConfirmed(item, TQbProcessType::ptMove, TQbArchiveAction::aaMove, [&] {
        m_items.ChangeName(IndexOfItem(item), [&](TQbArchiveItem& it) { it.SetFileName(stored); });
    });
}

void TQbArchive::Load()
{
    Locked locked(*this);
    try {
        LoadArchive();
        m_status = TQbArchiveStatus::asIdle;
    } catch (...) {
        DoLoad();
        throw;
    }
    DoLoad();
}

void TQbArchive::Save()
{
    if (m_status == TQbArchiveStatus::asInvalid)
        return;
    if (!IsDirty && m_items.Count() > 0)
        return;
    // An archive opened only for reading is never written.
    if (m_mode != fmCreate && (m_mode & 3) == fmOpenRead)
        return;
    Locked locked(*this);
    bool confirm = true;
    DoConfirmSave(confirm);
    if (!confirm)
        return;
    SaveArchive();
    IsDirty = false;
    DoSave();
}

void TQbArchive::SetBaseDirectory(const std::string& text)
{
    std::string dir = text;
    if (dir.size() > 1 && pw::IsPathSeparator(dir.back()) && dir[dir.size() - 2] != ':')
        dir.pop_back();
    if (!dir.empty() && !QbDirectoryExists(dir))
        throw EQbNoSuchDirectory();
    m_base_directory = dir;
}

void TQbArchive::SetLogging(bool on)
{
    m_logging = on;
    m_log.reset();
    if (!on || m_log_file.empty())
        return;
    try {
        m_log = std::make_unique<TFileStream>(m_log_file, fmCreate);
        WriteLog(ArchiveName, 6);
    } catch (const std::exception&) {
        m_log.reset();
        throw EQbBadStream();
    }
}

void TQbArchive::WriteLog(const std::string& name, int kind)
{
    if (!m_log)
        return;
    const pw::LocalTime t = pw::GetLocalTime();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour, t.minute,
                  t.second);
    const std::string line = name + QbText(310 + kind) + stamp + "\r\n";
    try {
        m_log->WriteBuffer(line.data(), line.size());
    } catch (const std::exception&) {
        throw EQbBadStream();
    }
}

}  // namespace basetool::ziplib
