#include "reader/mailops/mail_operation_registration.h"

#include "mailer/setup/mailer_dialogs.h"
#include "platform/ui/box_style.h"
#include "reader/mailops/address_info_dlg.h"
#include "reader/mailops/change_dest_dlg.h"
#include "reader/mailops/change_template_dlg.h"
#include "reader/mailops/choose_autosave_dlg.h"
#include "reader/mailops/crosspost_dlg.h"
#include "reader/mailops/delayed_mail_dlg.h"
#include "reader/mailops/mail_operation_dialogs.h"
#include "reader/mailops/present_again_dlg.h"
#include "reader/mailops/url_list_dlg.h"
#include "reader/mailops/xfer_files_edit_dlg.h"

namespace reader {

void RegisterMailOperationDialogs(std::function<void()> update_display)
{
    MailOperationDialogs().Register(kCrosspost, [](const core::DialogCall&) {
        CCrosspostDlg dialog;
        return dialog.DoModal();
    });
    MailOperationDialogs().Register(kChooseAutoSaveArea, [](const core::DialogCall&) {
        CChooseAutosaveDlg dialog;
        return dialog.DoModal();
    });
    MailOperationDialogs().Register(kChangeTemplate, [](const core::DialogCall& call) {
        CChangeTemplateDlg dialog(call.number);
        if (dialog.DoModal() != platform::ui::kIdOk)
            return -1;
        return call.number == CChangeTemplateDlg::kHeaderMode ? ChosenHeaderTemplate() : ChosenFooterTemplate();
    });
    MailOperationDialogs().Register(kChangeDest, [](const core::DialogCall& call) {
        if (!call.texts.empty())
            DestinationLine() = call.texts[0];
        CChangeDestDlg dialog;
        return dialog.DoModal();
    });
    MailOperationDialogs().Register(kPresentAgain, [](const core::DialogCall&) {
        CPresentAgainDlg dialog;
        (void)dialog.DoModal();
        return dialog.Days();
    });
    MailOperationDialogs().Register(kPresentAgainList, [update_display](const core::DialogCall&) {
        CDelayedMailDlg dialog(update_display);
        return dialog.DoModal();
    });
    MailOperationDialogs().Register(kFileExists, [](const core::DialogCall& call) {
        CChooseSaveDlg dialog(call.texts.empty() ? std::string() : call.texts[0]);
        switch (dialog.DoModal()) {
        case CChooseSaveDlg::kAppend: return kFileExistsAppend;
        case CChooseSaveDlg::kOverwrite: return kFileExistsOverwrite;
        default: return kFileExistsCancel;
        }
    });
    MailOperationDialogs().Register(kFoundAddresses, [](const core::DialogCall& call) {
        CUrlListDlg dialog(call.texts);
        return dialog.DoModal();
    });
    MailOperationDialogs().Register(kAddressInfo, [](const core::DialogCall& call) {
        CAddressInfoDlg dialog(call.texts.empty() ? std::string() : call.texts[0], call.number == kAddressInfoDirect);
        return dialog.DoModal();
    });
    // The outbound views run the editor of a system's transfer list with the path of its "xfer.fls".
    mailer::MailerDialogs().Register(mailer::kXferFilesEdit, [](const core::DialogCall& call) {
        CXferFilesEditDlg dialog(call.texts.empty() ? std::string() : call.texts[0]);
        return dialog.DoModal();
    });
}

}  // namespace reader
