#pragma once
// Drawing into a window, a control or an owner-drawn item. Texts are code-page bytes (OEM for an OEM-charset
// font, else ANSI). Lines follow the rule of the program's drawings: the end point itself is not drawn.

#include <optional>
#include <string_view>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

struct Image;

class Painter
{
public:
    virtual ~Painter() = default;

    virtual void SetFont(const FontSpec& font) = 0;
    virtual void SetTextColor(Color color) = 0;
    // nullopt: text is drawn transparently; else on an opaque background of that colour.
    virtual void SetTextBackground(std::optional<Color> color) = 0;
    virtual void SetPen(Color color, int width = 1) = 0;

    virtual void Text(int x, int y, std::string_view text) = 0;
    virtual Size TextExtent(std::string_view text) = 0;

    virtual void FillRect(const Rect& rect, Color color) = 0;
    virtual void FrameRect(const Rect& rect, Color color) = 0;
    virtual void InvertRect(const Rect& rect) = 0;
    // Fills with a checker pattern of the colour and the background colour (a pressed toggle button's face).
    virtual void FillHalftone(const Rect& rect, Color color, Color background) = 0;
    // A 3D edge: raised or sunken; soft draws the one-pixel variant.
    virtual void Edge(const Rect& rect, bool sunken, bool soft) = 0;
    virtual void Line(Point from, Point to) = 0;
    // Images by resource id (see images.h) or given directly; grey draws the grey variant.
    virtual void DrawImage(int resource_id, int x, int y, bool grey = false) = 0;
    virtual void DrawImage(const Image& image, int x, int y) = 0;
    // The area being drawn (client coordinates of the window or control).
    virtual Rect Bounds() const = 0;
};

// The system colours that owner-drawn buttons use.
constexpr Color kButtonFace = 0xC0C0C0;
constexpr Color kButtonShadow = 0x808080;
constexpr Color kButtonHighlight = 0xFFFFFF;
constexpr Color kHighlight = 0x6A240A;  // selection colour (blue)
constexpr Color kWindowText = 0x000000;

}  // namespace platform::ui
