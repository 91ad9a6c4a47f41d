#pragma once
// User input for the tests that draw, queued the way the window system delivers it: it reaches a window only
// when the event loop takes the user's input, and a window that a modal one blocks never gets it.

namespace platform::ui {
class Dialog;
}

namespace testsupport {

// Queues a left click (press and release) on the middle of the control; false when the dialog has no window
// or no shown control of that id.
bool QueueClick(platform::ui::Dialog& dialog, int control_id);
// Queues a drag with the left button: pressed on the middle of the control, moved by (dx, dy) in two steps and
// released there; false as for QueueClick.
bool QueueDrag(platform::ui::Dialog& dialog, int control_id, int dx, int dy);
// Delivers the input queued so far, as the event loop does when it takes the user's input.
void DeliverQueuedInput();

}  // namespace testsupport
