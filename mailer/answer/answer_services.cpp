#include "mailer/answer/answer_services.h"

#include <mutex>

#include "mailer/fax/fax_reception.h"
#include "mailer/freq/request_server.h"

namespace mailer {

namespace {

// The station's request server: the first request file of the folder answered for the caller.
int StationRequestServer(const FileRequestCall& call)
{
    if (call.caller == nullptr || call.send_list == nullptr)
        return 0;
    return AnswerFileRequests(call.request_folder, *call.caller, *call.send_list) ? 1 : 0;
}

std::mutex g_lock;
FileRequestServer g_request_server = StationRequestServer;
FaxReceiver g_fax_receiver = [](platform::serial::Port port) { return ReceiveFax(port); };

}  // namespace

void SetFileRequestServer(FileRequestServer server)
{
    const std::lock_guard lock(g_lock);
    g_request_server = server ? std::move(server) : StationRequestServer;
}

int AnswerFileRequests(const FileRequestCall& call)
{
    FileRequestServer server;
    {
        const std::lock_guard lock(g_lock);
        server = g_request_server;
    }
    return server(call);
}

void SetFaxReceiver(FaxReceiver receiver)
{
    const std::lock_guard lock(g_lock);
    if (receiver)
        g_fax_receiver = std::move(receiver);
    else
        g_fax_receiver = [](platform::serial::Port port) { return ReceiveFax(port); };
}

int ReceiveFaxCall(platform::serial::Port port)
{
    FaxReceiver receiver;
    {
        const std::lock_guard lock(g_lock);
        receiver = g_fax_receiver;
    }
    return receiver(port);
}

}  // namespace mailer
