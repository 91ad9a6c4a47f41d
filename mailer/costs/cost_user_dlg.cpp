#include "mailer/costs/cost_user_dlg.h"

#include <cstdio>

#include "core/catalog/show_message.h"
#include "core/config/config_list_ui.h"
#include "core/config/tab_fields.h"
#include "core/costs/cost_lists.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/grow_layout.h"
#include "core/dialogs/help_topic.h"
#include "mailer/costs/cost_base_dlg.h"
#include "mailer/costs/cost_line_edits.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CCostUserDlg;
static_assert(D::kAdd == kCostLineAdd && D::kSet == kCostLineSet && D::kDelete == kCostLineDelete);

constexpr int kTranslated[] = {D::kNumberLabel, D::kSet,         D::kAdd,  D::kDelete, D::kBaseCosts,
                               D::kEnable,      D::kOffsetLabel, D::kSave, D::kCancel, D::kHelp};
const ui::TemplateRegistration kRegistration{&CCostUserDlg::Template, kTranslated};

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

}  // namespace

std::string ZoneWithoutPrice(const core::CConfigList& zones, const core::CConfigList& prices, bool& found)
{
    found = false;
    for (const std::string& line : zones) {
        const std::string zone = Field(line, 1);
        bool priced = false;
        for (const std::string& price : prices)
            priced = priced || Field(price, 0) == zone;
        if (!priced) {
            found = true;
            return zone;
        }
    }
    return {};
}

CCostUserDlg::CCostUserDlg()
    : Dialog(Template()), m_layout(core::GrowOneControlLayout(Template(), kList, {kSave, kCancel, kHelp}))
{
    On(kList, ui::Notify::SelChange, [this] { ShowLine(); });
    WireCostLineEdits(*this, m_zones,
                      {[this] { return BuiltLine(); }, [this] { return Selected(); },
                       [](int index) {
                           // The first line stays: it is the zone of all other numbers.
                           if (index == 0)
                               (void)core::ShowMessage("W_DNDEZ");
                           return index != 0;
                       },
                       [this](int select) {
                           Publish();
                           Fill(select);
                       }});
    On(kEnable, ui::Notify::Clicked, [this] {
        m_zones.INT1 = GetCheck(kEnable) ? 1 : 0;
        Publish();
    });
    On(kBaseCosts, ui::Notify::Clicked, [this] {
        CCostBaseDlg prices(this);
        (void)prices.DoModal();
        FillZones();
        ShowLine();
    });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CCostUserDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kList).SetTabStops({100, 400});
    m_zones = core::CostZoneList();
    m_zones.SortByColumn(0, false);
    Publish();
    SetText(kOffset, std::to_string(m_zones.INT3));
    SetCheck(kEnable, m_zones.INT1 ? 1 : 0);
    FillZones();
    Fill(0);
    return true;
}

void CCostUserDlg::OnOK()
{
    bool found = false;
    const std::string zone = ZoneWithoutPrice(m_zones, core::CostPriceList(), found);
    if (found) {
        (void)core::ShowMessage("E_CANFDEF", zone);
        return;
    }
    int offset = 0;
    if (std::sscanf(Text(kOffset).c_str(), "%d", &offset) == 1)
        m_zones.INT3 = offset;
    (void)m_zones.SaveList(core::kCostZoneFile, 0);
    Publish();
    core::SaveDialogPos(Key(), this);
    EndDialog(kSave);
}

void CCostUserDlg::OnCancel()
{
    (void)core::ReloadCostZoneList();
    core::SaveDialogPos(Key(), this);
    EndDialog(kCancel);
}

void CCostUserDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CCostUserDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

void CCostUserDlg::FillZones()
{
    ui::ComboBox combo(*this, kZone);
    const std::string chosen = combo.CurSel() >= 0 ? combo.Text(combo.CurSel()) : std::string();
    combo.ResetContent();
    for (const std::string& line : core::CostPriceList())
        combo.AddString(Field(line, 0));
    const int again = combo.FindStringExact(chosen);
    combo.SetCurSel(chosen.empty() ? -1 : again);
}

void CCostUserDlg::Fill(int select)
{
    ui::ListBox list(*this, kList);
    core::FillListBox(m_zones, list);
    list.SetCurSel(select >= 0 && select < list.Count() ? select : -1);
    ShowLine();
}

void CCostUserDlg::ShowLine()
{
    const int index = Selected();
    if (index < 0)
        return;
    const std::string line = m_zones.GetAt(index);
    SetText(kNumber, Field(line, 0));
    const std::string zone = Field(line, 1);
    ui::ComboBox combo(*this, kZone);
    for (int i = 0; i < combo.Count(); ++i) {
        if (platform::win::EqualsNoCaseAnsi(combo.Text(i), zone)) {
            combo.SetCurSel(i);
            break;
        }
    }
}

std::string CCostUserDlg::BuiltLine()
{
    ui::ComboBox combo(*this, kZone);
    const int zone = combo.CurSel();
    if (zone < 0)
        return {};
    return Text(kNumber) + "\t" + combo.Text(zone);
}

int CCostUserDlg::Selected()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    return index < m_zones.GetCount() ? index : -1;
}

void CCostUserDlg::Publish()
{
    core::SetCostZoneList(m_zones);
}

}  // namespace mailer
