#include "mailer/setup/line_setup_registration.h"

#include "mailer/setup/dial_timeouts_dlg.h"
#include "mailer/setup/income_times_dlg.h"
#include "mailer/setup/isdn_cfg_dlg.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailer/setup/modem_cfg_dlg.h"
#include "mailer/setup/remote_cfg_dlg.h"
#include "mailer/setup/rings_dlg.h"

namespace mailer {

namespace {

template <class D> void RegisterPlain(const char* key)
{
    MailerDialogs().Register(key, [](const core::DialogCall&) {
        D dialog;
        return dialog.DoModal();
    });
}

}  // namespace

void RegisterLineSetupDialogs()
{
    MailerDialogs().Register(kModemSetup, [](const core::DialogCall& call) {
        CModemCfgDlg dialog(call.number);
        return dialog.DoModal();
    });
    RegisterPlain<CIsdnCfgDlg>(kIsdnSetup);
    RegisterPlain<CIncomeTimesDlg>(kIncomingTimes);
    RegisterPlain<CRingsDlg>(kRingCount);
    RegisterPlain<CRemoteCfgDlg>(kRemoteSetup);
    RegisterPlain<CDialTimeoutsDlg>(kDialTimeouts);
}

}  // namespace mailer
