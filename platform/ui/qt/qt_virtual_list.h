#pragma once
// List boxes whose owner keeps the items (style::NoData): a list view over a model that knows only the number
// of rows, so a list of any length costs the window nothing per item; the draw-item handler paints each row
// that is visible.

#include <QWidget>

#include "platform/ui/control_state.h"

namespace platform::ui::qt {

class QtWindowPeer;

QWidget* CreateVirtualList(QtWindowPeer& peer, const ControlState& control, QWidget* parent);
void SyncVirtualList(QtWindowPeer& peer, QWidget* widget, const ControlState& control, unsigned what);

}  // namespace platform::ui::qt
