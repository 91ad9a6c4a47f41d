#include "core/msgbase/area_database.h"

#include <cstdio>
#include <ctime>
#include <new>
#include <set>

#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_db_state.h"
#include "core/msgbase/area_defaults.h"
#include "core/msgbase/area_list_file.h"
#include "core/msgbase/area_order.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "core/msgbase/user_area_order.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/file_helpers.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace core {
namespace {

using areadb::Db;
using areadb::State;

std::string ListPath(const State& s)
{
    return MakePath(s.folder, kAreaListName);
}

// Deletes the files "<name>.*" of a dropped area, but only for an exact eight-digit name that no kept record
// uses, so a damaged record can never take another area's files (or anything else) with it.
void DeleteDroppedAreaFiles(const std::string& folder, const std::set<std::string>& dropped,
                            const std::set<std::string>& kept)
{
    if (dropped.empty())
        return;
    for (const std::string& name : dropped)
        if (IsEightDigitBaseName(name) && !kept.count(name))
            RemoveFiles(MakePath(folder, name + ".*"), true);
}

}  // namespace

AreaDbResult areadb::SaveLocked(State& s)
{
    RotateAreaListBackups(s.folder);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = EncodeAreaList(s.areas);
    } catch (const std::bad_alloc&) {
        return AREADB_SAVE_FAILED;
    }
    for (auto& a : s.areas)
        a.marker = kMsgBaseMarker;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (platform::win::WriteFileAtomically(ListPath(s), data, false) != platform::win::FileError::None)
        return AREADB_SAVE_FAILED;
    s.list_unsaved = false;
    return AREADB_OK;
}

namespace {

using areadb::SaveLocked;

// The list held, loaded (without creating the file) when it is not yet; under the array lock.
AreaDbResult LoadedLocked(const State& s)
{
    return s.loaded ? AREADB_OK : DbLoadAreas(false);
}

// A base name that no record uses and whose files, if any, are empty (see free_base_names.h).
bool FindFreeBaseName(State& s, std::string& out)
{
    return s.free_names.Take(s.areas, s.folder, out);
}

std::string DefaultDescription(const std::string& tag)
{
    if (platform::win::EqualsNoCaseAnsi(tag, "NETMAIL"))
        return LangText2("Private Mails", "Личная почта");
    if (platform::win::EqualsNoCaseAnsi(tag, "LOCALMAIL"))
        return LangText2("Carbon Copies", "Копии писем");
    return LangText2("Not available", "Без описания");
}

std::string SearchAreaDescription()
{
    return LangText3("Ergebnisse einer erweiterten Suche", "Results from a extended search",
                     "Результаты расширенного поиска");
}

void ApplyNewAreaDefaults(AreaRecord& r)
{
    const std::string tag = r.tag.Get();
    const bool auto_save = tag.starts_with(kAutoSavePrefix);
    if (const auto d = LoadAreaDefaults()) {
        r.creation_age_limit = d->creation_age_limit;
        r.reception_age_limit = d->reception_age_limit;
        r.mail_limit = d->mail_limit;
        r.extra_days_unread = d->extra_days_unread;
        r.creation_age_rule = auto_save ? 0 : d->creation_age_rule;
        r.reception_age_rule = auto_save ? 0 : d->reception_age_rule;
        r.mail_limit_rule = auto_save ? 0 : d->mail_limit_rule;
        if (!tag.starts_with("ASAVED"))
            r.group.Set(d->group.Get());
    }
    if (tag.starts_with("ASAVED")) {
        r.group.Set("ASAVED");
        r.carbon_copy = 1;
    }
    if (Db().creating_search_area) {
        r.group.Set("EX_SEARCH");
        r.description.Set(SearchAreaDescription());
    }
}

void SetUplinkAndAka(AreaRecord& r, const char* uplink)
{
    std::string line;
    if (uplink && *uplink) {
        r.uplink.Set(uplink);
        if (FindBossLineByAddress(uplink, line))
            r.aka.Set(BossLineField(line, kBossOwnAddress));
    } else if (GetBossLine(0, line)) {
        r.uplink.Set(BossLineField(line, kBossAddress));
        r.aka.Set(BossLineField(line, kBossOwnAddress));
    }
}

// Steps of adding an area that run under the array lock; the list is not saved yet. The area goes to the end
// of the list, or in front of the record at position (the fixed areas take their rows so).
AreaDbResult AddAreaLocked(State& s, AreaRecord& r, int& out_index, const char* uplink, bool no_defaults,
                           std::size_t position = SIZE_MAX)
{
    std::string base_name;
    if (!FindFreeBaseName(s, base_name))
        return AREADB_NO_FILE_NAME;
    position = std::min(position, s.areas.size());
    r.flags |= kAreaAdded;
    r.flags &= ~static_cast<std::uint32_t>(kAreaToScan);
    r.base_name.Set(base_name);
    r.index = static_cast<std::int32_t>(position);
    r.record_size = static_cast<std::int32_t>(AreaRecord::kSize);
    r.hdr_handle = r.mes_handle = -1;

    const std::string tag = r.tag.Get();
    std::string description;
    if (FindEchoDescription(tag, description))
        r.description.Set(platform::win::OemToAnsi(description));
    else
        r.description.Set(DefaultDescription(tag));
    if (!no_defaults)
        ApplyNewAreaDefaults(r);
    SetUplinkAndAka(r, uplink);

    try {
        s.areas.insert(s.areas.begin() + static_cast<std::ptrdiff_t>(position), r);
    } catch (const std::bad_alloc&) {
        return AREADB_OUT_OF_MEMORY;
    }
    if (position + 1 == s.areas.size()) {
        s.tag_index.emplace(areadb::TagKey(tag), r.index);
    } else {
        for (std::size_t i = position + 1; i < s.areas.size(); ++i)
            s.areas[i].index = static_cast<std::int32_t>(i);
        areadb::RebuildTagIndex(s);
    }
    out_index = r.index;
    return AREADB_OK;
}

// The local notice of a new area in NETMAIL, and the new tag in the user's own area order.
void AnnounceNewArea(const std::string& tag)
{
    if (areadb::NewAreaNoticeWanted(tag))
        WriteNewAreaNotice(tag);
    AppendToUserAreaOrder(tag);
}

}  // namespace

