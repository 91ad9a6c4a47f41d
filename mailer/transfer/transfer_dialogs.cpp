#include "mailer/transfer/transfer_dialogs.h"

#include "mailer/setup/mailer_dialogs.h"
#include "mailer/transfer/bad_xfer_dlg.h"
#include "mailer/transfer/call_history_dlg.h"
#include "mailer/transfer/poll_dlg.h"

namespace mailer {

namespace {

template <class Dialog> int RunModal(const core::DialogCall&)
{
    Dialog dialog;
    return dialog.DoModal();
}

}  // namespace

void RegisterTransferDialogs()
{
    core::DialogRegistry& dialogs = MailerDialogs();
    dialogs.Register(kBadTransfers, RunModal<CBadXferDlg>);
    dialogs.Register(kCallHistory, RunModal<CCallHistoryDlg>);
    dialogs.Register(kManualPoll, RunModal<CPollDlg>);
}

}  // namespace mailer
