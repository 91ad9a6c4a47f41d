#include "mailer/costs/cost_base_dlg.h"

#include "core/config/config_list_ui.h"
#include "core/config/tab_fields.h"
#include "core/costs/cost_lists.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/text/text_trim.h"
#include "mailer/costs/cost_line_edits.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CCostBaseDlg;
static_assert(D::kAdd == kCostLineAdd && D::kSet == kCostLineSet && D::kDelete == kCostLineDelete);

constexpr int kTranslated[] = {D::kListLabel,    D::kNameLabel,     D::kCostLabel, D::kNormalLabel,
                               D::kWeekendLabel, D::kCurrencyLabel, D::kSet,       D::kAdd,
                               D::kDelete,       D::kSave,          D::kCancel,    D::kHelp};
const ui::TemplateRegistration kRegistration{&CCostBaseDlg::Template, kTranslated};

constexpr int kEdits[] = {D::kName, D::kCost, D::kNormal, D::kWeekend, D::kCurrency};

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

}  // namespace

std::string CostPriceLine(const std::string& name, const std::string& cost, const std::string& normal,
                          const std::string& weekend, const std::string& currency)
{
    return core::Trimmed(name) + "\t" + core::Trimmed(cost) + "\t" + core::Trimmed(normal) + "\t" +
           core::Trimmed(weekend) + "\t" + core::Trimmed(currency);
}

std::string SavedCostPriceLine(const std::string& line)
{
    std::string saved;
    for (int n = 0; n < 5; ++n)
        saved.append(n ? "\t" : "").append(Field(line, n));
    return saved + "\t\t\t\t\t";
}

CCostBaseDlg::CCostBaseDlg(ui::Dialog* parent) : Dialog(Template(), parent)
{
    On(kList, ui::Notify::SelChange, [this] { ShowLine(); });
    WireCostLineEdits(*this, m_prices,
                      {[this] { return BuiltLine(); }, [this] { return Selected(); }, nullptr,
                       [this](int select) {
                           Publish();
                           Fill(select);
                       }});
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CCostBaseDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox list(*this, kList);
    list.SetTabStops({80, 110, 300, 400, 1900});
    list.SetHorizontalExtent(kHorizontalExtent);
    m_prices = core::CostPriceList();
    Fill(0);
    return true;
}

void CCostBaseDlg::OnOK()
{
    std::vector<std::string> lines;
    for (const std::string& line : m_prices)
        lines.push_back(SavedCostPriceLine(line));
    m_prices.Assign(std::move(lines));
    (void)m_prices.SaveList(core::kCostPriceFile, 0);
    Publish();
    EndDialog(kSave);
}

void CCostBaseDlg::OnCancel()
{
    (void)core::ReloadCostPriceList();
    EndDialog(kCancel);
}

void CCostBaseDlg::Fill(int select)
{
    ui::ListBox list(*this, kList);
    core::FillListBox(m_prices, list);
    list.SetCurSel(select >= 0 && select < list.Count() ? select : -1);
    ShowLine();
}

void CCostBaseDlg::ShowLine()
{
    const int index = Selected();
    if (index < 0)
        return;
    const std::string line = m_prices.GetAt(index);
    for (int n = 0; n < 5; ++n)
        SetText(kEdits[n], Field(line, n));
}

std::string CCostBaseDlg::BuiltLine() const
{
    return CostPriceLine(Text(kName), Text(kCost), Text(kNormal), Text(kWeekend), Text(kCurrency));
}

int CCostBaseDlg::Selected()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    return index < m_prices.GetCount() ? index : -1;
}

void CCostBaseDlg::Publish()
{
    core::SetCostPriceList(m_prices);
}

}  // namespace mailer
