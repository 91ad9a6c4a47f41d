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
        Note();
        return false;
    }
    bool Running() override { return false; }
    void RequestBreak() override {}
    bool Available() override
    {
        Note();
        return false;
    }

private:
    void Note() { core::NoteNotBuilt(m_noted, core::kEventsLog, "Script runner"); }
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
