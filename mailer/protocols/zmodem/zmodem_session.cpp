#include "mailer/protocols/zmodem/zmodem_session.h"

#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "mailer/protocols/zmodem/zmodem_frame.h"
#include "mailer/protocols/zmodem/zmodem_receiver.h"
#include "mailer/protocols/zmodem/zmodem_sender.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/bad_xfer.h"
#include "mailer/transfer/call_charge.h"
#include "mailer/transfer/carrier_line.h"
#include "mailer/transfer/session_log.h"
#include "mailer/transfer/text_format.h"
#include "mailer/transfer/transfer_texts.h"
#include "platform/win/file_system.h"

namespace mailer {

SessionSendFiles::SessionSendFiles(const std::vector<OutgoingFile>& files, std::string outbound_directory)
    : m_files(files), m_outbound(std::move(outbound_directory))
{
}

bool SessionSendFiles::Next(SendFile& out)
{
    // An entry that cannot be opened is logged by OpenSendFile and passed over; the batch goes on.
    while (m_next <= m_files.size()) {
        if (OpenSendFile(m_files, m_next++, out))
            return true;
    }
    return false;
}

void SessionSendFiles::Sent(SendFile& file)
{
    m_sent.push_back(file.path);
    if (PathInsideDirectory(file.path, m_outbound)) {
        file.file.Close();
        (void)platform::win::DeleteFile(file.path);
    }
}

ZOfferAnswer SessionReceiveFiles::Offer(const ZOffer& offer, std::string& path)
{
    ReceiveSkipRequest() = kSkipNone;
    const int answer = BadXferLookup(offer.name, offer.size, offer.time, m_target);
    path = m_target.path;
    return answer == kAlreadyHave   ? ZOfferAnswer::AlreadyHave
           : answer == kSkipOffered ? ZOfferAnswer::Skip
                                    : ZOfferAnswer::Receive;
}

ZProgressAnswer SessionReceiveFiles::Progress(std::int64_t)
{
    const int request = ReceiveSkipRequest().exchange(kSkipNone);
    if (request == kSkipFile)
        return ZProgressAnswer::Skip;
    if (request == kRemoveFile) {
        m_target.keep_entry = false;
        return ZProgressAnswer::Remove;
    }
    return ZProgressAnswer::GoOn;
}

void SessionReceiveFiles::Finished(bool remove)
{
    const FinishResult done =
        FinishBadXfer(m_target, remove || ReceiveSkipRequest().exchange(kSkipNone) == kRemoveFile);
    if (!done.new_name.empty()) {
        core::MailerLogLine("  -> " + done.new_name);
        LogSessionF("+HRECV: Dup file renamed: %s", done.new_name.c_str());
    }
}

void SessionReceiveFiles::Broken()
{
    AbortBadXfer(m_target);
}

TransferOutcome ZModemSession(const TransferRequest& request, const RemoteSessionData& remote)
{
    (void)core::SetMailerStateText(core::LangText2("Session ZModem", "Сессия ZModem"));
    UpdateCostDisplay();
    core::UpdateMailerWindow();
    core::MailerLogLine(core::LangText2("== Start ZModem session", "== Начало сессии ZModem"));

    const auto expected_receive = static_cast<std::int64_t>(remote.traffic);
    const auto expected_send = static_cast<std::int64_t>(SumSendListSizes(request.files));
    LogSessionF("Traffic: recieve-%d send-%d", static_cast<int>(expected_receive), static_cast<int>(expected_send));

    CarrierLine line(request.port, [] { return MailerAbortState() == kAbortRequested; });
    ZModemLink link(line);

    core::MailerLogLine(core::LangText2("== Sending ZModem", "== Передача ZModem"));
    SessionSendFiles sending(request.files, request.outbound_directory);
    ZModemSender sender(link, sending, request.max_block);
    sender.SetExpectedTotal(expected_send);
    const ZEnd sent = sender.Run();
    std::string text = ZModemExitText(sent.code);

    core::MailerLogLine(core::LangText2("== Recieving ZModem", "== Прием ZModem"));
    SessionReceiveFiles receiving;
    ZModemReceiver receiver(link, receiving);
    receiver.SetExpectedTotal(expected_receive);
    const ZEnd received = receiver.Run();
    text = ZModemExitText(received.code != kZModemOk ? received.code : sent.code);

    core::MailerLogLine(TextF("%s [%s]", core::LangText2("== Xfer status:", "== Результат:").c_str(), text.c_str()));
    core::MailerLogLine(core::LangText2("== End session ZModem", "== Конец сессии ZModem"));
    CloseSessionLog();

    TransferOutcome out;
    out.result = received.code != kZModemOk ? received.code : sent.code;
    out.status_text = text;
    out.sent_paths = sending.SentPaths();
    return out;
}

}  // namespace mailer
