#include "core/setup/area_defaults_dlg.h"

#include <cstdio>
#include <string>

#include "core/dialogs/dialog_texts.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace core {
namespace {

constexpr std::size_t kMaxGroup = 29;
constexpr std::size_t kMaxNumberText = 5;

constexpr int kTranslated[] = {CAreaDefaultsDlg::kGroupLabel,     CAreaDefaultsDlg::kMailLimitRule,
                               CAreaDefaultsDlg::kCreationRule,   CAreaDefaultsDlg::kReceptionRule,
                               CAreaDefaultsDlg::kExtraDaysLabel, CAreaDefaultsDlg::kOk,
                               CAreaDefaultsDlg::kCancel};
const platform::ui::TemplateRegistration kRegistration{&CAreaDefaultsDlg::Template, kTranslated};

int ReadNumber(std::string_view text)
{
    const std::string cut(text.substr(0, kMaxNumberText));
    int value = 0;
    if (std::sscanf(cut.c_str(), "%d", &value) != 1)
        return 0;
    return value;
}

}  // namespace

AreaDefaults AreaDefaultsFromTexts(std::string_view group, std::string_view mail_limit, std::string_view creation_days,
                                   std::string_view reception_days, std::string_view extra_days, bool mail_limit_rule,
                                   bool creation_rule, bool reception_rule)
{
    AreaDefaults d;
    d.group.Set(group.substr(0, kMaxGroup));
    d.mail_limit = ReadNumber(mail_limit);
    d.reception_age_limit = ReadNumber(reception_days);
    d.creation_age_limit = ReadNumber(creation_days);
    d.extra_days_unread = ReadNumber(extra_days);
    d.mail_limit_rule = mail_limit_rule ? 1 : 0;
    d.creation_age_rule = creation_rule ? 1 : 0;
    d.reception_age_rule = reception_rule ? 1 : 0;
    return d;
}

CAreaDefaultsDlg::CAreaDefaultsDlg() : Dialog(Template()) {}

bool CAreaDefaultsDlg::OnInitDialog()
{
    TranslateDialog(*this, Key(), kTranslated);
    platform::ui::Edit(*this, kGroup).LimitText(kMaxGroup);
    for (const int id : {kMailLimit, kCreationDays, kReceptionDays, kExtraDays})
        platform::ui::Edit(*this, id).LimitText(kMaxNumberText);
    if (const auto d = LoadAreaDefaults()) {
        SetText(kGroup, d->group.Get());
        SetInt(kMailLimit, d->mail_limit);
        SetInt(kCreationDays, d->creation_age_limit);
        SetInt(kReceptionDays, d->reception_age_limit);
        SetInt(kExtraDays, d->extra_days_unread);
        SetCheck(kMailLimitRule, d->mail_limit_rule != 0 ? 1 : 0);
        SetCheck(kCreationRule, d->creation_age_rule != 0 ? 1 : 0);
        SetCheck(kReceptionRule, d->reception_age_rule != 0 ? 1 : 0);
    }
    return true;
}

void CAreaDefaultsDlg::OnOK()
{
    const AreaDefaults d = AreaDefaultsFromTexts(Text(kGroup), Text(kMailLimit), Text(kCreationDays),
                                                 Text(kReceptionDays), Text(kExtraDays), GetCheck(kMailLimitRule) != 0,
                                                 GetCheck(kCreationRule) != 0, GetCheck(kReceptionRule) != 0);
    // A file that cannot be written keeps the dialog open with what was typed.
    if (!SaveAreaDefaults(d))
        return;
    EndDialog(platform::ui::kIdOk);
}

}  // namespace core
