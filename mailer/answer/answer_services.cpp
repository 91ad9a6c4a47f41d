#include "mailer/answer/answer_services.h"

#include <mutex>

#include "core/logs/job_log.h"

namespace mailer {

namespace {

std::mutex g_lock;
FileRequestServer g_request_server;
FaxReceiver g_fax_receiver;
std::once_flag g_requests_noted;
std::once_flag g_fax_noted;

}  // namespace

void SetFileRequestServer(FileRequestServer server)
{
    const std::lock_guard lock(g_lock);
    g_request_server = std::move(server);
}

int AnswerFileRequests(const FileRequestCall& call)
{
    FileRequestServer server;
    {
        const std::lock_guard lock(g_lock);
        server = g_request_server;
    }
    if (server)
        return server(call);
    core::NoteNotBuilt(g_requests_noted, core::kMailerLog, "File-request server");
    return 0;
}

void SetFaxReceiver(FaxReceiver receiver)
{
    const std::lock_guard lock(g_lock);
    g_fax_receiver = std::move(receiver);
}

int ReceiveFaxCall(platform::serial::Port port)
{
    FaxReceiver receiver;
    {
        const std::lock_guard lock(g_lock);
        receiver = g_fax_receiver;
    }
    if (receiver)
        return receiver(port);
    core::NoteNotBuilt(g_fax_noted, core::kMailerLog, "Fax reception");
    return 0;
}

}  // namespace mailer
