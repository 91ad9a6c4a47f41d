#include "mailproc/nodelist/dialogs/nodelist_dialog_registration.h"

#include "mailproc/nodelist/dialogs/nodelist_cfg_dlg.h"
#include "mailproc/setup/mail_processing_dialogs.h"

namespace mailproc {

void RegisterNodelistDialogs(SortMenu picker_sort_menu)
{
    MailProcessingDialogs().Register(kNodelistSetup, [](const core::DialogCall&) {
        CNodelistCfgDlg dialog;
        return dialog.DoModal();
    });
    InstallNodePicker(std::move(picker_sort_menu));
}

}  // namespace mailproc
