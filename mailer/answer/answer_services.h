#pragma once
// What an answered call hands to the request server and to fax reception: the station's own (mailer/freq and
// mailer/fax) unless another is set, as tests do; setting an empty function puts the station's back.

#include <functional>
#include <string>
#include <vector>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/outbound/send_list.h"
#include "platform/serial/com_port.h"

namespace mailer {

// The file requests a caller sent: the "*.REQ" files that lie in the folder (the inbound they were received
// into), answered by adding the requested files and the result mail to the send list. The number of requests
// answered.
struct FileRequestCall
{
    std::string request_folder;
    const RemoteSessionData* caller = nullptr;
    std::vector<FtnAddress> accepted_akas;  // the caller's AKAs the session serves, first its main one
    SendList* send_list = nullptr;
};
using FileRequestServer = std::function<int(const FileRequestCall& call)>;
void SetFileRequestServer(FileRequestServer server);
int AnswerFileRequests(const FileRequestCall& call);

// Fax reception on the open port, whose modem has just reported the fax connection; its result is not used.
using FaxReceiver = std::function<int(platform::serial::Port port)>;
void SetFaxReceiver(FaxReceiver receiver);
int ReceiveFaxCall(platform::serial::Port port);

}  // namespace mailer
