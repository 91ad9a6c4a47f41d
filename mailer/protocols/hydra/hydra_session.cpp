#include "mailer/protocols/hydra/hydra_session.h"

#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "mailer/protocols/hydra/hydra_engine.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/call_charge.h"
#include "mailer/transfer/carrier_line.h"
#include "mailer/transfer/session_log.h"
#include "mailer/transfer/text_format.h"
#include "mailer/transfer/transfer_progress.h"

namespace mailer {

TransferOutcome HydraSession(const TransferRequest& request, const RemoteSessionData& remote)
{
    (void)core::SetMailerStateText(core::LangText2("Session Hydra", "Сессия Hydra"));
    UpdateCostDisplay();
    core::UpdateMailerWindow();
    core::MailerLogLine(core::LangText2("== Start Hydra session", "== Начало сессии Hydra"));

    TransferOutcome out;
    CarrierLine line(request.port, [] { return MailerAbortState() == kAbortRequested; });
    HydraSetup setup;
    setup.files = request.files;
    setup.outbound_directory = request.outbound_directory;
    setup.expected_receive = static_cast<std::int64_t>(remote.traffic);
    setup.expected_send = static_cast<std::int64_t>(SumSendListSizes(request.files));
    HydraEngine engine(setup, line);
    if (engine.Init()) {
        LogSessionF("Traffic: recieve-%d send-%d", static_cast<int>(setup.expected_receive),
                    static_cast<int>(setup.expected_send));
        out.result = engine.Batch(true);
        engine.ClearExpected();
        if (out.result == 1)
            out.result = engine.Batch(false);
        out.status_text = engine.StatusText();
        out.sent_paths = engine.SentPaths();
    } else {
        out.status_text = "Can't allocate buffers";
    }
    core::MailerLogLine(
        TextF("%s [%s]", core::LangText2("== Hydra Xfer status:", "== Результат:").c_str(), out.status_text.c_str()));
    core::MailerLogLine(core::LangText2("== End session", "== Конец сессии Hydra"));
    ResetTransferCounters(true);
    ResetTransferCounters(false);
    CloseSessionLog();
    return out;
}

}  // namespace mailer
