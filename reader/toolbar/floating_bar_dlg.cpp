#include "reader/toolbar/floating_bar_dlg.h"

#include "core/dialogs/dialog_position.h"
#include "core/ui_helpers/mailer_tooltips.h"
#include "platform/ui/template_registry.h"
#include "reader/mainwnd/reader_layout.h"
#include "reader/menus/context_menus.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/toolbar/floating_layout.h"
#include "reader/toolbar/icon_cfg_dlg.h"
#include "reader/toolbar/reader_tooltips.h"

namespace reader {

namespace {

namespace ui = platform::ui;

const ui::TemplateRegistration kRegistration{&CFloatingBarDlg::Template};

constexpr int kBorderSoft = 2;

}  // namespace

CFloatingBarDlg::CFloatingBarDlg() : Dialog(Template())
{
    std::size_t n = 0;
    for (const FloatingButton& b : FloatingButtons()) {
        if (b.control_id == 0)
            continue;
        const int id = b.control_id;
        On(id, ui::Notify::Clicked, [this, id] { OnButton(id); });
        On(id, ui::Notify::RightClicked, [this, id] { OnRightButton(id); });
        m_buttons[n++].Attach(*this, id);
    }
}

void CFloatingBarDlg::Create(ui::Dialog* owner)
{
    m_owner = owner;
    (void)m_order.LoadList(kIconOrderFile, 0);
    (void)Dialog::Create(owner);
}

bool CFloatingBarDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    std::size_t n = 0;
    for (const FloatingButton& b : FloatingButtons()) {
        if (b.control_id == 0)
            continue;
        CIconButton& button = m_buttons[n++];
        (void)button.SetImage(b.icon, 0, true, CIconButton::ImageKind::Icon);
        button.SetBorderStyle(kBorderSoft);
        button.SetFlat(true);
        if (b.control_id == ctl::kFilter)
            button.SetToggle(true);
    }
    SetToolTipProvider([this](int id) {
        return GetReaderToolTip(id, [this](int field) { return m_owner ? m_owner->Text(field) : std::string(); });
    });
    EnableToolTips(core::ToolTipsWanted());
    LayoutButtons();
    if (m_owner)
        m_owner->CheckMenuItem(kMenuItem, IsWindowVisible());
    return false;
}

void CFloatingBarDlg::SaveWindowPos()
{
    core::SaveDialogPos(Key(), this);
}

void CFloatingBarDlg::LayoutButtons()
{
    for (const FloatingPlace& place : LayoutFloatingButtons(m_order.Items(), ClientRect().Width()))
        MoveControl(place.control_id, place.rect);
}

void CFloatingBarDlg::OnSize(int, int)
{
    LayoutButtons();
}

void CFloatingBarDlg::Show(bool show)
{
    ShowWindow(show);
    if (m_owner)
        m_owner->CheckMenuItem(kMenuItem, show);
}

void CFloatingBarDlg::Toggle()
{
    Show(!IsWindowVisible());
}

void CFloatingBarDlg::OnClose()
{
    Show(false);
}

void CFloatingBarDlg::OnButton(int control_id)
{
    if (!m_owner)
        return;
    if (control_id == ctl::kFilter) {
        CIconButton& filter = m_buttons[kButtonCount - 1];
        filter.Pressed();
        m_owner->SetCheck(ctl::kFilter, filter.GetChecked() ? 1 : 0);
    }
    m_owner->SendNotify(control_id, ui::Notify::Clicked);
}

void CFloatingBarDlg::OnRightButton(int control_id)
{
    // A button with a second command answers like the main window's button; the others open the icon setup.
    if (m_owner && OnFloatingBarRightClick(*m_owner, control_id) == 1)
        return;
    SetupFromBar();
}

void CFloatingBarDlg::SetupFromBar()
{
    (void)RunIconSetup();
    if (m_owner)
        m_owner->SetFocus(ctl::kSubjectList);
}

bool CFloatingBarDlg::PreTranslateMouse(const ui::MouseEvent& event)
{
    if (event.button != ui::MouseButton::Right || !event.down || event.control_id != 0)
        return false;
    SetupFromBar();
    return true;
}

int CFloatingBarDlg::RunIconSetup()
{
    CIconCfgDlg setup(
        m_order, [this] { LayoutButtons(); }, this);
    const int result = setup.DoModal();
    LayoutButtons();
    return result;
}

FloatingToolbarRegistration::FloatingToolbarRegistration(CFloatingBarDlg& bar)
{
    PreferenceDialogs().Register(kFloatingToolbar, [&bar](const core::DialogCall&) {
        bar.Toggle();
        return 0;
    });
    PreferenceDialogs().Register(kFloatingBarSetup, [&bar](const core::DialogCall&) { return bar.RunIconSetup(); });
}

FloatingToolbarRegistration::~FloatingToolbarRegistration()
{
    PreferenceDialogs().Register(kFloatingToolbar, nullptr);
    PreferenceDialogs().Register(kFloatingBarSetup, nullptr);
}

}  // namespace reader
