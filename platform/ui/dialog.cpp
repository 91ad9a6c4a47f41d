// The dialog's life: building its state from the template, running it modally or modeless, handlers,
// timers and the window itself. Control state by id is in dialog_controls.cpp.
#include "platform/ui/dialog.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/backend.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/key_latch.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripts.h"
#include "platform/ui/splitter.h"

namespace platform::ui {

Dialog::Dialog(DialogTemplate tmpl, Dialog* parent) : m_template(std::move(tmpl)), m_parent(parent)
{
    RunOnUiThread([this] { BuildState(); });
}

Dialog::~Dialog()
{
    RunOnUiThread([this] {
        if (MainWindow() == this)
            SetMainWindow(nullptr);
        m_peer.reset();
    });
}

void Dialog::BuildState()
{
    const BaseUnits base = CurrentBackend().DialogBaseUnits();
    m_controls.clear();
    m_index.clear();
    for (const auto& t : m_template.controls) {
        ControlState c;
        c.kind = t.kind;
        c.id = t.id;
        c.style = t.style;
        c.text = t.text;
        c.rect = UnitsToPixels(t.rect, base);
        c.visible = !(t.style & style::Hidden);
        c.enabled = !(t.style & style::Disabled);
        c.read_only = (t.style & style::ReadOnly) != 0;
        if (t.kind == Kind::TrackBar)
            c.range_max = 100;
        if (t.kind == Kind::Button && (t.style & style::Default) && m_default_button == 0)
            m_default_button = t.id;
        if (t.kind == Kind::Tabs) {
            std::size_t from = 0;
            for (std::size_t bar = t.text.find('|'); from <= t.text.size(); bar = t.text.find('|', from)) {
                const std::size_t end = bar == std::string::npos ? t.text.size() : bar;
                c.rows.push_back(Row{{t.text.substr(from, end - from)}});
                from = end + 1;
            }
            c.pages.resize(c.rows.size());
            c.cur_sel = 0;
        }
        m_index.emplace(t.id, m_controls.size());
        m_controls.push_back(std::move(c));
    }
    // A splitter's panes are its neighbours in the template; each keeps at least the bar's height eight times.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        ControlState& c = m_controls[i];
        if (c.kind != Kind::Splitter || i == 0 || i + 1 == m_controls.size())
            continue;
        c.split_above = m_controls[i - 1].id;
        c.split_below = m_controls[i + 1].id;
        c.split_min = 8 * std::max(1, c.rect.Height());
    }
    m_caption = m_template.caption;
    const Rect client = UnitsToPixels(m_template.rect, base);
    m_client = {client.Width(), client.Height()};
    Rect origin = CurrentBackend().Desktop();
    if (m_parent)
        origin = m_parent->WindowRect();
    m_margins = {};
    m_frame_placed = false;
    m_window_rect =
        Rect{0, 0, m_client.width, m_client.height}.Offset(origin.left + client.left, origin.top + client.top);
    if (m_template.style & dialog_style::CenterOnDesktop)
        CenterFrame();
    m_maximized = false;
    m_focus = 0;
    m_ended = false;
    m_result = -1;
}

bool Dialog::Materialize(Dialog* parent, bool modal)
{
    if (m_created)
        BuildState();
    if (parent)
        m_parent = parent;
    m_modal = modal;
    m_created = true;
    m_visible = modal || (m_template.style & dialog_style::Visible);
    m_peer = CurrentBackend().CreatePeer(*this, m_parent, modal);
    const bool default_focus = OnInitDialog();
    if (default_focus && m_focus == 0) {
        for (const auto& c : m_controls) {
            if (c.visible && c.enabled && c.kind != Kind::Static && c.kind != Kind::GroupBox &&
                c.kind != Kind::Bitmap && !(c.style & style::NoTabStop)) {
                m_focus = c.id;
                break;
            }
        }
    }
    MirrorWindow(window_what::Focus | window_what::Visible);
    return true;
}

int Dialog::DoModal()
{
    return RunOnUiThread([this] {
        Materialize(m_parent, true);
        if (!m_ended) {
            auto script = scripts::TakeDialogScript(m_template.key);
            if (m_peer) {
                std::function<void()> run;
                if (script)
                    run = [this, script] { script(*this); };
                m_peer->RunModal(run);
            } else if (script) {
                script(*this);
                if (!m_ended)
                    scripts::AddFailure("the script of dialog \"" + m_template.key + "\" did not end it");
            } else {
                scripts::AddFailure("dialog \"" + m_template.key + "\" (template " + std::to_string(m_template.id) +
                                    ") was run modally without a script");
            }
        }
        const int result = m_ended ? m_result : -1;
        DestroyWindow();
        return result;
    });
}

