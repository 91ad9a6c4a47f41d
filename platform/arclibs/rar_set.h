#pragma once
// The entries of a RAR archive and of the further volumes of its set, from the archive's own block headers:
// an entry that goes on in the next volume is completed (its CRC, its size) when that volume is added, so each
// entry is one item whatever the number of volumes it spans.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/arclibs/rar_blocks.h"

namespace platform::arclibs {

struct RarSetEntry
{
    RarFileInfo file;        // from the block the entry begins in; CRC and flags of its last part
    std::size_t volume = 0;  // the volume it begins in
    bool complete = true;    // false while it goes on in a volume not added yet
};

// What adding a volume found.
enum class RarSetStatus {
    Ok,
    CannotOpen,
    NotRar,
    OtherVersion,      // a layout not read here
    Damaged,           // the first block does not hold together
    EncryptedHeaders,  // the names are encrypted
    NotNextVolume,     // the volume does not go on with the entry the set waits for
};

class RarVolumeSet
{
public:
    // The first volume (or a single archive), in the file system's spelling. A marker not at the start
    // (a self-extracting archive) is looked for in the first MiB.
    RarSetStatus Open(const std::string& path);
    // The next volume, when WaitsForVolume.
    RarSetStatus AddVolume(const std::string& path);

    const std::vector<RarSetEntry>& Entries() const { return m_entries; }
    const std::vector<std::string>& Volumes() const { return m_volumes; }
    const RarArchiveInfo& Info() const { return m_info; }
    // The last entry goes on in a volume not added yet, or the last volume says another one follows.
    bool WaitsForVolume() const { return m_more_volumes || WaitsForEntry(); }
    bool WaitsForEntry() const { return !m_entries.empty() && !m_entries.back().complete; }
    // Where the set's own naming puts the next volume ("" when it cannot be formed).
    std::string ExpectedNextVolume() const;
    // A volume's walk stopped at a block that does not hold together: the entries behind it are not known.
    bool Damaged() const { return m_damaged; }

private:
    RarSetStatus Walk(const std::string& path, bool first);

    RarArchiveInfo m_info;
    std::vector<std::string> m_volumes;
    std::vector<RarSetEntry> m_entries;
    bool m_damaged = false;
    bool m_more_volumes = false;  // the last volume's end block says another one follows
};

}  // namespace platform::arclibs
