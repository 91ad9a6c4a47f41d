#include "mailer/costs/cost_dialog_registration.h"

#include "mailer/costs/cost_analysis_dlg.h"
#include "mailer/costs/cost_user_dlg.h"
#include "mailer/setup/mailer_dialogs.h"

namespace mailer {

void RegisterCostDialogs()
{
    MailerDialogs().Register(kCostUsers, [](const core::DialogCall&) {
        CCostUserDlg dialog;
        return dialog.DoModal();
    });
    MailerDialogs().Register(kCostAnalysis, [](const core::DialogCall&) {
        CCostAnalysisDlg dialog;
        return dialog.DoModal();
    });
}

}  // namespace mailer
