#include "mailer/fax/fax_registration.h"

#include "mailer/fax/fax_cfg_dlg.h"
#include "mailer/fax/fax_viewers.h"
#include "mailer/setup/mailer_dialogs.h"

namespace mailer {

namespace {

std::string FirstText(const core::DialogCall& call)
{
    return call.texts.empty() ? std::string() : call.texts.front();
}

}  // namespace

void RegisterFaxDialogs()
{
    MailerDialogs().Register(kFaxSetup, [](const core::DialogCall&) {
        CFaxCfgDlg dialog;
        return dialog.DoModal();
    });
    MailerDialogs().Register(kViewReceivedFax,
                             [](const core::DialogCall& call) { return ViewReceivedFax(FirstText(call)); });
    MailerDialogs().Register(kViewFaxPage, [](const core::DialogCall& call) { return ViewFaxPage(FirstText(call)); });
}

}  // namespace mailer
