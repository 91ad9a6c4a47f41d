#pragma once
// A painter without a screen for tests of drawing code: it writes each operation as a line of text and
// measures texts with fixed metrics (every character `char_width` pixels wide, the font's height high).

#include <string>
#include <vector>

#include "platform/ui/painter.h"
#include "platform/ui/text_metrics.h"

namespace platform::ui {

class RecordingPainter final : public Painter
{
public:
    explicit RecordingPainter(Rect bounds = {0, 0, 640, 480}, int char_width = kHeadlessCharWidth)
        : m_bounds(bounds), m_char_width(char_width)
    {
    }

    // "text 10,1 'abc'", "fill 0,0,8,14 #0000ff", "line 3,7-4,7", "invert 0,0,10,10", "image 254 0,0", ...
    const std::vector<std::string>& Operations() const { return m_ops; }
    void Clear() { m_ops.clear(); }

    void SetFont(const FontSpec& font) override;
    void SetTextColor(Color color) override;
    void SetTextBackground(std::optional<Color> color) override;
    void SetPen(Color color, int width) override;
    void Text(int x, int y, std::string_view text) override;
    Size TextExtent(std::string_view text) override;
    void FillRect(const Rect& rect, Color color) override;
    void FrameRect(const Rect& rect, Color color) override;
    void InvertRect(const Rect& rect) override;
    void FillHalftone(const Rect& rect, Color color, Color background) override;
    void Edge(const Rect& rect, bool sunken, bool soft) override;
    void Line(Point from, Point to) override;
    void DrawImage(int resource_id, int x, int y, bool grey) override;
    void DrawImage(const Image& image, int x, int y) override;
    Rect Bounds() const override { return m_bounds; }

private:
    Rect m_bounds;
    int m_char_width;
    FontSpec m_font;
    std::vector<std::string> m_ops;
};

}  // namespace platform::ui
