#pragma once
// The splitter bar and the page control of the Qt backend. The bar follows a drag of the left mouse button and
// moves the boundary through the dialog's state; the page control is a tab widget whose pages stay empty, the
// controls of each page lying over it as the dialog's own controls.

#include <QWidget>

#include "platform/ui/control_state.h"

namespace platform::ui::qt {

class QtWindowPeer;

QWidget* CreateSplitterBar(QtWindowPeer& peer, const ControlState& control, QWidget* parent);
QWidget* CreateTabs(QtWindowPeer& peer, const ControlState& control, QWidget* parent);
void SyncTabs(QtWindowPeer& peer, QWidget* widget, const ControlState& control, unsigned what);

}  // namespace platform::ui::qt
