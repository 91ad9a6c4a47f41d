#pragma once
// The area database: the one gateway to the message base. It holds the area list of "areas.wwd" in memory,
// opens each area's ".hdr" and ".mes" files and hands records out and in whole. Areas are addressed by their
// 0-based index; every index from a caller is checked (AREADB_BAD_INDEX).
//
// Locks (all recursive for the owning thread):
// - the area array lock guards the list, every record field (flags and counts included), the tag index and
//   the snapshot; the list is saved under it;
// - each area has its own mail lock, which every read and write of that area's header and text files takes,
//   and which a purge of the area holds for the whole copy and swap, so no writer reaches the old files.
// The array lock may be held while an area's mail lock is taken, never the other way round: no operation
// holds a mail lock when it takes the array lock, and none shows a message box while it holds a lock. A caller
// may call any operation from any thread while holding neither.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/msgbase/area_db_result.h"
#include "core/msgbase/area_list_file.h"
#include "core/msgbase/area_record.h"

namespace core {

inline constexpr int kMaxBaseNames = 1000;  // "00000000" to "00000999"

// The list ----------------------------------------------------------------------------------------------------

// Loads "areas.wwd" from the message-base folder once per run (a second call returns AREADB_OK at once). The
// file is checked before anything is changed: a record whose size field is not 562 gives AREADB_BAD_RECORD_SIZE
// with nothing rewritten. Then areas whose tag begins with '#' are dropped with their files, lock flags are
// cleared, the list is sorted, zero creation times are stamped and the list is saved.
AreaDbResult DbLoadAreas(bool create);
// Rotates the four backups in "areaswwd.bck", then writes the list through a temporary file renamed over
// "areas.wwd"; AREADB_SAVE_FAILED when it could not be written whole (the old file then stays).
AreaDbResult DbSaveAreas();
// Adds NETMAIL and LOCALMAIL when the list is empty.
AreaDbResult DbCreateDefaultAreas();
// Copies a file into "areaswwd.bck" (created when missing) under the target name; the source comes from the
// message-base folder when from_msgbase is set, else from inside "areaswwd.bck". false when it failed.
bool BackupAreaFile(const std::string& source, const std::string& target, bool from_msgbase);
// Sorts the list (NETMAIL and LOCALMAIL stay first) and saves it.
void DbSortAreas();

AreaDbResult DbGetAreaCount(int& count);
AreaDbResult DbGetAreaByIndex(int index, AreaRecord& out);
// Index of the first area whose tag equals the text without regard to case, copying its record when out is
// given; -1 when none.
int DbFindArea(std::string_view tag, AreaRecord* out = nullptr);
// Replaces the area whose index field equals the record's (its open files stay) and saves the list.
AreaDbResult DbUpdateArea(const AreaRecord& record);

// One change of the list as a whole (the area dialog's OK), saved once, so that it is one step of the backup
// rotation. An edit with a base name changes the area that has that name (none: nothing happens); an edit
// without one adds a new area, or changes the area that meanwhile got its tag. apply sets only the fields the
// user changed: counts and flags that jobs changed meanwhile are kept, and the list keeps its own fields. A base
// name that apply sets is taken only when no area uses it and no files of that name exist. A new area whose
// edit leaves the description, the uplink or the AKA empty gets them as DbAddArea gives them.
struct AreaEdit
{
    std::string base_name;                   // the area to change; empty for a new area
    std::function<void(AreaRecord&)> apply;  // a new area starts from a zeroed record
};
// AREADB_NO_FILE_NAME when a new area found no free base name (the other edits are made).
AreaDbResult DbApplyAreaEdits(std::span<const AreaEdit> edits);
// Adds an area at the end of the list; see the area list rules. out_index gets its position. uplink may be null.
AreaDbResult DbAddArea(AreaRecord record, int& out_index, const char* uplink, bool no_defaults);
// While set, new areas are the extended search's result area: group "EX_SEARCH" and its description.
void SetCreatingSearchResultArea(bool on);
// Finds an area by tag (creating it when asked), opens its files and gives its index.
AreaDbResult DbGetAreaHandle(std::string_view tag, int& out_index, bool create, const char* uplink);

// Opens the area's header and text files when they are closed.
AreaDbResult DbOpenAreaFiles(int index);
void DbCloseAreaFiles();
// Puts what was written to the open area files since their last flush on the disk; files not written since are
// left alone.
void DbFlushFiles();
// Shut-down: saves the list, closes every file and frees the list.
void DbCloseAreas();

// A copy of the list for the area dialog to undo its changes.
bool DbSaveAreaSnapshot();     // false after "E_MEM_OUT"
bool DbRestoreAreaSnapshot();  // copies the snapshot back, saves the list and frees the snapshot
bool DbFreeAreaSnapshot();

// Flags and counts --------------------------------------------------------------------------------------------

// mode 1 sets the scan flag, 0 clears it; the list is saved only when the flag changed; "$BBSMAILS$" never
// changes.
AreaDbResult DbSetAreaScanFlag(int index, int mode);
int DbGetAreaScanFlag(int index);  // 0 or 1 (0 for a bad index)

inline constexpr int kLockAreaOperation = 100;
inline constexpr int kUnlockAreaOperation = 50;
// Advisory lock of an area: 100 locks (AREADB_LOCKED when already locked), 50 unlocks.
AreaDbResult DbLockArea(int index, int operation);

// Counts the headers and those with the read flag.
AreaDbResult DbCountMails(int index, int& total, int& read);
// Store the counts into the record and save the list.
AreaDbResult DbUpdateReadInfo(int index);
AreaDbResult DbUpdateAllReadInfo();
AreaDbResult DbAddReadCount(int index, int delta);
AreaDbResult DbSetAllRead(int index);    // read count = total count
AreaDbResult DbSetAreaLocal(int index);  // carbon-copy field = 1

}  // namespace core
