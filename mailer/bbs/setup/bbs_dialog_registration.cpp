#include "mailer/bbs/setup/bbs_dialog_registration.h"

#include "mailer/bbs/setup/bbs_area_dlg.h"
#include "mailer/bbs/setup/bbs_groups_dlg.h"
#include "mailer/bbs/setup/bbs_main_dlg.h"
#include "mailer/bbs/setup/bbs_users_dlg.h"
#include "mailer/setup/mailer_dialogs.h"

namespace mailer {

namespace {

template <class Dialog> void RegisterDialog(const char* key)
{
    MailerDialogs().Register(key, [](const core::DialogCall&) {
        Dialog dialog;
        return dialog.DoModal();
    });
}

}  // namespace

void RegisterBbsDialogs()
{
    RegisterDialog<CBbsMainDlg>(kBbsMain);
    RegisterDialog<CBbsGroupsDlg>(kBbsGroups);
    RegisterDialog<CBbsUsersDlg>(kBbsUsers);
    RegisterDialog<CBbsAreaDlg>(kBbsAreas);
}

}  // namespace mailer
