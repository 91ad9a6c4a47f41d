#include "mailproc/jobs/nodelist_compiler_service.h"

#include <mutex>

#include "core/logs/job_log.h"
#include "core/util/service_slot.h"

namespace mailproc {

namespace {

// No nodelist compiler is built into this program yet: the index files stay as they are.
class NotBuiltNodelistCompiler final : public NodelistCompilerService
{
public:
    void CompileNodelists() override { core::NoteNotBuilt(m_noted, core::kNodelistLog, "Nodelist compiler"); }

private:
    std::once_flag m_noted;
};

constinit core::ServiceSlot<NodelistCompilerService, NotBuiltNodelistCompiler> g_slot;

}  // namespace

NodelistCompilerService& NodelistCompiler()
{
    return g_slot.Get();
}

void SetNodelistCompilerService(NodelistCompilerService* service)
{
    g_slot.Set(service);
}

}  // namespace mailproc
