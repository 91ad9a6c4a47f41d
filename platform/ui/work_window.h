#pragma once
// Long work run on the user-interface thread behind one window: a progress window with its Cancel button, or a
// dialog whose Start button stops the run it started. While a WorkWindow lives, that window alone takes the
// user's input: every other window of the program is blocked, so no second command can start. The work calls
// PumpWork() between its steps; there the calls queued for the user-interface thread run, the windows are
// drawn, and the user's clicks and keys reach the working window, whose handlers set a stop flag that the work
// tests after the pump. Everything, the WorkWindow too, stays on the user-interface thread: the work's data
// needs no lock.
//
//     ui::WorkWindow busy(dlg);  // dlg has its window: shown modally (this is in its handler) or by Create
//     while (more) {
//         Step();
//         ui::PumpWork();        // the window's Stop handler may run here and set m_stop
//         if (m_stop)
//             break;
//     }
//
// The window must live longer than the WorkWindow (destroying its window first is fine), and its own handlers
// must refuse to close or hide it while the work runs (OnCancel and OnOK: the close box, Escape and Return). A
// WorkWindow made while another lives (a backup the check run starts) takes over until it ends. Without a WorkWindow,
// PumpWork lets no user input through.

#include <functional>

namespace platform::ui {

class Dialog;

class WorkWindow
{
public:
    explicit WorkWindow(Dialog& window);
    ~WorkWindow();
    WorkWindow(const WorkWindow&) = delete;
    WorkWindow& operator=(const WorkWindow&) = delete;

    Dialog& Window() const { return m_window; }

private:
    Dialog& m_window;
    WorkWindow* m_outer;
};

// Between two steps of the work: see above.
void PumpWork();

// Set by a window backend: runs its pending window events, the user's input included (a window that a modal
// window blocks gets none).
void SetInputPump(std::function<void()> pump);

}  // namespace platform::ui
