#include "tests/support/qt_input.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "platform/ui/dialog.h"
#include "platform/ui/qt/qt_window.h"

namespace testsupport {

namespace {

using Wsi = QWindowSystemInterface;

// The top-level widget and the middle of the shown control of that id in its coordinates; null when none.
QWidget* ControlCentre(platform::ui::Dialog& dialog, int control_id, QPointF& local)
{
    auto* peer = static_cast<platform::ui::qt::QtWindowPeer*>(dialog.Peer());
    QWidget* top = peer ? peer->Top() : nullptr;
    if (!top || !top->windowHandle())
        return nullptr;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (peer->ControlIdOf(w) == control_id && w->isVisible()) {
            local = w->mapTo(top, w->rect().center());
            return top;
        }
    }
    return nullptr;
}

void QueueMouse(QWidget* top, QPointF local, Qt::MouseButtons buttons, QEvent::Type type)
{
    Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(top->windowHandle(), local, top->mapToGlobal(local), buttons,
                                                     Qt::LeftButton, type);
}

}  // namespace

bool QueueClick(platform::ui::Dialog& dialog, int control_id)
{
    QPointF local;
    QWidget* top = ControlCentre(dialog, control_id, local);
    if (!top)
        return false;
    QueueMouse(top, local, Qt::LeftButton, QEvent::MouseButtonPress);
    QueueMouse(top, local, Qt::NoButton, QEvent::MouseButtonRelease);
    return true;
}

bool QueueDrag(platform::ui::Dialog& dialog, int control_id, int dx, int dy)
{
    QPointF local;
    QWidget* top = ControlCentre(dialog, control_id, local);
    if (!top)
        return false;
    const QPointF to = local + QPointF(dx, dy);
    QueueMouse(top, local, Qt::LeftButton, QEvent::MouseButtonPress);
    QueueMouse(top, (local + to) / 2, Qt::LeftButton, QEvent::MouseMove);
    QueueMouse(top, to, Qt::LeftButton, QEvent::MouseMove);
    QueueMouse(top, to, Qt::NoButton, QEvent::MouseButtonRelease);
    return true;
}

void DeliverQueuedInput()
{
    Wsi::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

}  // namespace testsupport
