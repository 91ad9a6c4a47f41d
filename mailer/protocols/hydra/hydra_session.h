#pragma once
// `HydraSession`: the outgoing call's transfer when both sides agreed on Hydra. The send list goes out and the
// other side's files come in, in one batch both ways, then a second batch in which this side only announces
// its end and takes what the other side still sends.

#include "mailer/emsi/emsi_dat.h"
#include "mailer/transfer/transfer_session.h"

namespace mailer {

// 1 when the transfer completed, -1 when it was aborted.
TransferOutcome HydraSession(const TransferRequest& request, const RemoteSessionData& remote);

}  // namespace mailer