bool areadb::NewAreaNoticeWanted(const std::string& tag)
{
    return !tag.starts_with('#') && ProfileGetInt(ProfileSection::Common, "NoInfoNewArea", 0) == 0;
}

AreaDbResult DbLoadAreas(bool create)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (s.loaded)
        return AREADB_OK;
    const std::string folder = MsgBasePath();
    const std::string path = MakePath(folder, kAreaListName);
    if (!platform::win::IsFile(path)) {
        if (!create || platform::win::WriteFileAtomically(path, {}, false) != platform::win::FileError::None)
            return AREADB_CANNOT_OPEN_AREAS;
    }
    std::vector<AreaRecord> areas;
    try {
        std::string bytes;
        if (platform::win::ReadWholeFile(path, bytes) != platform::win::FileError::None)
            return AREADB_CANNOT_OPEN_AREAS;
        areas = DecodeAreaList(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const std::bad_alloc&) {
        return AREADB_OUT_OF_MEMORY;
    }
    // Nothing is dropped, deleted or rewritten before the list has passed its check.
    if (CheckAreaList(areas) != AreaListCheck::Ok)
        return AREADB_BAD_RECORD_SIZE;
    s.folder = folder;
    if (!areadb::UndoInterruptedCommit(s))
        return AREADB_CANNOT_OPEN_FILES;

    std::vector<AreaRecord> kept;
    kept.reserve(areas.size());
    std::set<std::string> dropped_names, kept_names;
    for (auto& a : areas) {
        a.flags &= ~static_cast<std::uint32_t>(kAreaLocked);
        if (a.IsDeleted()) {
            dropped_names.insert(a.base_name.Get());
            continue;
        }
        kept_names.insert(a.base_name.Get());
        a.index = static_cast<std::int32_t>(kept.size());
        kept.push_back(a);
    }
    DeleteDroppedAreaFiles(folder, dropped_names, kept_names);

    SortAreaList(kept);
    const auto now = static_cast<std::int32_t>(std::time(nullptr));
    for (auto& a : kept) {
        if (a.creation_time == 0)
            a.creation_time = now;
        a.hdr_handle = a.mes_handle = -1;
    }
    s.areas = std::move(kept);
    s.loaded = true;
    areadb::RebuildTagIndex(s);
    (void)SaveLocked(s);
    // A base whose interrupted commit cannot be settled is not used: a later load would cut its files again.
    if (!areadb::FinishInterruptedCommit(s)) {
        s.loaded = false;
        s.areas.clear();
        s.tag_index.clear();
        return AREADB_CANNOT_OPEN_FILES;
    }
    return AREADB_OK;
}

