#pragma once
// The restore of the message base from a ZIP archive, into the folder of the loaded area list. The archive's
// entries are listed first: area lists ("*.wwd") and the areas' files (eight digits and ".hdr" or ".mes") are
// taken, other bare names only when the user says so, names with a path never. Every entry to be written is
// tested before the first file is touched, and each is written beside its target and renamed over it, so that a
// damaged archive leaves the base as it was.

#include <functional>
#include <string>
#include <vector>

#include "basetool/base_archive_progress.h"

namespace basetool {

struct RestoreEntry
{
    enum class Kind {
        Base,     // a file of the base: taken
        Other,    // another bare name: taken when the user agrees
        Refused,  // a name with a path, or one that names no file of the folder: never
    };
    int index = 0;     // in the archive
    std::string name;  // as stored, in the ANSI page
    Kind kind = Kind::Refused;
    bool exists = false;  // a file of the name is in the folder
};

// The kind of a stored name.
RestoreEntry::Kind RestoreKindOf(const std::string& name);

struct RestoreListing
{
    bool ok = false;
    std::string cause;  // when not ok: the archive could not be read
    std::vector<RestoreEntry> entries;
};
RestoreListing ListRestore(const std::string& archive, const std::string& folder);

struct RestoreResult
{
    bool done = false;
    std::string cause;                 // when not done; nothing was written when written is empty
    std::vector<std::string> written;  // the files written, full paths
};
// Writes the entries of the archive at the indexes into the folder. may_change is asked for every target
// before anything is written (false ends the run, its caller told the user why).
RestoreResult RestoreEntries(const std::string& archive, const std::string& folder, const std::vector<int>& indexes,
                             const ArchiveProgress& progress,
                             const std::function<bool(const std::string&)>& may_change);

}  // namespace basetool
