#include "mailproc/tosser/traffic_log.h"

#include <cstdio>

#include "core/msgbase/area_database.h"
#include "platform/win/file.h"

namespace mailproc {

bool WriteTrafficLog(const char* kind_letter, const AreaCounts& counts, std::time_t now)
{
    std::string lines;
    for (int i = 0; i <= counts.Highest(); ++i) {
        const int n = counts.Count(i);
        if (n <= 0)
            continue;
        core::AreaRecord area;
        if (core::DbGetAreaByIndex(i, area) != core::AREADB_OK)
            continue;
        char head[32];
        std::snprintf(head, sizeof head, "%s %lx ", kind_letter, static_cast<unsigned long>(now));
        lines += head + area.tag.Get() + " " + std::to_string(n) + "\n";
    }
    if (lines.empty())
        return true;
    namespace pw = platform::win;
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::OpenAlways;
    mode.append = true;
    return file.Open(kTrafficLogName, mode) == pw::FileError::None && file.Write(lines) == pw::FileError::None;
}

}  // namespace mailproc
