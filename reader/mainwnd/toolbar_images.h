#pragma once
// The pictures of the main window's toolbar buttons (bitmaps 510 to 550) and its icon (500): drawings of our
// own, registered once.

namespace reader {

inline constexpr int kMainWindowIcon = 500;

// The bitmap of each toolbar button control; 0 for a control without one.
int ToolbarBitmap(int control_id);
void RegisterToolbarImages();

}  // namespace reader
