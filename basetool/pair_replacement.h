#pragma once
// Replacing the header and text files of an area by a new pair, the one way every command of the tool that
// rewrites an area does it (repair, erase, rebuild of headers). The new files are written beside the old ones
// under the base's names for a new pair, the old ones get their ".bak" names as second names (hard links) where
// the command keeps them, and the new pair is committed by renaming it over the old, the text file first: a crash
// at any point leaves a pair that belongs together, which the next opening by the tool or the station completes.
// Every change asks the base guard first, and only areas with a base name of eight decimal digits are touched.

#include <string>

#include "platform/win/file.h"

namespace basetool {

class BaseGuard;

class PairReplacement
{
public:
    enum class Backup {
        None,     // the old files go
        Replace,  // the old files become "<name>.bak", replacing older ".bak" files
        Keep,     // the same, but an existing ".bak" file stops the replacement before any change
    };
    enum class Result {
        Done,
        Refused,        // the guard refused a change or the base name is not eight digits; nothing changed
        CannotCreate,   // the new files could not be made; nothing changed
        BackupFailed,   // a ".bak" name could not be given; nothing changed (failed_from, failed_to name it)
        NotCommitted,   // the new text file could not take its place; the old pair stays
        HeaderPending,  // committed, but the new header file waits under its new-pair name for the next opening
    };

    PairReplacement(BaseGuard& guard, std::string folder, std::string base_name);
    ~PairReplacement();
    PairReplacement(const PairReplacement&) = delete;
    PairReplacement& operator=(const PairReplacement&) = delete;

    // Makes the new pair, emptied and open for writing. failed_from names a file that could not be made.
    Result Begin();
    platform::win::File& NewHeader() { return m_hdr; }
    platform::win::File& NewText() { return m_mes; }
    // Makes the new pair durable and puts it in place of the old one.
    Result Commit(Backup backup);
    // Drops the new pair; the old one stays as it is.
    void Abandon();

    std::string HeaderPath() const;
    std::string TextPath() const;
    std::string NewHeaderPath() const;
    std::string NewTextPath() const;
    const std::string& FailedFrom() const { return m_failed_from; }
    const std::string& FailedTo() const { return m_failed_to; }

private:
    // The ".bak" names of the old files; on a failure whatever was given is taken back.
    Result GiveBackupNames(Backup backup);

    BaseGuard& m_guard;
    std::string m_folder;
    std::string m_base_name;
    platform::win::File m_hdr;
    platform::win::File m_mes;
    bool m_begun = false;
    std::string m_failed_from;
    std::string m_failed_to;
};

}  // namespace basetool
