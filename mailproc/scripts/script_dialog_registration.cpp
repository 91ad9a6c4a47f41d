#include "mailproc/scripts/script_dialog_registration.h"

#include "mailproc/scripts/script_editor_dlg.h"
#include "mailproc/setup/mail_processing_dialogs.h"

namespace mailproc {

void RegisterScriptDialogs()
{
    // A runner registered already (a test's recorder) stays.
    if (MailProcessingDialogs().Offers(kScriptEditor))
        return;
    MailProcessingDialogs().Register(kScriptEditor, [](const core::DialogCall& call) {
        CScriptEditorDlg dialog(call.texts.empty() ? std::string() : call.texts[0]);
        return dialog.DoModal();
    });
}

}  // namespace mailproc