AreaDbResult DbSaveAreas()
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (!s.loaded)
        return AREADB_SAVE_FAILED;
    return SaveLocked(s);
}

AreaDbResult DbCreateDefaultAreas()
{
    State& s = Db();
    AreaDbResult result = AREADB_OK;
    std::vector<std::string> added;
    {
        std::lock_guard lock(s.array_lock);
        if (const AreaDbResult r = LoadedLocked(s); r != AREADB_OK)
            return r;
        // Each fixed area that is missing takes its row, and the list is saved once: a crash leaves both or
        // neither, and a list that lost one gets it back.
        struct Fixed
        {
            const char* tag;
            std::int32_t carbon_copy;
            std::size_t row;
        };
        for (const Fixed& f : {Fixed{"NETMAIL", 0, 0}, Fixed{"LOCALMAIL", 1, 1}}) {
            if (DbFindArea(f.tag) >= 0)
                continue;
            AreaRecord r;
            r.tag.Set(f.tag);
            r.carbon_copy = f.carbon_copy;
            int index = 0;
            if (result = AddAreaLocked(s, r, index, nullptr, false, f.row); result != AREADB_OK)
                break;
            added.push_back(f.tag);
        }
        if (!added.empty())
            if (const AreaDbResult saved = SaveLocked(s); result == AREADB_OK)
                result = saved;
    }
    for (const std::string& tag : added)
        AnnounceNewArea(tag);
    return result;
}

bool BackupAreaFile(const std::string& source, const std::string& target, bool from_msgbase)
{
    const std::string msgbase = MsgBasePath();
    const std::string folder = MakePath(msgbase, kAreaBackupFolder);
    (void)platform::win::CreateDirectoryPath(folder);
    const std::string from = MakePath(from_msgbase ? msgbase : folder, source);
    return platform::win::CopyFile(from, MakePath(folder, target), false) == platform::win::FileError::None;
}

void DbSortAreas()
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (!s.loaded)
        return;
    SortAreaList(s.areas);
    areadb::RebuildTagIndex(s);
    (void)SaveLocked(s);
}

AreaDbResult DbGetAreaCount(int& count)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    count = 0;
    if (const AreaDbResult r = LoadedLocked(s); r != AREADB_OK)
        return r;
    count = static_cast<int>(s.areas.size());
    return AREADB_OK;
}

AreaDbResult DbGetAreaByIndex(int index, AreaRecord& out)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (index < 0 || static_cast<std::size_t>(index) >= s.areas.size())
        return AREADB_BAD_INDEX;
    out = areadb::WithHandles(s, s.areas[static_cast<std::size_t>(index)]);
    return AREADB_OK;
}

int DbFindArea(std::string_view tag, AreaRecord* out)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    const auto it = s.tag_index.find(areadb::TagKey(tag));
    if (it == s.tag_index.end())
        return -1;
    if (out)
        *out = areadb::WithHandles(s, s.areas[static_cast<std::size_t>(it->second)]);
    return it->second;
}

