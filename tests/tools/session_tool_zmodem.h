#pragma once
// The ZModem parts of the session tool: the session after a handshake, and the sender, the receiver and the
// protocol library alone on the line.

#include <string>
#include <vector>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/transfer/transfer_session.h"
#include "platform/serial/com_port.h"

namespace sessiontool {

mailer::TransferOutcome RunZModemSession(const mailer::TransferRequest& request,
                                         const mailer::RemoteSessionData& remote);
// zsend, zrecv, libsend, librecv: the exit code (0 success); the report's lines.
int RunZModemMode(const std::string& mode, platform::serial::Port port, const std::vector<mailer::OutgoingFile>& files,
                  const std::string& outbound, const std::string& into, bool small_blocks,
                  std::vector<std::string>& report);

}  // namespace sessiontool
