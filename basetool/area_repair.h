#pragma once
// The rebuild of one area from its text file, without a window: the markers of the text records are found in the
// ".mes" file, each record is matched with the header that points at it, and a new pair of files is written from
// what is sound and put in place of the old one (the old files stay as ".bak"). Headers are taken in their own
// order: the station sorts headers and appends the new text of a replaced mail, so the text file's order is not
// theirs. A record that no header points at is rebuilt from its prefix, unless the mail its prefix names has a
// record of its own (it is then an old copy and dropped). Everything the rebuild finds goes to the protocol.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/file.h"

namespace basetool {

class BaseGuard;

struct RepairOptions
{
    bool mark_read = false;     // every rebuilt mail gets the read bit
    bool mark_scanned = false;  // a rebuilt mail that is new also gets the scanned bit
    bool detailed = false;      // the detailed lines of the protocol are written
};

// The protocol's two writers (texts in the ANSI page in use).
struct RepairProtocol
{
    std::function<void(const std::string& text)> line;
    std::function<void(const std::string& text)> error;
};

enum class RepairStage { Search, Check };
// Called while the text file is searched (position and maximum in bytes) and after every mail (mail number and
// number of markers found); the window pumps its queue there.
using RepairProgress = std::function<void(RepairStage stage, std::int64_t position, std::int64_t maximum)>;

enum class RepairOutcome {
    Repaired,
    NoHeaderFile,  // protocol line; area skipped
    NoTextFile,    // protocol line; area skipped
    BadBaseName,   // not eight decimal digits: protocol line; area skipped
    Refused,       // the guard refused the change (its box said why); nothing changed
    CannotOpen,    // the area's files cannot be read; the caller shows its box
    CannotCreate,  // the new files cannot be made; the caller shows its box
    Failed,        // a read or write failed on the way: the area's files are unchanged; the caller shows its box
    NotReplaced,   // rebuilt, but the new files could not take the old ones' place (protocol lines say which)
};

// Rebuilds the area of the base name in the folder (with its separator), whose tag is given as the area list
// holds it.
RepairOutcome RepairArea(BaseGuard& guard, const std::string& folder, const std::string& base_name,
                         const std::string& tag, const RepairOptions& options, const RepairProtocol& protocol,
                         const RepairProgress& progress);

// The offsets of every marker in the file, in increasing order, found in chunks of 131101 bytes that overlap by
// 15; false when a read fails.
[[nodiscard]] bool FindMarkers(platform::win::File& mes, std::vector<std::int64_t>& out,
                               const RepairProgress& progress);

}  // namespace basetool
