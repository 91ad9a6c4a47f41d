#include "mailproc/jobs/script_engine_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace mailproc {

namespace {

// No script runner is built into this program yet: a script gives no line.
class NotBuiltScriptEngine final : public ScriptEngineService
{
public:
    int RunScript(const std::string&) override
    {
        core::NoteNotBuilt(m_noted, core::kEventsLog, "Script runner");
        return 0;
    }

private:
    std::once_flag m_noted;
};

constinit core::ServiceSlot<ScriptEngineService, NotBuiltScriptEngine> g_slot;

}  // namespace

ScriptEngineService& ScriptEngine()
{
    return g_slot.Get();
}

void SetScriptEngineService(ScriptEngineService* service)
{
    g_slot.Set(service);
}

}  // namespace mailproc
