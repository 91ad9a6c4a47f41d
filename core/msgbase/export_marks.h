#pragma once
// The outbound scan's marks on the mails it exports. Under one hold of the area's mail lock (the lock a purge
// holds for its copy and swap), each mail the scan chose gets its status bits and its text is read, but only
// while the header still shows the mail the scan read before, still waiting for export: a purge, an edit or a
// scan in between leaves it for the next scan. The other status bits stay as they are now (a mail read
// meanwhile stays read).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/msgbase/area_db_result.h"
#include "core/msgbase/mail_header.h"

namespace core {

// The scan flag as the scan takes it: cleared in the list in memory only, and the list saved once at the end of
// the scan (a scan that never ends leaves the flags set on disk, and the next one takes the areas again). true
// when the flag was set.
bool DbTakeAreaScanFlag(int index);

struct ExportMark
{
    int n = 0;                     // the header's index when the scan read it
    MailHeader seen;               // the header as the scan read it
    std::uint32_t add_status = 0;  // the bits to set
    std::size_t text_limit = 0;    // a text longer than text_limit - 1 characters is cut there

    bool marked = false;  // the header was rewritten
    MailHeader header;    // as rewritten
    std::string text;     // without its terminating zero
};

// AREADB_OK, or why the area could not be taken; a mark whose header changed or could not be rewritten stays
// unmarked.
AreaDbResult DbMarkExported(int index, std::span<ExportMark> marks);
// Takes marks back when the scan could not write the mails out: each header that still shows its mark loses the
// bits the mark added, so the mail waits for the next scan.
AreaDbResult DbUnmarkExported(int index, std::span<const ExportMark> marks);

}  // namespace core
