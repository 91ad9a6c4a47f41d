#pragma once
// The pictures of the main window's toolbar buttons (bitmaps 510 to 550), its icon (500) and the busy
// animation of the job buttons (clip 560 of the frames 561 to 570): drawings of our own, registered once.

namespace reader {

inline constexpr int kMainWindowIcon = 500;
inline constexpr int kBusyClip = 560;
inline constexpr int kBusyFrameCount = 10;

// The bitmap of each toolbar button control; 0 for a control without one.
int ToolbarBitmap(int control_id);
void RegisterToolbarImages();

}  // namespace reader