namespace {

// The record now names other files than old_name: the old pair is closed, the new one opens on demand.
void CloseRenamedFiles(State& s, const AreaRecord& record, const std::string& old_name)
{
    if (record.base_name.Get() == old_name)
        return;
    if (const auto it = s.files.find(old_name); it != s.files.end()) {
        std::lock_guard files_lock(it->second->lock);
        it->second->Close();
    }
}

// A base name an area may be given: eight digits, used by no area, and no files of that name exist.
bool IsFreeBaseName(State& s, const std::string& name)
{
    return IsEightDigitBaseName(name) && !areadb::FindByBaseName(s, name) && !areadb::AreaFilesPresent(s.folder, name);
}

// One edit of an area in the list: the fields it sets, the list's own fields kept. A new base name is taken
// only when it is free.
void ApplyEditLocked(State& s, AreaRecord& target, const AreaEdit& edit)
{
    AreaRecord changed = target;
    edit.apply(changed);
    changed.index = target.index;
    changed.record_size = static_cast<std::int32_t>(AreaRecord::kSize);
    changed.hdr_handle = changed.mes_handle = -1;
    const std::string old_name = target.base_name.Get();
    if (changed.base_name.Get() != old_name && !IsFreeBaseName(s, changed.base_name.Get()))
        changed.base_name.Set(old_name);
    s.free_names.MarkTaken(changed.base_name.Get());
    CloseRenamedFiles(s, changed, old_name);
    target = changed;
}

// A new area as an edit describes it: the base name it asks for when that is free, else the first free one;
// false when no name is left.
bool AddEditedAreaLocked(State& s, AreaRecord fresh)
{
    std::string base_name = fresh.base_name.Get();
    if (IsFreeBaseName(s, base_name))
        s.free_names.MarkTaken(base_name);
    else if (!FindFreeBaseName(s, base_name))
        return false;
    fresh.flags |= kAreaAdded;
    fresh.flags &= ~static_cast<std::uint32_t>(kAreaToScan);
    fresh.base_name.Set(base_name);
    // What the edit leaves empty comes as DbAddArea gives it: the echo list's description, the boss's addresses.
    if (fresh.description.Empty()) {
        std::string description;
        fresh.description.Set(FindEchoDescription(fresh.tag.Get(), description) ? platform::win::OemToAnsi(description)
                                                                                : DefaultDescription(fresh.tag.Get()));
    }
    if (fresh.uplink.Empty() || fresh.aka.Empty()) {
        AreaRecord boss;
        const std::string uplink = fresh.uplink.Get();
        SetUplinkAndAka(boss, uplink.empty() ? nullptr : uplink.c_str());
        if (fresh.uplink.Empty())
            fresh.uplink = boss.uplink;
        if (fresh.aka.Empty())
            fresh.aka = boss.aka;
    }
    fresh.index = static_cast<std::int32_t>(s.areas.size());
    fresh.record_size = static_cast<std::int32_t>(AreaRecord::kSize);
    fresh.hdr_handle = fresh.mes_handle = -1;
    s.areas.push_back(fresh);
    s.tag_index.emplace(areadb::TagKey(fresh.tag.Get()), fresh.index);
    return true;
}

}  // namespace

AreaDbResult DbUpdateArea(const AreaRecord& record)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    for (auto& a : s.areas) {
        if (a.index != record.index)
            continue;
        const std::string old_name = a.base_name.Get();
        a = record;
        a.hdr_handle = a.mes_handle = -1;
        CloseRenamedFiles(s, a, old_name);
        areadb::RebuildTagIndex(s);
        return SaveLocked(s);
    }
    return AREADB_AREA_NOT_FOUND;
}

AreaDbResult DbApplyAreaEdits(std::span<const AreaEdit> edits)
{
    State& s = Db();
    AreaDbResult result = AREADB_OK;
    std::vector<std::string> added;
    {
        std::lock_guard lock(s.array_lock);
        if (const AreaDbResult r = LoadedLocked(s); r != AREADB_OK)
            return r;
        try {
            for (const AreaEdit& edit : edits) {
                if (!edit.base_name.empty()) {
                    if (AreaRecord* target = areadb::FindByBaseName(s, edit.base_name))
                        ApplyEditLocked(s, *target, edit);
                    continue;
                }
                AreaRecord fresh;
                edit.apply(fresh);
                const std::string tag = fresh.tag.Get();
                if (const auto it = s.tag_index.find(areadb::TagKey(tag)); it != s.tag_index.end()) {
                    // Another job created the area meanwhile: the edit goes to that one.
                    ApplyEditLocked(s, s.areas[static_cast<std::size_t>(it->second)], edit);
                } else if (AddEditedAreaLocked(s, fresh)) {
                    added.push_back(tag);
                } else {
                    result = AREADB_NO_FILE_NAME;
                }
            }
        } catch (const std::bad_alloc&) {
            result = AREADB_OUT_OF_MEMORY;
        }
        areadb::RebuildTagIndex(s);
        if (const AreaDbResult saved = SaveLocked(s); result == AREADB_OK)
            result = saved;
    }
    for (const std::string& tag : added)
        AnnounceNewArea(tag);
    return result;
}

AreaDbResult DbAddArea(AreaRecord record, int& out_index, const char* uplink, bool no_defaults)
{
    State& s = Db();
    {
        std::lock_guard lock(s.array_lock);
        if (const AreaDbResult r = LoadedLocked(s); r != AREADB_OK)
            return r;
        if (const AreaDbResult r = AddAreaLocked(s, record, out_index, uplink, no_defaults); r != AREADB_OK)
            return r;
    }
    const AreaDbResult saved = DbSaveAreas();
    AnnounceNewArea(record.tag.Get());
    return saved;
}

