#pragma once
// Plain geometry and colour values of the window layer: pixel rectangles as left, top, right, bottom (right and
// bottom exclusive), template rectangles in dialog units as x, y, width, height, colours as 0x00BBGGRR.

#include <cstdint>

namespace platform::ui {

struct Point
{
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size
{
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const Rect&) const = default;
};

// What a window's frame takes around its client area (borders, title bar, menu bar), in pixels per side.
struct Margins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Margins&) const = default;
};

// A rectangle of a dialog template: position and size in dialog units.
struct UnitRect
{
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// Colours are kept as the profile stores them: red in the low byte, then green, then blue.
using Color = std::uint32_t;
constexpr Color Rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

}  // namespace platform::ui
