#include "mailproc/jobs/nodelist_compiler_service.h"

#include "core/util/service_slot.h"
#include "mailproc/nodelist/nodelist_compiler.h"

namespace mailproc {

namespace {

class StationNodelistCompiler final : public NodelistCompilerService
{
public:
    void CompileNodelists() override { mailproc::CompileNodelists(); }
};

constinit core::ServiceSlot<NodelistCompilerService, StationNodelistCompiler> g_slot;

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
