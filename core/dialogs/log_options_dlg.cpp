#include "core/dialogs/log_options_dlg.h"

#include <cstdlib>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/logs/job_log.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace core {

namespace {

// The controls whose texts the language table holds, in its order.
constexpr int kTranslated[] = {
    1220, 1221, 1222, 1223, 1224, CLogOptionsDlg::kSave, CLogOptionsDlg::kCancel, CLogOptionsDlg::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CLogOptionsDlg::Template, kTranslated};

}  // namespace

int FindBadLogLimits(const std::array<std::string, 5>& max_texts, const std::array<std::string, 5>& keep_texts)
{
    for (std::size_t i = 0; i < max_texts.size(); ++i) {
        if (std::atoi(keep_texts[i].c_str()) >= std::atoi(max_texts[i].c_str()))
            return static_cast<int>(i);
    }
    return -1;
}

CLogOptionsDlg::CLogOptionsDlg() : Dialog(Template())
{
    WireHelp(*this, kHelp, kHelpContext);
}

bool CLogOptionsDlg::OnInitDialog()
{
    TranslateDialog(*this, Key(), kTranslated);
    for (const Row& row : kRows) {
        const LogKindInfo* info = GetLogKindInfo(row.kind);
        SetCheck(row.check, ProfileGetString(ProfileSection::Logs, info->switch_key, "1") == "1" ? 1 : 0);
        int on = 1;
        int max_kb = 0;
        int keep_kb = 0;
        GetLogSettings(row.kind, on, max_kb, keep_kb);
        SetInt(row.max_kb, max_kb);
        SetInt(row.keep_kb, keep_kb);
    }
    return true;
}

void CLogOptionsDlg::OnOK()
{
    std::array<std::string, 5> max_texts;
    std::array<std::string, 5> keep_texts;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        max_texts[i] = Text(kRows[i].max_kb);
        keep_texts[i] = Text(kRows[i].keep_kb);
    }
    if (FindBadLogLimits(max_texts, keep_texts) >= 0) {
        (void)ShowMessage("W_TSMBGTS");
        return;
    }
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const LogKindInfo* info = GetLogKindInfo(kRows[i].kind);
        ProfileWriteString(ProfileSection::Logs, info->switch_key, GetCheck(kRows[i].check) ? "1" : "0", false);
        ProfileWriteString(ProfileSection::Logs, info->limit_key, max_texts[i] + "," + keep_texts[i], false);
    }
    EndDialog(platform::ui::kIdOk);
}

}  // namespace core
