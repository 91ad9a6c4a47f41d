#include "mailproc/scripts/script_runner_service.h"

#include <atomic>
#include <mutex>

#include "core/logs/job_log.h"

namespace mailproc {

namespace {

// No script runner is built into this program yet: every start is refused.
class NotBuiltScriptRunner final : public ScriptRunnerService
{
public:
    bool Start(const std::string&) override
    {
        std::call_once(m_noted, [] { core::WriteLog(core::kEventsLog, "Script runner: not available in this build"); });
        return false;
    }
    bool Running() override { return false; }
    void RequestBreak() override {}

private:
    std::once_flag m_noted;
};

NotBuiltScriptRunner& StandIn()
{
    static NotBuiltScriptRunner service;
    return service;
}

std::atomic<ScriptRunnerService*> g_service{nullptr};

}  // namespace

ScriptRunnerService& ScriptRunner()
{
    ScriptRunnerService* service = g_service.load();
    return service ? *service : StandIn();
}

void SetScriptRunnerService(ScriptRunnerService* service)
{
    g_service = service;
}

}  // namespace mailproc
