#pragma once
// The window of one dialog in the Qt backend: a top-level widget with a menu bar and a client widget holding
// one widget per control. It mirrors the dialog's state into the widgets and hands user input back to the
// dialog, which stays the owner of all state.

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"

class QMenuBar;

namespace platform::ui::qt {

class QtWindowPeer;

// The client area: paints through the dialog's OnPaint.
class ClientWidget final : public QWidget
{
public:
    ClientWidget(Dialog& dialog, QWidget* parent) : QWidget(parent), m_dialog(&dialog) {}
    void Detach() { m_dialog = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Dialog* m_dialog;
};

class TopWidget final : public QDialog
{
public:
    TopWidget(QtWindowPeer& peer, QWidget* parent, Qt::WindowFlags flags);
    // The window outlives its peer until Qt deletes it: from then on it passes nothing on.
    void Detach() { m_peer = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override {}  // Escape is handled by the dialog's key handling
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtWindowPeer* m_peer;
};

class QtWindowPeer final : public WindowPeer
{
public:
    QtWindowPeer(Dialog& dialog, Dialog* parent, bool modal, BaseUnits base);
    ~QtWindowPeer() override;

    void SyncControl(int id, unsigned what) override;
    void SyncWindow(unsigned what) override;
    void StartTimer(int id, int milliseconds) override;
    void StopTimer(int id) override;
    void RunModal(const std::function<void()>& script) override;
    void EndModal() override;
    void BlockOtherWindows(bool on) override;
    bool SaveImage(const std::string& png_path) override;
    std::vector<ClippedText> ClippedTexts() override;

    Dialog& Owner() { return m_dialog; }
    QWidget* Top() const { return m_top; }
    BaseUnits Base() const { return m_base; }
    bool Syncing() const { return m_syncing; }
    // The control id of a widget (or of the control it belongs to); 0 when none.
    int ControlIdOf(QObject* object) const;
    void WindowGeometryChanged();
    void WindowStateChanged();
    void WatchWidget(QWidget* widget);

private:
    void CreateControls();
    void RebuildMenu();
    void PlaceClient();
    // What the frame and the menu bar take around the client area: as the platform reports it once the window
    // has its frame, before that as the last window of the same kind had it.
    Margins FrameMargins() const;
    // True once the platform has reported the window's own frame (at once for a window without one).
    bool NoteFrame();
    void StepAnimations();

    Dialog& m_dialog;
    BaseUnits m_base;
    QPointer<TopWidget> m_top;
    ClientWidget* m_client = nullptr;
    QMenuBar* m_menu_bar = nullptr;
    std::map<int, QWidget*> m_widgets;
    std::vector<QWidget*> m_control_widgets;  // one per control, in the dialog's order (ids may repeat)
    std::map<int, std::unique_ptr<QTimer>> m_timers;
    QTimer m_animation_timer;
    QEventLoop* m_loop = nullptr;
    bool m_end_requested = false;
    int m_blocking = 0;         // BlockOtherWindows calls on less those off
    bool m_made_modal = false;  // the window is application-modal for them alone
    bool m_syncing = false;
    bool m_placing = false;
    bool m_frame_known = false;  // the platform has reported this window's own frame
};

}  // namespace platform::ui::qt
