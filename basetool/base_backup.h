#pragma once
// The backup of the whole message base: the area list and every area's header and text file of a folder go into
// one ZIP archive of bare file names beside them, "Архив базы на " + today's date + ".zip". The archive is
// built under a name of its own in that folder, read back with every entry's CRC tested and only then renamed
// over an older archive of the same name; whatever goes wrong on the way leaves the older one as it was.

#include <string>
#include <string_view>

#include "basetool/base_archive_progress.h"

namespace basetool {

struct BackupResult
{
    enum class Outcome {
        Made,
        NoFolder,    // the folder does not exist: no archive
        NotRenamed,  // the new archive was whole but could not take its name
        Failed,      // a file not added, a write or a test that failed, or the user's stop (cause says which)
    };
    Outcome outcome = Outcome::Failed;
    std::string archive;  // the archive's final name
    std::string cause;    // what went wrong, for the user (ANSI page)
    bool Made() const { return outcome == Outcome::Made; }
};

// The archive's final name for the folder (trailing blanks cut, a separator added) and the date (a date-time).
std::string BackupArchiveName(std::string_view folder, double today);

// Backs up the base in the folder. progress may be empty.
BackupResult BackupBase(std::string_view folder, double today, const ArchiveProgress& progress);

}  // namespace basetool
