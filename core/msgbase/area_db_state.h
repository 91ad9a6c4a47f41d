#pragma once
// State of the area database, shared by its rooms (list, mails, purge); callers use the operations instead.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/msgbase/area_db_result.h"
#include "core/msgbase/area_file_swap.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/batch_journal.h"
#include "core/msgbase/free_base_names.h"
#include "platform/win/file.h"

namespace core::areadb {

// The open files of one area, keyed by its base name so that they stay with the area whatever happens to the
// list (sorting, a restored snapshot). Entries live until the process ends.
struct AreaFiles
{
    std::recursive_mutex lock;  // the area's mail lock
    platform::win::File hdr;
    platform::win::File mes;
    std::int64_t walk_position = 0;  // first/next header walk, in bytes
    std::atomic<int> hdr_handle{-1};
    std::atomic<int> mes_handle{-1};
    // The sizes of the open files. Nobody else writes them while they are open (they are held shared for reading
    // only), so the appends keep these instead of asking the file system each time.
    std::int64_t hdr_size = -1;
    std::int64_t mes_size = -1;
    // Written since their last sync, so that a flush syncs only those.
    bool hdr_dirty = false;
    bool mes_dirty = false;
    // The folder entries of files that opening created are synced once, by the first batch that writes them.
    bool entries_synced = true;

    bool IsOpen() const { return hdr.IsOpen() && mes.IsOpen(); }
    void Close();
};

struct State
{
    std::recursive_mutex array_lock;
    bool loaded = false;
    std::string folder;  // the message-base folder of this run
    std::vector<AreaRecord> areas;
    std::unordered_map<std::string, int> tag_index;  // upper-cased tag -> first index with it
    std::map<std::string, std::unique_ptr<AreaFiles>> files;
    std::optional<std::vector<AreaRecord>> snapshot;
    FreeBaseNames free_names;
    // Areas that a batch of mails added are in memory only until the batch commits (mail_batch.h); the notices
    // of their creation are owed until then.
    bool list_unsaved = false;
    std::vector<std::string> owed_notices;
    std::mutex batch_lock;  // one commit at a time; taken before the array lock
    BatchJournal journal;   // under batch_lock
    std::mutex purge_lock;  // one purge at a time
    std::atomic<int> mail_sort_key{0};
    std::atomic<bool> creating_search_area{false};
};

State& Db();

// Under the array lock.
std::string TagKey(std::string_view tag);
// After any change of the list other than an added area: the tag index and the free base names.
void RebuildTagIndex(State& s);
// Saves the list (the four backups rotated first); AREADB_SAVE_FAILED when it could not be written whole.
AreaDbResult SaveLocked(State& s);
// Finds the area by tag, or adds it with the defaults to the list in memory without saving it; the notice of a
// new area is owed then (see State::owed_notices).
AreaDbResult FindOrAddAreaUnsaved(std::string_view tag, int& out_index, const char* uplink);
// Whether a new area gets its notice in NETMAIL (not for a deleted tag, nor with `NoInfoNewArea`).
bool NewAreaNoticeWanted(const std::string& tag);

// The batch journal at load (mail_batch.cpp), under the array lock. Before the list is read: the journal is read
// and a commit that a crash cut short is undone (its area files cut back); false when that cannot be done.
[[nodiscard]] bool UndoInterruptedCommit(State& s);
// Once the list is held: the notices of the undone commit's areas that the list kept are written again and the
// journal is set back to the record before that commit; false when the journal could not be written.
[[nodiscard]] bool FinishInterruptedCommit(State& s);
AreaFiles& FilesOf(State& s, const AreaRecord& record);
// The record of the area with this file base name, wherever the list holds it now; null when it is gone.
AreaRecord* FindByBaseName(State& s, std::string_view base_name);
// A record as handed out: the running handles filled in.
AreaRecord WithHandles(State& s, const AreaRecord& record);

// What a mail operation needs of its area, taken under the array lock and used without it.
struct AreaRef
{
    AreaFiles* files = nullptr;
    std::string tag;
    std::string base_name;
    std::string folder;
};
AreaDbResult Ref(int index, AreaRef& out);
// Only the base name and the tag of the area.
AreaDbResult NamesOf(int index, std::string& base_name, std::string& tag);
// The area whose file base name is the given one, wherever the list holds it now: 1, or 16 when it is gone.
AreaDbResult RefByBaseName(const std::string& base_name, AreaRef& out);
// The base names of the areas in list order. A walk over the areas that leaves the array lock between them
// takes each by its base name, so that a sort or a restored snapshot meanwhile cannot mix them up.
std::vector<std::string> AreaBaseNames();
// Stores counted mails into the record of the area with this base name: 1, or 16 when it is gone.
AreaDbResult StoreMailCounts(const std::string& base_name, int total, int read);

// Opens both files of the area when closed; under the area's mail lock. A running station holds them shared
// for reading only, which tells a second instance and the base tool that the base is in use. A swap of the
// files that a crash or a failure interrupted is completed or discarded first.
AreaDbResult OpenFiles(AreaFiles& files, const std::string& folder, const std::string& base_name);
// Any file of the base name: the header and text files or a new pair of a purge.
bool AreaFilesPresent(const std::string& folder, const std::string& base_name);

// Reads up to out.size() bytes at the offset (fewer at the end of the file): the number read, -1 on an error.
std::int64_t ReadAt(platform::win::File& file, std::int64_t offset, std::span<std::uint8_t> out);
// Writes all bytes at the offset.
[[nodiscard]] bool WriteAt(platform::win::File& file, std::int64_t offset, std::span<const std::uint8_t> bytes);

}  // namespace core::areadb
