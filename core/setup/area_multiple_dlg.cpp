#include "core/setup/area_multiple_dlg.h"

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/msgbase/boss_lookup.h"
#include "core/setup/area_cfg_dlg.h"
#include "core/setup/area_rows.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace core {
namespace {

using Dlg = CAreaMultipleDlg;

constexpr int kTranslated[] = {
    Dlg::kGroupLabel,
    Dlg::kChangeUplink,
    Dlg::kChangeAka,
    Dlg::kChangeMailLimitRule,
    Dlg::kChangeMailLimit,
    Dlg::kChangeCreationRule,
    Dlg::kChangeCreationDays,
    Dlg::kChangeReceptionRule,
    Dlg::kChangeReceptionDays,
    Dlg::kChangeExtraDays,
    Dlg::kOk,
};
const platform::ui::TemplateRegistration kRegistration{&CAreaMultipleDlg::Template, kTranslated};

constexpr int kMaxAka = 20;

}  // namespace

CAreaMultipleDlg::CAreaMultipleDlg(CAreaCfgDlg& areas) : Dialog(Template(), &areas), m_areas(areas)
{
    for (const Item& item : kItems)
        On(item.check, platform::ui::Notify::Clicked, [this, item] { Enable(item.value, GetCheck(item.check) != 0); });
    WireHelp(*this, kHelp, kHelpContext);
}

bool CAreaMultipleDlg::OnInitDialog()
{
    TranslateDialog(*this, Key(), kTranslated);
    for (const Item& item : kItems)
        Enable(item.value, false);
    platform::ui::Edit(*this, kAka).LimitText(kMaxAka);

    platform::ui::ComboBox uplinks(*this, kUplink);
    std::string line;
    for (int n = 0; GetBossLine(n, line); ++n)
        uplinks.AddString(BossLineField(line, kBossAddress));
    uplinks.SetCurSel(0);

    platform::ui::ComboBox groups(*this, kGroup);
    for (const std::string& group : RowGroups(m_areas.Rows()))
        groups.AddString(group);
    groups.SetCurSel(0);
    return true;
}

void CAreaMultipleDlg::OnOK()
{
    MultipleChange c;
    platform::ui::ComboBox uplinks(*this, kUplink);
    c.uplink = GetCheck(kChangeUplink) != 0;
    c.uplink_value = uplinks.Text(uplinks.CurSel());
    c.aka = GetCheck(kChangeAka) != 0;
    c.aka_value = Text(kAka);
    c.mail_limit_rule = GetCheck(kChangeMailLimitRule) != 0;
    c.mail_limit_rule_value = GetCheck(kMailLimitRule);
    c.mail_limit = GetCheck(kChangeMailLimit) != 0;
    c.mail_limit_value = Text(kMailLimit);
    c.creation_rule = GetCheck(kChangeCreationRule) != 0;
    c.creation_rule_value = GetCheck(kCreationRule);
    c.creation_days = GetCheck(kChangeCreationDays) != 0;
    c.creation_days_value = Text(kCreationDays);
    c.reception_rule = GetCheck(kChangeReceptionRule) != 0;
    c.reception_rule_value = GetCheck(kReceptionRule);
    c.reception_days = GetCheck(kChangeReceptionDays) != 0;
    c.reception_days_value = Text(kReceptionDays);
    c.extra_days = GetCheck(kChangeExtraDays) != 0;
    c.extra_days_value = Text(kExtraDays);

    platform::ui::ComboBox groups(*this, kGroup);
    ApplyMultipleChange(m_areas.Rows(), groups.Text(groups.CurSel()), c);
    m_areas.ShowRows(-1);
    EndDialog(platform::ui::kIdOk);
}

}  // namespace core
