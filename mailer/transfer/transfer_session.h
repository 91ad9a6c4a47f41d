#pragma once
// What an outgoing call hands the transfer protocol of its session, and what it gets back.

#include <cstddef>
#include <string>
#include <vector>

#include "mailer/transfer/send_files.h"
#include "platform/serial/com_port.h"

namespace mailer {

struct TransferRequest
{
    platform::serial::Port port = 0;
    std::vector<OutgoingFile> files;
    std::string outbound_directory;  // of the called system: files sent from inside it are deleted
    std::size_t max_block = 8192;    // ZModem's largest block: 8192 (ZedZap), 1024 for plain ZModem
};

struct TransferOutcome
{
    int result = -1;
    std::string status_text = "OK";
    // The entries of the send list that reached the other side; only their lines leave the outbound lists.
    std::vector<std::string> sent_paths;
};

}  // namespace mailer
