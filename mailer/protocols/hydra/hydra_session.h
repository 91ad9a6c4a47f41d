#pragma once
// `HydraSession`: the outgoing call's transfer when both sides agreed on Hydra. The send list goes out and the
// other side's files come in, in one batch both ways, then a second batch in which this side only announces
// its end and takes what the other side still sends.

#include <string>
#include <vector>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/transfer/send_files.h"
#include "platform/serial/com_port.h"

namespace mailer {

struct TransferOutcome
{
    int result = -1;
    std::string status_text = "OK";
    // The entries of the send list that reached the other side; only their lines leave the outbound lists.
    std::vector<std::string> sent_paths;
};

struct TransferRequest
{
    platform::serial::Port port = 0;
    std::vector<OutgoingFile> files;
    std::string outbound_directory;  // of the called system
};

// 1 when the transfer completed, -1 when it was aborted.
TransferOutcome HydraSession(const TransferRequest& request, const RemoteSessionData& remote);

}  // namespace mailer
