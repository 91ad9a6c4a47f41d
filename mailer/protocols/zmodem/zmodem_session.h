#pragma once
// `ZModemSession`: the outgoing call's transfer when the handshake settled on ZModem: this side sends its
// files first, as ZModem sender, then receives the other side's as ZModem receiver. It succeeds only when both
// directions end 0.

#include "mailer/emsi/emsi_dat.h"
#include "mailer/protocols/zmodem/zmodem_files.h"
#include "mailer/transfer/bad_xfer.h"
#include "mailer/transfer/transfer_session.h"

namespace mailer {

// The outgoing call's file handling: sent files inside the called system's outbound are deleted, received
// files go through bad-transfer recovery, the operator's skip requests are honoured.
class SessionSendFiles final : public ZSendFiles
{
public:
    SessionSendFiles(const std::vector<OutgoingFile>& files, std::string outbound_directory);
    bool Next(SendFile& out) override;
    void Sent(SendFile& file) override;
    const std::vector<std::string>& SentPaths() const { return m_sent; }

private:
    const std::vector<OutgoingFile>& m_files;
    std::string m_outbound;
    std::size_t m_next = 1;
    std::vector<std::string> m_sent;
};

class SessionReceiveFiles final : public ZReceiveFiles
{
public:
    ZOfferAnswer Offer(const ZOffer& offer, std::string& path) override;
    ZProgressAnswer Progress(std::int64_t position) override;
    void Finished(bool remove) override;
    void Broken() override;

private:
    ReceiveTarget m_target;
};

// The result is the combined exit code: 0 only when both directions ended 0, else the receive's code when it
// failed, else the send's.
TransferOutcome ZModemSession(const TransferRequest& request, const RemoteSessionData& remote);

}  // namespace mailer
