// The bodies of the tosser, purger, compile and script threads.
#include <string>

#include "core/logs/job_log.h"
#include "core/logs/status_channel.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_setup_gate.h"
#include "mailproc/jobs/job_context.h"
#include "mailproc/jobs/nodelist_compiler_service.h"
#include "mailproc/jobs/script_engine_service.h"
#include "mailproc/jobs/script_state.h"
#include "mailproc/tosser/tosser_counters.h"
#include "mailproc/tosser/tosser_run.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/win/sync.h"

namespace mailproc {

namespace {

// A line of the purge window, and of the purge log.
void PurgeLine(const std::string& text)
{
    core::WriteLog(core::kPurgerLog, text);
    core::PostStatusCommand("PAL " + text);
}

}  // namespace

int NodelistCompileThread(JobContext& job)
{
    job.sound("NLCOMP_START");
    NodelistCompiler().CompileNodelists();
    job.sound("NLCOMP_END");
    return 9;
}

int PurgerThread(JobContext& job, int start_index)
{
    PurgeLine("Syncronizing Threads...");
    (void)job.job_mutex->Lock();
    core::WaitWhileAreaDialogOpen([] { PurgeLine("Waiting for completion of area setup"); });
    job.sound("PURGER_START");
    (void)core::BackupAreaFile(core::kAreaListName, "areasp.wwd", true);
    job.host->SetJobBusy(Job::Purger, true);
    PurgeLine("Starting Purge");
    int count = 0;
    (void)core::DbGetAreaCount(count);
    bool purged = true;
    if (start_index < 0)
        job.host->PurgeAreas(0, count);
    else if (start_index < count)
        job.host->PurgeAreas(start_index, start_index + 1);
    else
        purged = false;  // no such area
    if (purged) {
        PurgeLine("Update Mail-Read Info");
        (void)core::DbUpdateAllReadInfo();
    }
    job.host->SetJobBusy(Job::Purger, false);
    job.job_mutex->Unlock();
    PurgeLine("Ended");
    job.sound("PURGER_END");
    return 10;
}

int ScriptThread(JobContext& job, const std::string& path)
{
    ScriptAbortRequest() = 0;
    SetCurrentScriptPath("");
    job.host->ShowScriptWindow(true);
    job.sound("SCRIPT_START");
    (void)ScriptEngine().RunScript(path);
    ScriptEngine().ScriptThreadEnded();
    job.host->ShowScriptWindow(false);
    job.sound("SCRIPT_END");
    return 11;
}

int TosserThread(JobContext& job)
{
    TosserWindowLine("Syncronizing Threads ...");
    (void)job.job_mutex->Lock();
    core::WaitWhileAreaDialogOpen([] { TosserWindowLine("Waiting for User to complete AREA-Setup"); });
    job.sound("TOSSER_START");
    (void)core::BackupAreaFile(core::kAreaListName, "areast.wwd", true);
    job.host->SetJobBusy(Job::Tosser, true);
    SetTosserStatusText("FIDO Tossing...");
    TossCounters().Clear();
    TosserStatusCommand("UPDATE_TOSSER");
    TosserWindowLine("Starting");
    // The job mutex is held already; the tosser's own entry takes it once more.
    RunTosser(*job.job_mutex);
    TosserWindowLine("Update Mail-Read Info ...");
    (void)core::DbUpdateAllReadInfo();
    job.job_mutex->Unlock();
    job.sound("TOSSER_END");
    TosserWindowLine("Flushing Files to Disk ...");
    core::DbFlushFiles();
    TosserWindowLine("End tossing");
    TosserWindowLine("");
    SetTosserStatusText("Idle");
    TosserStatusCommand("UPDATE_TOSSER");
    job.host->SetJobBusy(Job::Tosser, false);
    job.host->ReloadCurrentArea();
    return 3;
}

}  // namespace mailproc