void Dialog::EndDialog(int result)
{
    RunOnUiThread([&] {
        m_result = result;
        if (m_modal) {
            m_ended = true;
            if (m_peer)
                m_peer->EndModal();
        } else {
            ShowWindow(false);
        }
    });
}

bool Dialog::Create(Dialog* parent)
{
    return RunOnUiThread([&] {
        if (m_created && !m_modal)
            return true;
        return Materialize(parent, false);
    });
}

void Dialog::ShowWindow(bool show)
{
    RunOnUiThread([&] {
        m_visible = show;
        if (show)
            m_iconic = false;
        MirrorWindow(window_what::Visible);
    });
}

bool Dialog::IsWindowVisible() const
{
    return RunOnUiThread([&] { return m_created && m_visible; });
}

bool Dialog::HasWindow() const
{
    return RunOnUiThread([&] { return m_created; });
}

bool Dialog::IsModal() const
{
    return RunOnUiThread([&] { return m_created && m_modal; });
}

void Dialog::DestroyWindow()
{
    RunOnUiThread([&] {
        if (!m_created)
            return;
        OnDestroy();
        for (auto& [id, ms] : m_timers) {
            if (m_peer)
                m_peer->StopTimer(id);
        }
        m_timers.clear();
        m_peer.reset();
        m_created = false;
        m_visible = false;
    });
}

bool Dialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Dialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(kIdOk);
}

void Dialog::OnCancel()
{
    EndDialog(kIdCancel);
}
void Dialog::OnClose()
{
    OnCancel();
}
void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::PreTranslateKey(const KeyEvent& event)
{
    if (auto command = FindAccelerator(m_accelerators, event)) {
        SendCommand(*command);
        return true;
    }
    return false;
}

bool Dialog::PreTranslateMouse(const MouseEvent&)
{
    return false;
}
void Dialog::OnSize(int, int) {}
void Dialog::OnPaint(Painter&) {}
void Dialog::OnSysCommand(int id)
{
    SendCommand(id);
}
void Dialog::OnDestroy() {}

bool Dialog::UpdateData(bool save_and_validate)
{
    return RunOnUiThread([&] {
        DataExchange dx(*this, save_and_validate);
        DoDataExchange(dx);
        return dx.Ok();
    });
}

void Dialog::On(int control_id, Notify notify, Handler handler)
{
    RunOnUiThread([&] { m_handlers[{control_id, notify}] = std::move(handler); });
}

void Dialog::OnTimer(int timer_id, Handler handler)
{
    RunOnUiThread([&] { m_timer_handlers[timer_id] = std::move(handler); });
}

void Dialog::SetDrawItem(int control_id, DrawItemHandler handler)
{
    RunOnUiThread([&] { m_draw_items[control_id] = std::move(handler); });
}

const DrawItemHandler* Dialog::DrawItemFor(int control_id) const
{
    auto it = m_draw_items.find(control_id);
    return it == m_draw_items.end() ? nullptr : &it->second;
}

void Dialog::SetTimer(int timer_id, int milliseconds)
{
    RunOnUiThread([&] {
        m_timers[timer_id] = std::max(1, milliseconds);
        if (m_peer && CurrentBackend().TimersRunThemselves() && !testing::ManualTimers())
            m_peer->StartTimer(timer_id, m_timers[timer_id]);
    });
}

void Dialog::KillTimer(int timer_id)
{
    RunOnUiThread([&] {
        if (m_timers.erase(timer_id) && m_peer)
            m_peer->StopTimer(timer_id);
    });
}

bool Dialog::TimerActive(int timer_id) const
{
    return RunOnUiThread([&] { return m_timers.count(timer_id) != 0; });
}

int Dialog::TimerInterval(int timer_id) const
{
    return RunOnUiThread([&] {
        auto it = m_timers.find(timer_id);
        return it == m_timers.end() ? 0 : it->second;
    });
}

bool Dialog::FireTimer(int timer_id)
{
    return RunOnUiThread([&] {
        if (!m_timers.count(timer_id))
            return false;
        auto it = m_timer_handlers.find(timer_id);
        if (it != m_timer_handlers.end()) {
            Handler handler = it->second;  // the handler may replace itself
            handler();
        }
        return true;
    });
}

void Dialog::SetCaption(std::string_view text)
{
    RunOnUiThread([&] {
        m_caption = std::string(text);
        MirrorWindow(window_what::Caption);
    });
}

std::string Dialog::Caption() const
{
    return RunOnUiThread([&] { return m_caption; });
}

Rect Dialog::WindowRect() const
{
    return RunOnUiThread([&] { return m_window_rect; });
}

void Dialog::MoveWindow(const Rect& screen_rect, bool repaint)
{
    RunOnUiThread([&] {
        const Size old_client = m_client;
        m_frame_placed = true;
        m_window_rect = screen_rect;
        m_client = ClientOfFrame();
        MirrorWindow(window_what::Rect | (repaint ? window_what::Repaint : 0u));
        if (!(m_client == old_client) && m_created)
            ClientChanged(old_client);
    });
}

