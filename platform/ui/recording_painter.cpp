#include "platform/ui/recording_painter.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/images.h"

namespace platform::ui {

namespace {

std::string R(const Rect& r)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    return buf;
}

std::string C(Color c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFF));
    return buf;
}

}  // namespace

void RecordingPainter::SetFont(const FontSpec& font)
{
    m_font = font;
    m_ops.push_back("font " + std::to_string(font.height) + (font.italic ? " italic" : "") +
                    (font.underline ? " underline" : "") + (font.face.empty() ? "" : " " + font.face));
}

void RecordingPainter::SetTextColor(Color color)
{
    m_ops.push_back("color " + C(color));
}

void RecordingPainter::SetTextBackground(std::optional<Color> color)
{
    m_ops.push_back(color ? "background " + C(*color) : std::string("background transparent"));
}

void RecordingPainter::SetPen(Color color, int width)
{
    m_ops.push_back("pen " + C(color) + " " + std::to_string(width));
}

void RecordingPainter::Text(int x, int y, std::string_view text)
{
    m_ops.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " '" + std::string(text) + "'");
}

Size RecordingPainter::TextExtent(std::string_view text)
{
    return {static_cast<int>(text.size()) * m_char_width, std::abs(m_font.height)};
}

void RecordingPainter::FillRect(const Rect& rect, Color color)
{
    m_ops.push_back("fill " + R(rect) + " " + C(color));
}
void RecordingPainter::FrameRect(const Rect& rect, Color color)
{
    m_ops.push_back("frame " + R(rect) + " " + C(color));
}
void RecordingPainter::InvertRect(const Rect& rect)
{
    m_ops.push_back("invert " + R(rect));
}

void RecordingPainter::FillHalftone(const Rect& rect, Color color, Color background)
{
    m_ops.push_back("halftone " + R(rect) + " " + C(color) + " " + C(background));
}

void RecordingPainter::Edge(const Rect& rect, bool sunken, bool soft)
{
    m_ops.push_back(std::string("edge ") + R(rect) + (sunken ? " sunken" : " raised") + (soft ? " soft" : ""));
}

void RecordingPainter::Line(Point from, Point to)
{
    m_ops.push_back("line " + std::to_string(from.x) + "," + std::to_string(from.y) + "-" + std::to_string(to.x) + "," +
                    std::to_string(to.y));
}

void RecordingPainter::DrawImage(int resource_id, int x, int y, bool grey)
{
    m_ops.push_back("image " + std::to_string(resource_id) + " " + std::to_string(x) + "," + std::to_string(y) +
                    (grey ? " grey" : ""));
}

void RecordingPainter::DrawImage(const Image& image, int x, int y)
{
    m_ops.push_back("pixels " + std::to_string(image.width) + "x" + std::to_string(image.height) + " " +
                    std::to_string(x) + "," + std::to_string(y));
}

}  // namespace platform::ui
