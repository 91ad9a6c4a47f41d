#pragma once
// A dialog built from a template held as data. Its state (caption, placement, every control's texts, checks,
// items and selection) lives in this object; the backend mirrors it into a window while one exists, and
// headless tests work on the same state with no window. Handlers are registered per control id and
// notification. Every public call may be made from any thread: it is carried to the user-interface thread.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/accelerators.h"
#include "platform/ui/control_state.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/window_placement.h"

namespace platform::ui {

class DataExchange;
class Painter;
class WindowPeer;

// What an owner-draw handler is asked to draw: an item of a list box, or a whole owner-drawn button or
// custom control (index -1).
struct DrawItemInfo
{
    int control_id = 0;
    int index = -1;
    Rect rect;              // in the control's client coordinates
    bool selected = false;  // list item selected, or button pushed / checked
    bool focused = false;
    bool disabled = false;
    bool hot = false;  // the pointer is over the control
};

// A control whose text its window cannot show whole: what the text needs, in pixels, and what the control
// leaves it (a word-wrapped static text needs its lines' height).
struct ClippedText
{
    int control_id = 0;
    std::string text;  // as the control holds it
    Size needed;
    Size available;
};

using Handler = std::function<void()>;
using DrawItemHandler = std::function<void(Painter&, const DrawItemInfo&)>;
using ToolTipProvider = std::function<std::string(int control_id)>;

class Dialog
{
public:
    explicit Dialog(DialogTemplate tmpl, Dialog* parent = nullptr);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const DialogTemplate& Template() const { return m_template; }
    const std::string& Key() const { return m_template.key; }
    Dialog* Parent() const { return m_parent; }

    // ---- running it
    // Modal: builds the window from the template, runs OnInitDialog and returns the value given to EndDialog
    // (-1 when the window could not be run).
    int DoModal();
    void EndDialog(int result);
    // Modeless: builds the window (hidden unless the template says visible) and runs OnInitDialog.
    bool Create(Dialog* parent = nullptr);
    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    bool HasWindow() const;
    bool IsModal() const;
    void DestroyWindow();

    // ---- overridables
    virtual bool OnInitDialog();
    virtual void OnOK();      // default: UpdateData(true), then EndDialog(kIdOk)
    virtual void OnCancel();  // default: EndDialog(kIdCancel)
    virtual void OnClose();   // the close box; default: OnCancel()
    virtual void DoDataExchange(DataExchange& dx);
    // Before a key reaches the controls: true when handled. Default: the accelerator table.
    virtual bool PreTranslateKey(const KeyEvent& event);
    // Before a mouse press reaches the controls: true when handled.
    virtual bool PreTranslateMouse(const MouseEvent& event);
    virtual void OnSize(int client_width, int client_height);
    virtual void OnPaint(Painter& painter);
    virtual void OnSysCommand(int id);
    virtual void OnDestroy();

    // Members <-> controls through DoDataExchange; false when a value did not validate.
    bool UpdateData(bool save_and_validate = true);

    // ---- handlers
    void On(int control_id, Notify notify, Handler handler);
    void OnTimer(int timer_id, Handler handler);
    void SetDrawItem(int control_id, DrawItemHandler handler);
    const DrawItemHandler* DrawItemFor(int control_id) const;

    // ---- timers
    void SetTimer(int timer_id, int milliseconds);
    void KillTimer(int timer_id);
    bool TimerActive(int timer_id) const;
    int TimerInterval(int timer_id) const;  // 0 when not running

    // ---- the window
    void SetCaption(std::string_view text);
    std::string Caption() const;
    Rect WindowRect() const;  // screen pixels
    void MoveWindow(const Rect& screen_rect, bool repaint = true);
    // Moves and sizes the window to a remembered frame, fitted onto the screen that holds the most of it.
    void RestoreWindowRect(const Rect& screen_rect);
    Rect ClientRect() const;  // {0, 0, width, height}
    void CenterWindow();      // on the desktop
    WindowPlacement GetWindowPlacement() const;
    void SetWindowPlacement(const WindowPlacement& placement);
    bool IsIconic() const;
    bool IsZoomed() const;                // maximised
    void Invalidate(int control_id = 0);  // 0: the whole client area
    // The window's icon (big and small) by image resource id; 0 for none.
    void SetIcon(int image_id);
    int Icon() const;
    void SetMenu(const MenuTemplate& menu);
    Menu* MenuBar();  // null without a menu; call DrawMenuBar after changing it
    void DrawMenuBar();
    void CheckMenuItem(int command_id, bool on);
    void EnableMenuItem(int command_id, bool on);
    void SetAccelerators(AcceleratorTable table);
    // Extra items of the window menu (the system menu), e.g. the About entry.
    void AddSystemMenuItem(int command_id, std::string_view text);
    const std::vector<MenuItem>& SystemMenuItems() const { return m_system_items; }
    void SetToolTipProvider(ToolTipProvider provider);
    void EnableToolTips(bool on);
    bool ToolTipsEnabled() const;
    std::string ToolTipText(int control_id) const;
    // Renders the window as a PNG file (a backend with windows only); false otherwise.
    bool SaveImage(const std::string& png_path) const;
    // The static texts, buttons, check boxes, radio buttons and frame titles whose text the window cuts, as
    // its fonts draw them (a backend with windows only; empty otherwise).
    std::vector<ClippedText> ClippedTexts() const;

