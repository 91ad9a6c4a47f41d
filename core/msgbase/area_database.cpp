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

AreaDbResult SaveLocked(State& s)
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
    return platform::win::WriteFileAtomically(ListPath(s), data, false) == platform::win::FileError::None
               ? AREADB_OK
               : AREADB_SAVE_FAILED;
}

// A base name that no record uses and whose files do not exist (files left by an area that vanished from the
// list must never be inherited by a new one).
bool FindFreeBaseName(const State& s, std::string& out)
{
    std::set<std::string> used;
    for (const auto& a : s.areas)
        used.insert(platform::win::UpperAnsi(a.base_name.Get()));
    char name[16];
    for (int n = 0; n < kMaxBaseNames; ++n) {
        std::snprintf(name, sizeof name, "%08d", n);
        if (used.count(name))
            continue;
        if (areadb::AreaFilesPresent(s.folder, name))
            continue;
        out = name;
        return true;
    }
    return false;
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

// Steps of adding an area that run under the array lock; the list is not saved yet.
AreaDbResult AddAreaLocked(State& s, AreaRecord& r, int& out_index, const char* uplink, bool no_defaults)
{
    std::string base_name;
    if (!FindFreeBaseName(s, base_name))
        return AREADB_NO_FILE_NAME;
    r.flags |= kAreaAdded;
    r.flags &= ~static_cast<std::uint32_t>(kAreaToScan);
    r.base_name.Set(base_name);
    r.index = static_cast<std::int32_t>(s.areas.size());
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
        s.areas.push_back(r);
    } catch (const std::bad_alloc&) {
        return AREADB_OUT_OF_MEMORY;
    }
    s.tag_index.emplace(areadb::TagKey(tag), r.index);
    out_index = r.index;
    return AREADB_OK;
}

// The local notice of a new area in NETMAIL, and the new tag in the user's own area order.
void AnnounceNewArea(const std::string& tag)
{
    if (!tag.starts_with('#') && ProfileGetInt(ProfileSection::Common, "NoInfoNewArea", 0) == 0)
        WriteNewAreaNotice(tag);
    AppendToUserAreaOrder(tag);
}

}  // namespace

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
    s.folder = folder;
    s.areas = std::move(kept);
    s.loaded = true;
    areadb::RebuildTagIndex(s);
    (void)SaveLocked(s);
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
    int count = 0;
    if (const AreaDbResult r = DbGetAreaCount(count); r != AREADB_OK)
        return r;
    if (count != 0)
        return AREADB_OK;
    AreaRecord netmail;
    netmail.tag.Set("NETMAIL");
    int index = 0;
    if (const AreaDbResult r = DbAddArea(netmail, index, nullptr, false); r != AREADB_OK)
        return r;
    AreaRecord localmail;
    localmail.tag.Set("LOCALMAIL");
    localmail.carbon_copy = 1;
    return DbAddArea(localmail, index, nullptr, false);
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
    if (!s.loaded)
        if (const AreaDbResult r = DbLoadAreas(false); r != AREADB_OK)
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
    CloseRenamedFiles(s, changed, old_name);
    target = changed;
}

// A new area as an edit describes it: the base name it asks for when that is free, else the first free one;
// false when no name is left.
bool AddEditedAreaLocked(State& s, AreaRecord fresh)
{
    std::string base_name = fresh.base_name.Get();
    if (!IsFreeBaseName(s, base_name) && !FindFreeBaseName(s, base_name))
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
        if (!s.loaded)
            if (const AreaDbResult r = DbLoadAreas(false); r != AREADB_OK)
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
        if (!s.loaded)
            if (const AreaDbResult r = DbLoadAreas(false); r != AREADB_OK)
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
        if (!s.loaded)
            if (const AreaDbResult r = DbLoadAreas(false); r != AREADB_OK)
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
        if (f->hdr.IsOpen())
            (void)f->hdr.Sync();
        if (f->mes.IsOpen())
            (void)f->mes.Sync();
    }
}

void DbCloseAreas()
{
    State& s = Db();
    (void)DbSaveAreas();
    DbCloseAreaFiles();
    std::lock_guard lock(s.array_lock);
    s.areas.clear();
    s.tag_index.clear();
    s.snapshot.reset();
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
