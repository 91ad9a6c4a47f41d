#include "mailer/setup/rings_dlg.h"

#include <string>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

using D = CRingsDlg;

constexpr int kTranslated[] = {D::kRingsLabel, D::kSecondsLabel, D::kModem1Label, D::kModem2Label,
                               D::kIsdnLabel,  D::kSave,         D::kCancel,      D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CRingsDlg::Template, kTranslated};

struct RingLine
{
    const char* key;
    int rings;
    int seconds;
};
constexpr RingLine kLines[] = {
    {"Modem1", D::kModem1Rings, D::kModem1Seconds},
    {"Modem2", D::kModem2Rings, D::kModem2Seconds},
    {"ISDN", D::kIsdnRings, D::kIsdnSeconds},
};
constexpr const char* kDefault = "3,10";

}  // namespace

CRingsDlg::CRingsDlg() : Dialog(Template())
{
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CRingsDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    for (const RingLine& l : kLines) {
        const std::string value = core::ProfileGetString(core::ProfileSection::Incoming, l.key, kDefault);
        const std::size_t comma = value.find(',');
        SetText(l.rings, value.substr(0, comma));
        SetText(l.seconds, comma == std::string::npos ? std::string() : value.substr(comma + 1));
    }
    return true;
}

void CRingsDlg::OnOK()
{
    for (const RingLine& l : kLines)
        if (Text(l.rings).empty() || Text(l.seconds).empty()) {
            (void)core::ShowMessage("E_PFUAE");
            return;
        }
    for (const RingLine& l : kLines)
        core::ProfileWriteString(core::ProfileSection::Incoming, l.key, Text(l.rings) + "," + Text(l.seconds), false);
    EndDialog(kSave);
}

}  // namespace mailer