void SetCreatingSearchResultArea(bool on)
{
    Db().creating_search_area = on;
}

AreaDbResult DbGetAreaHandle(std::string_view tag, int& out_index, bool create, const char* uplink)
{
    State& s = Db();
    bool added = false;
    AreaRecord record;
    {
        std::lock_guard lock(s.array_lock);
        if (const AreaDbResult r = LoadedLocked(s); r != AREADB_OK)
            return r;
        // Finding and creating happen under one hold of the lock, so two threads asking for the same new tag
        // get one area.
        out_index = DbFindArea(tag);
        if (out_index < 0) {
            if (!create)
                return AREADB_NO_SUCH_AREA;
            record.tag.Set(tag);
            if (const AreaDbResult r = AddAreaLocked(s, record, out_index, uplink, false); r != AREADB_OK)
                return r;
            added = true;
        }
    }
    if (added) {
        if (const AreaDbResult r = DbSaveAreas(); r != AREADB_OK)
            return r;
        AnnounceNewArea(record.tag.Get());
    }
    return DbOpenAreaFiles(out_index);
}

AreaDbResult areadb::FindOrAddAreaUnsaved(std::string_view tag, int& out_index, const char* uplink)
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (const AreaDbResult r = LoadedLocked(s); r != AREADB_OK)
        return r;
    out_index = DbFindArea(tag);
    if (out_index >= 0)
        return AREADB_OK;
    AreaRecord record;
    record.tag.Set(tag);
    if (const AreaDbResult r = AddAreaLocked(s, record, out_index, uplink, false); r != AREADB_OK)
        return r;
    s.list_unsaved = true;
    s.owed_notices.push_back(record.tag.Get());
    return AREADB_OK;
}

AreaDbResult DbOpenAreaFiles(int index)
{
    areadb::AreaRef ref;
    if (const AreaDbResult r = areadb::Ref(index, ref); r != AREADB_OK)
        return r;
    std::lock_guard lock(ref.files->lock);
    return areadb::OpenFiles(*ref.files, ref.folder, ref.base_name);
}

namespace {

// Every area's files; the entries live for the whole run, so the pointers stay good without the lock.
std::vector<areadb::AreaFiles*> AllAreaFiles()
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    std::vector<areadb::AreaFiles*> all;
    for (auto& [name, files] : s.files)
        all.push_back(files.get());
    return all;
}

}  // namespace

void DbCloseAreaFiles()
{
    for (auto* f : AllAreaFiles()) {
        std::lock_guard lock(f->lock);
        f->Close();
    }
}

void DbFlushFiles()
{
    for (auto* f : AllAreaFiles()) {
        std::lock_guard lock(f->lock);
        if (f->hdr_dirty && f->hdr.IsOpen() && f->hdr.Sync() == platform::win::FileError::None)
            f->hdr_dirty = false;
        if (f->mes_dirty && f->mes.IsOpen() && f->mes.Sync() == platform::win::FileError::None)
            f->mes_dirty = false;
    }
}

void DbCloseAreas()
{
    State& s = Db();
    (void)DbSaveAreas();
    // Notices of areas that a batch added and never committed.
    std::vector<std::string> owed;
    {
        std::lock_guard lock(s.array_lock);
        owed.swap(s.owed_notices);
    }
    for (const std::string& tag : owed)
        AnnounceNewArea(tag);
    DbCloseAreaFiles();
    {
        std::lock_guard batch(s.batch_lock);
        s.journal.Close();
    }
    std::lock_guard lock(s.array_lock);
    s.areas.clear();
    s.tag_index.clear();
    s.snapshot.reset();
    s.list_unsaved = false;
    s.loaded = false;
}

bool DbSaveAreaSnapshot()
{
    State& s = Db();
    {
        std::lock_guard lock(s.array_lock);
        try {
            s.snapshot = s.areas;
            return true;
        } catch (const std::bad_alloc&) {
            s.snapshot.reset();
        }
    }
    ShowMessage("E_MEM_OUT");
    return false;
}

bool DbRestoreAreaSnapshot()
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    if (s.snapshot) {
        s.areas = std::move(*s.snapshot);
        s.snapshot.reset();
        areadb::RebuildTagIndex(s);
        (void)SaveLocked(s);
    }
    return true;
}

bool DbFreeAreaSnapshot()
{
    State& s = Db();
    std::lock_guard lock(s.array_lock);
    s.snapshot.reset();
    return true;
}

}  // namespace core
