#include "mailproc/areafix/areafix_dialog_registration.h"

#include <cstdio>

#include "core/mail/reader_state.h"
#include "mailproc/areafix/areafix_netmail_dlg.h"
#include "mailproc/areafix/echo_filelist_dlg.h"
#include "mailproc/setup/mail_processing_dialogs.h"

namespace mailproc {

namespace {

// "zone:net/node" of the system that wrote the shown mail; empty when no mail is shown.
std::string ShownMailSystem()
{
    const core::CurrentAreaState& current = core::CurrentArea();
    if (!current.mail_shown)
        return {};
    const auto& a = current.header.origin;
    char text[24];
    std::snprintf(text, sizeof text, "%u:%u/%u", a.zone, a.net, a.node);
    return text;
}

}  // namespace

void RegisterAreafixDialogs()
{
    // Runners registered already (a test's recorders) stay.
    if (!MailProcessingDialogs().Offers(kEchoListRequest))
        MailProcessingDialogs().Register(kEchoListRequest, [](const core::DialogCall&) {
            CEchoFilelistDlg dialog;
            return dialog.DoModal();
        });
    if (MailProcessingDialogs().Offers(kAreafixNetmail))
        return;
    MailProcessingDialogs().Register(kAreafixNetmail, [](const core::DialogCall& call) {
        CAreafixNetmailDlg dialog(call.texts.size() > 0 ? call.texts[0] : std::string(),
                                  call.texts.size() > 1 ? call.texts[1] : ShownMailSystem());
        return dialog.DoModal();
    });
}

}  // namespace mailproc
