#pragma once
// The directory of compiled lists ("$NL_IDX$.DAT") as the look-ups keep it for the run, and the nodelist index
// lock. The table is read from its file at the first look-up of the run; the compiler puts a new one in place
// together with the new index files while it holds the lock, so a look-up that holds the lock sees a table and
// index files of one compile.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mailproc/nodelist/nodelist_index_files.h"

namespace mailproc {

using NodelistDirectory = std::vector<NodelistDirEntry>;  // entry 0 is the header

// LoadNodelistDirectory: 1 when the table is loaded (read from its file at the first call that finds it) and
// the file of every list it names exists; 0 otherwise (a missing file leaves the table unloaded).
int LoadNodelistDirectory();

// The table as it is now; null while it is not loaded. The caller holds the lock for a table that matches the
// index files.
std::shared_ptr<const NodelistDirectory> CurrentNodelistDirectory();
// Puts a new table in place (the compiler, while it holds the lock); null unloads it.
void InstallNodelistDirectory(std::shared_ptr<const NodelistDirectory> table);

// The directory's bytes as the file holds them, and a table read from such bytes (whole entries only, at most
// 253).
std::string EncodeNodelistDirectory(const NodelistDirectory& table);
NodelistDirectory DecodeNodelistDirectory(std::string_view bytes);

// LockNodelistIndex, UnlockNodelistIndex: the nodelist index lock; NodelistIndexGuard holds it for a scope.
void LockNodelistIndex();
void UnlockNodelistIndex();
using NodelistIndexGuard = std::lock_guard<std::recursive_mutex>;
std::recursive_mutex& NodelistIndexLock();

}  // namespace mailproc
