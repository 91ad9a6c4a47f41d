#pragma once
// Whether a control's text fits the control as the style draws it: the room the style leaves for the text
// (inside a button's bevel, beside a check box's indicator, under a frame's edge) against what the text needs
// in the control's font.

#include <QWidget>
#include <optional>

#include "platform/ui/control_state.h"
#include "platform/ui/dialog.h"

namespace platform::ui::qt {

// The clipping of a static text, push button, check box, radio button or frame title; nothing when the text
// fits, the control is of another kind, or the dialog paints it itself.
std::optional<ClippedText> TextClipOf(const QWidget* widget, const ControlState& control);

}  // namespace platform::ui::qt
