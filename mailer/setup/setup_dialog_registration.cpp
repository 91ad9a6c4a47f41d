#include "mailer/setup/setup_dialog_registration.h"

#include "core/mail/url_list.h"
#include "mailer/setup/external_browser_dlg.h"
#include "mailer/setup/mailer_dialogs.h"
#include "mailer/setup/sound_cfg_dlg.h"
#include "mailer/setup/trash_filter_dlg.h"

namespace mailer {

void RegisterSetupDialogs()
{
    MailerDialogs().Register(kTrashcanFilter, [](const core::DialogCall&) {
        CTrashFilterDlg dialog;
        return dialog.DoModal();
    });
    MailerDialogs().Register(kSoundSetup, [](const core::DialogCall&) {
        CSoundCfgDlg dialog;
        return dialog.DoModal();
    });
    MailerDialogs().Register(kExternalBrowser, [](const core::DialogCall&) {
        CExternalBrowserDlg dialog(core::UrlList().Items());
        return dialog.DoModal();
    });
}

}  // namespace mailer
