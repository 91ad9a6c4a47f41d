#pragma once
// The painter of the Qt backend, over a QPainter; and the rendering of registered images into pixmaps.

#include <QPainter>
#include <QPixmap>

#include "platform/ui/painter.h"

namespace platform::ui::qt {

class QtPainter final : public Painter
{
public:
    QtPainter(QPainter& painter, Rect bounds);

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
    QString Convert(std::string_view text) const;

    QPainter& m_painter;
    Rect m_bounds;
    FontSpec m_font;
    QColor m_text_color{Qt::black};
    std::optional<QColor> m_text_background;
    QPen m_pen{Qt::black};
};

// The image of a resource id as a pixmap (rendered once and kept); a null pixmap for unknown ids.
QPixmap ResourcePixmap(int resource_id, bool grey = false);
QImage ToQImage(const Image& image);

}  // namespace platform::ui::qt
