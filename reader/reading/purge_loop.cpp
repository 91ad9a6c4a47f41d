#include "reader/reading/purge_loop.h"

#include <string>

#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/logs/status_channel.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_purge.h"
#include "core/settings/profile_settings.h"
#include "mailproc/jobs/purge_status_service.h"
#include "reader/reading/with_tag.h"

namespace reader {

namespace {

// The line goes to the purge log and, through the status channel, to the purge window's list ("PAL"); then
// the window shows the counters ("UPDATE_PURGE"). Lines are carried one by one, refreshes may be merged.
void Report(int current, int total, const std::string& line)
{
    core::WriteLog(core::kPurgerLog, line);
    mailproc::SetPurgeProgress({current, total});
    core::PostStatusCommand("PAL " + line);
    core::PostStatusCommand("UPDATE_PURGE");
}

}  // namespace

void PurgeAreas(int first, int last)
{
    const int total = last - first;
    const bool skip_auto_save = core::ProfileGetInt(core::ProfileSection::Purger, "NotProcAsaved", 0) != 0;
    core::DbPurgeTotals().Reset();
    Report(0, total, core::LangText2("Start Purge", "Начало сжатия базы"));
    for (int index = first; index < last; ++index) {
        const int current = index - first + 1;
        core::AreaRecord area;
        if (core::DbGetAreaByIndex(index, area) != core::AREADB_OK)
            continue;
        const std::string tag = area.tag.Get();
        if (skip_auto_save && area.IsAutoSave()) {
            Report(current, total, WithTag(core::LangText2("Skipped %s", "Пропущена %s"), tag));
            continue;
        }
        if (core::DbLockArea(index, core::kLockAreaOperation) == core::AREADB_LOCKED) {
            (void)core::PendingPurges().Add(index);
            Report(current, total,
                   WithTag(core::LangText2("Locked %s, purged on exit", "%s занята, будет сжата при выходе"), tag));
            continue;
        }
        const bool purged = core::DbPurgeArea(index) == core::AREADB_OK;
        (void)core::DbLockArea(index, core::kUnlockAreaOperation);
        Report(current, total,
               WithTag(purged ? core::LangText2("Purged %s", "Сжата %s")
                              : core::LangText2("Failed purging %s", "Ошибка при сжатии %s"),
                       tag));
    }
    Report(total, total, core::LangText2("Purge ended", "Сжатие базы закончено"));
}

}  // namespace reader
