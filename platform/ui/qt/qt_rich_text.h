#pragma once
// The rich-text view of the Qt backend: a read-only text widget without line wrap (both scroll bars) that shows
// the control's plain text with its spans as character formats, and reports the user's selection to the state.

#include <QWidget>

#include "platform/ui/control_state.h"

namespace platform::ui::qt {

class QtWindowPeer;

QWidget* CreateRichText(QtWindowPeer& peer, const ControlState& control, QWidget* parent);
void SyncRichText(QWidget* widget, const ControlState& control, unsigned what);

}  // namespace platform::ui::qt
