#include "mailer/queue/outbound_queue_service.h"

#include <algorithm>
#include <mutex>

#include "core/address/fido_address.h"
#include "core/config/tab_fields.h"
#include "core/logs/job_log.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "core/util/service_slot.h"

namespace mailer {

namespace {

// No mailer window is built into this program yet, so there is no queue to call: it is empty.
class NotBuiltOutboundQueue final : public OutboundQueueService
{
public:
    int Count() override
    {
        core::NoteNotBuilt(m_noted, core::kMailerLog, "Outbound queue");
        return 0;
    }
    std::string Line(int) override { return {}; }
    void SetCallState(int, std::string_view) override {}
    std::vector<int> Selected() override { return {}; }
    void Select(int, bool) override {}
    void ClearSelectionAndStates() override {}
    void SetSessionControls(bool) override {}

private:
    std::once_flag m_noted;
};

constinit core::ServiceSlot<OutboundQueueService, NotBuiltOutboundQueue> g_slot;

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

}  // namespace

OutboundQueueService& OutboundQueue()
{
    return g_slot.Get();
}

void SetOutboundQueueService(OutboundQueueService* service)
{
    g_slot.Set(service);
}

int GetQueueEntry(OutboundQueueService& queue, int index, QueueCall& out)
{
    out = QueueCall{};
    if (index < 0 || index >= queue.Count())
        return 0;
    const std::string line = queue.Line(index);
    out.phone = Field(line, kQueuePhone);
    out.password = Field(line, kQueuePassword);
    out.own_address = Field(line, kQueueOwnAddress);
    std::string address = Field(line, kQueueAddress);
    if (!address.empty() && address[0] == '>')
        address.erase(0, std::min<std::size_t>(3, address.size()));
    core::CFidoAddress fido(address);
    out.outbound_directory = core::MakePath(core::OutboundPath(), fido.GetDirName());
    return 1;
}

}  // namespace mailer
