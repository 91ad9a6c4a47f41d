#pragma once
// A window's placement in the stored eleven-number form: "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d" = length, flags,
// show command, minimised x and y, maximised x and y, normal left, top, right, bottom.

#include <string>
#include <string_view>

#include "platform/ui/geometry.h"

namespace platform::ui {

constexpr int kShowNormal = 1;
constexpr int kShowMinimized = 2;
constexpr int kShowMaximized = 3;

struct WindowPlacement
{
    int length = 44;  // the size of the record the form was written from
    int flags = 0;
    int show_cmd = kShowNormal;
    Point min_position{-1, -1};
    Point max_position{-1, -1};
    Rect normal;  // screen coordinates of the restored window
    bool operator==(const WindowPlacement&) const = default;
};

std::string FormatPlacement(const WindowPlacement& placement);
// The frame moved onto the work area; with `resizable` also cut to its size. A frame larger than the work area
// that may not be sized keeps its top left corner on it.
Rect FitOnWorkArea(const Rect& frame, const Rect& work, bool resizable);
// True only when all eleven numbers are read.
bool ParsePlacement(std::string_view text, WindowPlacement& out);

}  // namespace platform::ui
