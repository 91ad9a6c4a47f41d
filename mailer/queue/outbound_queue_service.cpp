#include "mailer/queue/outbound_queue_service.h"

#include <algorithm>
#include <atomic>

#include "core/address/fido_address.h"
#include "core/config/tab_fields.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailer/queue/outbound_queue_list.h"

namespace mailer {

namespace {

constinit std::atomic<OutboundQueueService*> g_service{nullptr};

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

}  // namespace

OutboundQueueService& OutboundQueue()
{
    OutboundQueueService* service = g_service.load();
    return service ? *service : TheOutboundQueue();
}

void SetOutboundQueueService(OutboundQueueService* service)
{
    g_service.store(service);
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