void Dialog::RestoreWindowRect(const Rect& screen_rect)
{
    RunOnUiThread([&] { MoveWindow(FitOnScreen(screen_rect, (m_template.style & dialog_style::Resizable) != 0)); });
}

Size Dialog::ClientOfFrame() const
{
    return {std::max(0, m_window_rect.Width() - m_margins.left - m_margins.right),
            std::max(0, m_window_rect.Height() - m_margins.top - m_margins.bottom)};
}

void Dialog::CenterFrame()
{
    const Rect desk = CurrentBackend().Desktop();
    const int w = m_window_rect.Width(), h = m_window_rect.Height();
    const int x = desk.left + (desk.Width() - w) / 2;
    const int y = desk.top + (desk.Height() - h) / 2;
    m_window_rect = {x, y, x + w, y + h};
}

Rect Dialog::ClientRect() const
{
    return RunOnUiThread([&] { return Rect{0, 0, m_client.width, m_client.height}; });
}

void Dialog::CenterWindow()
{
    RunOnUiThread([&] {
        const Rect desk = DesktopRect();
        const int w = m_window_rect.Width(), h = m_window_rect.Height();
        const int x = desk.left + (desk.Width() - w) / 2;
        const int y = desk.top + (desk.Height() - h) / 2;
        MoveWindow({x, y, x + w, y + h});
    });
}

WindowPlacement Dialog::GetWindowPlacement() const
{
    return RunOnUiThread([&] {
        WindowPlacement p;
        p.show_cmd = m_iconic ? kShowMinimized : m_maximized ? kShowMaximized : kShowNormal;
        p.normal = (m_iconic || m_maximized) ? m_normal_rect : m_window_rect;
        return p;
    });
}

void Dialog::SetWindowPlacement(const WindowPlacement& placement)
{
    RunOnUiThread([&] {
        m_maximized = false;
        MirrorWindow(window_what::State);
        RestoreWindowRect(placement.normal);
        m_normal_rect = m_window_rect;
        m_iconic = placement.show_cmd == kShowMinimized;
        m_maximized = placement.show_cmd == kShowMaximized;
        MirrorWindow(window_what::State);
    });
}

bool Dialog::IsZoomed() const
{
    return RunOnUiThread([&] { return m_maximized; });
}

void Dialog::PeerState(bool iconic, bool maximized, const Rect& normal)
{
    // Only a change from the normal state tells where the window was; a state the program set keeps the frame
    // that it was placed with.
    if (!m_iconic && !m_maximized && (iconic || maximized) && normal.Width() > 0 && normal.Height() > 0)
        m_normal_rect = normal;
    m_iconic = iconic;
    m_maximized = maximized;
}

bool Dialog::IsIconic() const
{
    return RunOnUiThread([&] { return m_iconic; });
}

void Dialog::Invalidate(int control_id)
{
    RunOnUiThread([&] {
        if (control_id == 0)
            MirrorWindow(window_what::Repaint);
        else
            Mirror(control_id, what::Repaint);
    });
}

void Dialog::SetIcon(int image_id)
{
    RunOnUiThread([&] {
        m_icon = image_id;
        MirrorWindow(window_what::Icon);
    });
}

int Dialog::Icon() const
{
    return RunOnUiThread([&] { return m_icon; });
}

void Dialog::SetMenu(const MenuTemplate& menu)
{
    RunOnUiThread([&] {
        m_menu = std::make_unique<Menu>(menu);
        MirrorWindow(window_what::Menu);
    });
}

Menu* Dialog::MenuBar()
{
    return RunOnUiThread([&] { return m_menu.get(); });
}

void Dialog::DrawMenuBar()
{
    RunOnUiThread([&] { MirrorWindow(window_what::Menu); });
}

void Dialog::CheckMenuItem(int command_id, bool on)
{
    RunOnUiThread([&] {
        if (m_menu && m_menu->Check(command_id, on))
            MirrorWindow(window_what::Menu);
    });
}

void Dialog::EnableMenuItem(int command_id, bool on)
{
    RunOnUiThread([&] {
        if (m_menu && m_menu->Enable(command_id, on))
            MirrorWindow(window_what::Menu);
    });
}

void Dialog::SetAccelerators(AcceleratorTable table)
{
    RunOnUiThread([&] { m_accelerators = std::move(table); });
}

void Dialog::AddSystemMenuItem(int command_id, std::string_view text)
{
    RunOnUiThread([&] {
        m_system_items.push_back(MenuItem{command_id, std::string(text), 0, {}});
        MirrorWindow(window_what::Menu);
    });
}

