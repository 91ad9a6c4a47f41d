#include "mailproc/scripts/script_runner_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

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

constinit core::ServiceSlot<ScriptRunnerService, NotBuiltScriptRunner> g_slot;

}  // namespace

ScriptRunnerService& ScriptRunner()
{
    return g_slot.Get();
}

void SetScriptRunnerService(ScriptRunnerService* service)
{
    g_slot.Set(service);
}

}  // namespace mailproc
