#include "reader/toolbar/icon_cfg_dlg.h"

#include <algorithm>

#include "core/dialogs/dialog_texts.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"
#include "reader/toolbar/floating_bar_dlg.h"
#include "reader/toolbar/floating_layout.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CIconCfgDlg;

constexpr int kTranslated[] = {D::kAvailableLabel, D::kUsedLabel, D::kAdd,  D::kRemove, D::kUp,
                               D::kDown,           D::kDefault,   D::kSave, D::kCancel};
const ui::TemplateRegistration kRegistration{&CIconCfgDlg::Template, kTranslated};

bool IsEmptyPlace(const std::string& name)
{
    const std::optional<FloatingButton> b = FindFloatingButton(name);
    return b && b->control_id == 0;
}

}  // namespace

CIconCfgDlg::CIconCfgDlg(core::CConfigList& order, std::function<void()> changed, ui::Dialog* parent)
    : Dialog(Template(), parent), m_order(order), m_changed(std::move(changed))
{
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kRemove, ui::Notify::Clicked, [this] { OnRemove(); });
    On(kUp, ui::Notify::Clicked, [this] { OnMove(-1); });
    On(kDown, ui::Notify::Clicked, [this] { OnMove(1); });
    On(kDefault, ui::Notify::Clicked, [this] { OnDefault(); });
}

bool CIconCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    FillUsed(-1);
    FillAvailable();
    return true;
}

void CIconCfgDlg::FillUsed(int select)
{
    ui::ListBox used(*this, kUsed);
    used.ResetContent();
    for (const std::string& name : m_order)
        used.AddString(name);
    used.SetCurSel(select);
}

void CIconCfgDlg::FillAvailable()
{
    std::vector<std::string> names;
    for (const FloatingButton& b : FloatingButtons()) {
        const std::string name = FloatingButtonName(b);
        const bool used = std::find(m_order.begin(), m_order.end(), name) != m_order.end();
        if (b.control_id == 0 || !used)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    ui::ListBox available(*this, kAvailable);
    available.ResetContent();
    for (const std::string& name : names)
        available.AddString(name);
}

void CIconCfgDlg::Changed(int select)
{
    FillUsed(select);
    if (m_changed)
        m_changed();
}

void CIconCfgDlg::OnAdd()
{
    ui::ListBox available(*this, kAvailable);
    const int n = available.CurSel();
    if (n < 0)
        return;
    const std::string name = available.Text(n);
    m_order.AddTail(name);
    if (!IsEmptyPlace(name))
        available.DeleteString(n);
    Changed(m_order.GetCount() - 1);
}

void CIconCfgDlg::OnRemove()
{
    const int n = ui::ListBox(*this, kUsed).CurSel();
    if (n < 0 || n >= m_order.GetCount())
        return;
    m_order.RemoveItem(n);
    FillAvailable();
    Changed(std::min(n, m_order.GetCount() - 1));
}

void CIconCfgDlg::OnMove(int step)
{
    const int n = ui::ListBox(*this, kUsed).CurSel();
    const int to = n + step;
    if (n < 0 || to < 0 || to >= m_order.GetCount())
        return;
    std::vector<std::string> items = m_order.Items();
    std::swap(items[static_cast<std::size_t>(n)], items[static_cast<std::size_t>(to)]);
    m_order.Assign(std::move(items));
    Changed(to);
}

void CIconCfgDlg::OnDefault()
{
    m_order.RemoveAll();
    FillAvailable();
    Changed(-1);
}

void CIconCfgDlg::OnOK()
{
    (void)m_order.SaveList(kIconOrderFile, 0);
    if (m_changed)
        m_changed();
    EndDialog(ui::kIdOk);
}

void CIconCfgDlg::OnCancel()
{
    m_order.RemoveAll();
    (void)m_order.LoadList(kIconOrderFile, 0);
    if (m_changed)
        m_changed();
    EndDialog(ui::kIdCancel);
}

}  // namespace reader