void Dialog::SetToolTipProvider(ToolTipProvider provider)
{
    RunOnUiThread([&] { m_tooltips = std::move(provider); });
}

void Dialog::EnableToolTips(bool on)
{
    RunOnUiThread([&] {
        m_tooltips_enabled = on;
        MirrorWindow(window_what::ToolTips);
    });
}

bool Dialog::ToolTipsEnabled() const
{
    return RunOnUiThread([&] { return m_tooltips_enabled; });
}

std::string Dialog::ToolTipText(int control_id) const
{
    return RunOnUiThread([&] {
        if (!m_tooltips_enabled || !m_tooltips)
            return std::string();
        return m_tooltips(control_id);
    });
}

bool Dialog::SaveImage(const std::string& png_path) const
{
    return RunOnUiThread([&] { return m_peer && m_peer->SaveImage(png_path); });
}

std::vector<ClippedText> Dialog::ClippedTexts() const
{
    return RunOnUiThread([&] { return m_peer ? m_peer->ClippedTexts() : std::vector<ClippedText>(); });
}

void Dialog::SendNotify(int id, Notify notify)
{
    RunOnUiThread([&] {
        auto it = m_handlers.find({id, notify});
        if (it != m_handlers.end()) {
            Handler handler = it->second;  // the handler may replace itself
            handler();
            return;
        }
        if (notify == Notify::Clicked)
            DefaultCommand(id);
    });
}

void Dialog::DefaultCommand(int id)
{
    if (id == kIdOk)
        OnOK();
    else if (id == kIdCancel)
        OnCancel();
}

void Dialog::SendCommand(int command_id)
{
    SendNotify(command_id, Notify::Clicked);
}

bool Dialog::KeyDown(const KeyEvent& event)
{
    NoteKeyPress(event);
    return RunOnUiThread([&] {
        if (PreTranslateKey(event))
            return true;
        if (!event.down || event.mods != 0)
            return false;
        if (event.key == key::Return) {
            const ControlState* focus = FindControl(event.control_id ? event.control_id : m_focus);
            if (focus && focus->kind == Kind::Edit && (focus->style & style::WantReturn))
                return false;
            if (focus && focus->kind == Kind::Button && focus->enabled) {
                SendNotify(focus->id, Notify::Clicked);
                return true;
            }
            const ControlState* def = FindControl(m_default_button);
            if (def && def->enabled && def->visible)
                SendNotify(def->id, Notify::Clicked);
            else
                OnOK();
            return true;
        }
        if (event.key == key::Escape) {
            OnCancel();
            return true;
        }
        return false;
    });
}

bool Dialog::MouseDown(const MouseEvent& event)
{
    return RunOnUiThread([&] {
        if (PreTranslateMouse(event))
            return true;
        if (event.down && event.button == MouseButton::Right && event.control_id != 0 &&
            m_handlers.count({event.control_id, Notify::RightClicked})) {
            SendNotify(event.control_id, Notify::RightClicked);
            return true;
        }
        return false;
    });
}

void Dialog::Resize(int client_width, int client_height)
{
    RunOnUiThread([&] {
        Rect r = m_window_rect;
        r.right = r.left + (m_window_rect.Width() - m_client.width) + client_width;
        r.bottom = r.top + (m_window_rect.Height() - m_client.height) + client_height;
        MoveWindow(r);
    });
}

void Dialog::Paint(Painter& painter)
{
    RunOnUiThread([&] { OnPaint(painter); });
}

bool Dialog::PeerFrame(const Margins& margins)
{
    if (margins == m_margins)
        return false;
    const Size old_client = m_client;
    m_margins = margins;
    if (m_frame_placed) {
        m_client = ClientOfFrame();
    } else {
        m_window_rect.right = m_window_rect.left + margins.left + m_client.width + margins.right;
        m_window_rect.bottom = m_window_rect.top + margins.top + m_client.height + margins.bottom;
        if (m_template.style & dialog_style::CenterOnDesktop)
            CenterFrame();
    }
    if (!(m_client == old_client) && m_created)
        ClientChanged(old_client);
    return true;
}

void Dialog::PeerMoved(const Rect& window_rect, const Margins& margins)
{
    const Size old_client = m_client;
    m_window_rect = window_rect;
    m_margins = margins;
    m_client = ClientOfFrame();
    if (!(m_client == old_client))
        ClientChanged(old_client);
}

void Dialog::ClientChanged(Size old_client)
{
    FitSplitters(*this, old_client, m_client);
    OnSize(m_client.width, m_client.height);
}

void Dialog::Mirror(int id, unsigned what)
{
    if (m_peer && FindControl(id))
        m_peer->SyncControl(id, what);
}

void Dialog::MirrorWindow(unsigned what)
{
    if (m_peer)
        m_peer->SyncWindow(what);
}

}  // namespace platform::ui
