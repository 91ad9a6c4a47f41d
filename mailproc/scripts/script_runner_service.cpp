#include "mailproc/scripts/script_runner_service.h"

#include <filesystem>

#include "core/settings/base_paths.h"
#include "core/util/service_slot.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/jobs/script_engine_service.h"
#include "mailproc/jobs/script_state.h"
#include "mailproc/scripts/script_runner.h"
#include "mailproc/scripts/script_station_host.h"
#include "platform/win/file_system.h"

namespace mailproc {

namespace {

constexpr const char* kAutoexecScript = "autoexec.vks";

// The script thread's runner: RunScript over the station's host.
class StationScriptEngine final : public ScriptEngineService
{
public:
    int RunScript(const std::string& path) override { return mailproc::RunScript(StationScriptHost(), path); }
    void ScriptThreadEnded() override
    {
        if (ScriptUpdateDisabled()) {
            SetScriptUpdateDisabled(false);
            (void)StationScriptHost().ReaderCommand("ENABLEUPDATE", {});
        }
    }
};

// The starters of the run: the script thread of the job threads.
class StationScriptRunner final : public ScriptRunnerService
{
public:
    StationScriptRunner() { SetScriptEngineService(&m_engine); }
    bool Start(const std::string& path) override { return JobThreads().StartScript(path); }
    bool Running() override { return JobThreads().ScriptRunning(); }
    void RequestBreak() override { ScriptAbortRequest() = 1; }

private:
    StationScriptEngine m_engine;
};

constinit core::ServiceSlot<ScriptRunnerService, StationScriptRunner> g_slot;

// The same folder, whatever way it is written.
bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

ScriptRunnerService& ScriptRunner()
{
    return g_slot.Get();
}

void SetScriptRunnerService(ScriptRunnerService* service)
{
    g_slot.Set(service);
}

bool AutoexecScriptAllowed()
{
    // The inbound receives files from outside: a script planted there must never run by itself.
    const std::string inbound = core::InboundPath();
    return inbound.empty() || !SameFolder(inbound, platform::win::GetCurrentDirectory());
}

int RunAutoexecScript()
{
    if (ScriptRunner().Running())
        return 0;
    if (platform::win::IsFile(kAutoexecScript) && AutoexecScriptAllowed())
        (void)ScriptRunner().Start(platform::win::GetCurrentDirectory() + "/" + kAutoexecScript);
    return 1;
}

int StartScript(const std::string& path)
{
    if (ScriptRunner().Running())
        return 0;
    return ScriptRunner().Start(path) ? 1 : 0;
}

}  // namespace mailproc