    // ---- controls by id (an unknown id is ignored and reads as empty)
    bool HasControl(int id) const;
    std::vector<int> ControlIds() const;
    Kind ControlKind(int id) const;
    void SetText(int id, std::string_view text);
    std::string Text(int id) const;
    void SetInt(int id, int value);
    void SetCheck(int id, int state);
    int GetCheck(int id) const;
    void Enable(int id, bool on);
    bool IsEnabled(int id) const;
    void Show(int id, bool on);
    bool IsVisible(int id) const;
    Rect ControlRect(int id) const;  // client pixels
    void MoveControl(int id, const Rect& rect, bool repaint = true);
    void SetFont(int id, const FontSpec& font);
    void SetImage(int id, int image_id);
    void SetFocus(int id);
    int Focus() const;
    void SetDefaultButton(int id);
    int DefaultButton() const;

    // Reads or changes one control's state on the user-interface thread; `what` tells the backend what to
    // mirror. Used by the typed control handles (ListBox, Edit, ...).
    template <class F> auto ReadControl(int id, F&& f) const
    {
        return RunOnUiThread([&] { return f(ControlOrDummy(id)); });
    }
    template <class F> auto ChangeControl(int id, unsigned what, F&& f)
    {
        return RunOnUiThread([&] {
            ControlState& c = ControlOrDummy(id);
            if constexpr (std::is_void_v<decltype(f(c))>) {
                f(c);
                Mirror(id, what);
            } else {
                auto result = f(c);
                Mirror(id, what);
                return result;
            }
        });
    }

    // ---- as the user (tests) and as the backend (user input)
    // A click: toggles check boxes, sets radio buttons, then notifies.
    void Click(int id);
    // Types a whole text into an edit or combo box and notifies Changed.
    void TypeText(int id, std::string_view text);
    // Selects a row of a list, combo or list view and notifies SelChange.
    void SelectItem(int id, int index);
    // Runs the handler of (id, notify); without one, Clicked on kIdOk / kIdCancel runs OnOK / OnCancel.
    void SendNotify(int id, Notify notify);
    void SendCommand(int command_id);
    // A key press: PreTranslateKey, then Return presses the default button (OnOK) and Escape OnCancel.
    // True when the key was used.
    bool KeyDown(const KeyEvent& event);
    bool MouseDown(const MouseEvent& event);
    // Runs a running timer's handler once; false when the timer is not running.
    bool FireTimer(int timer_id);
    // A new client size, as when the user sizes the window: OnSize follows.
    void Resize(int client_width, int client_height);
    // Runs a paint of the client area into the painter (OnPaint).
    void Paint(Painter& painter);

    // ---- for the backend
    ControlState* FindControl(int id);
    const ControlState* FindControl(int id) const;
    const std::vector<ControlState>& Controls() const { return m_controls; }
    std::vector<ControlState>& MutableControls() { return m_controls; }
    WindowPeer* Peer() const { return m_peer.get(); }
    // What the window's frame takes around the client area, as the backend knows it now. A window the
    // program placed keeps its frame rectangle and its client area gets what the frame leaves; a window still
    // where its template put it keeps its client size and its frame grows or shrinks around it.
    // True when the client area or the frame changed.
    bool PeerFrame(const Margins& margins);
    // The user or the window manager moved or sized the window; `margins` as the window has them now.
    void PeerMoved(const Rect& window_rect, const Margins& margins);
    // The window was minimised, maximised or restored; `normal` is where the platform says it was before.
    void PeerState(bool iconic, bool maximized, const Rect& normal);
    void PeerFocus(int id) { m_focus = id; }
    void PeerVisible(bool visible) { m_visible = visible; }

private:
    void BuildState();
    bool Materialize(Dialog* parent, bool modal);
    void Mirror(int id, unsigned what);
    // The client area has a new size: splitters follow, then OnSize.
    void ClientChanged(Size old_client);
    void MirrorWindow(unsigned what);
    ControlState& ControlOrDummy(int id);
    const ControlState& ControlOrDummy(int id) const;
    void SetRadioInGroup(int id);
    Size ClientOfFrame() const;
    void CenterFrame();
    void DefaultCommand(int id);

    DialogTemplate m_template;
    Dialog* m_parent;
    std::vector<ControlState> m_controls;
    std::map<int, std::size_t> m_index;
    mutable ControlState m_dummy;

    std::string m_caption;
    Rect m_window_rect;  // the frame, in screen pixels
    Size m_client;
    Margins m_margins;            // m_window_rect less these is the client area
    bool m_frame_placed = false;  // the frame was set (moved or sized) rather than derived from the template
    bool m_visible = false;
    bool m_created = false;
    bool m_modal = false;
    bool m_ended = false;
    bool m_iconic = false;
    bool m_maximized = false;
    Rect m_normal_rect;  // the frame while minimised or maximised: where it comes back when restored
    int m_result = -1;
    int m_focus = 0;
    int m_default_button = 0;
    int m_icon = 0;

    std::map<std::pair<int, Notify>, Handler> m_handlers;
    std::map<int, Handler> m_timer_handlers;
    std::map<int, int> m_timers;
    std::map<int, DrawItemHandler> m_draw_items;
    std::unique_ptr<Menu> m_menu;
    AcceleratorTable m_accelerators;
    std::vector<MenuItem> m_system_items;
    ToolTipProvider m_tooltips;
    bool m_tooltips_enabled = false;
    std::unique_ptr<WindowPeer> m_peer;
};

}  // namespace platform::ui
