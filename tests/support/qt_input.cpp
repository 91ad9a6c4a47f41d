#include "tests/support/qt_input.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "platform/ui/dialog.h"
#include "platform/ui/qt/qt_window.h"

namespace testsupport {

bool QueueClick(platform::ui::Dialog& dialog, int control_id)
{
    auto* peer = static_cast<platform::ui::qt::QtWindowPeer*>(dialog.Peer());
    QWidget* top = peer ? peer->Top() : nullptr;
    if (!top || !top->windowHandle())
        return false;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (peer->ControlIdOf(w) != control_id || !w->isVisible())
            continue;
        const QPointF local = w->mapTo(top, w->rect().center());
        const QPointF global = top->mapToGlobal(local);
        using Wsi = QWindowSystemInterface;
        Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(top->windowHandle(), local, global, Qt::LeftButton,
                                                         Qt::LeftButton, QEvent::MouseButtonPress);
        Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(top->windowHandle(), local, global, Qt::NoButton,
                                                         Qt::LeftButton, QEvent::MouseButtonRelease);
        return true;
    }
    return false;
}

}  // namespace testsupport
