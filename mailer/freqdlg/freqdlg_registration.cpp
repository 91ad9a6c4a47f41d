#include "mailer/freqdlg/freqdlg_registration.h"

#include "core/settings/base_paths.h"
#include "mailer/freqdlg/file_request_dlg.h"
#include "mailer/freqdlg/freq_select_dlg.h"
#include "mailer/setup/mailer_dialogs.h"

namespace mailer {

void RegisterFileRequestDialogs()
{
    MailerDialogs().Register(kFileRequest, [](const core::DialogCall& call) {
        CFileRequestDlg dialog(core::OutboundPath(), core::UtilPath(), call.texts.empty() ? "" : call.texts[0]);
        return dialog.DoModal();
    });
    // The texts are the address lines, an empty text, then the file names.
    MailerDialogs().Register(kFileRequestSelect, [](const core::DialogCall& call) {
        std::vector<std::string> addresses;
        std::vector<std::string> files;
        bool names = false;
        for (const std::string& text : call.texts) {
            if (!names && text.empty())
                names = true;
            else
                (names ? files : addresses).push_back(text);
        }
        CFreqSelectDlg dialog(std::move(addresses), std::move(files));
        return dialog.DoModal();
    });
}

}  // namespace mailer
