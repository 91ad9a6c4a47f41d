#include "platform/ui/qt/qt_painter.h"

#include <QFontMetrics>
#include <map>

#include "platform/ui/images.h"
#include "platform/ui/qt/qt_text.h"

namespace platform::ui::qt {

QtPainter::QtPainter(QPainter& painter, Rect bounds) : m_painter(painter), m_bounds(bounds)
{
    m_painter.setFont(ToQFont(m_font));
}

QString QtPainter::Convert(std::string_view text) const
{
    return m_font.charset == kOemCharset ? FromOem(text) : FromAnsi(text);
}

void QtPainter::SetFont(const FontSpec& font)
{
    m_font = font;
    m_painter.setFont(ToQFont(font));
}

void QtPainter::SetTextColor(Color color)
{
    m_text_color = ToQColor(color);
}

void QtPainter::SetTextBackground(std::optional<Color> color)
{
    m_text_background = color ? std::optional<QColor>(ToQColor(*color)) : std::nullopt;
}

void QtPainter::SetPen(Color color, int width)
{
    m_pen = QPen(ToQColor(color), std::max(1, width));
}

void QtPainter::Text(int x, int y, std::string_view text)
{
    const QString s = Convert(text);
    const QFontMetrics fm(m_painter.font());
    if (m_text_background)
        m_painter.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), *m_text_background);
    m_painter.setPen(m_text_color);
    m_painter.drawText(QPoint(x, y + fm.ascent()), s);
}

Size QtPainter::TextExtent(std::string_view text)
{
    const QFontMetrics fm(m_painter.font());
    return {fm.horizontalAdvance(Convert(text)), fm.height()};
}

void QtPainter::FillRect(const Rect& r, Color color)
{
    m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color));
}

void QtPainter::FrameRect(const Rect& r, Color color)
{
    m_painter.setPen(QPen(ToQColor(color), 1));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
}

void QtPainter::InvertRect(const Rect& r)
{
    const auto mode = m_painter.compositionMode();
    m_painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), Qt::white);
    m_painter.setCompositionMode(mode);
}

void QtPainter::FillHalftone(const Rect& r, Color color, Color background)
{
    const QRect rect(r.left, r.top, r.Width(), r.Height());
    m_painter.fillRect(rect, ToQColor(background));
    m_painter.fillRect(rect, QBrush(ToQColor(color), Qt::Dense4Pattern));
}

void QtPainter::Edge(const Rect& r, bool sunken, bool soft)
{
    const QColor light = ToQColor(kButtonHighlight), dark = ToQColor(kButtonShadow);
    const QColor top_left = sunken ? dark : light, bottom_right = sunken ? light : dark;
    const int steps = soft ? 1 : 2;
    for (int i = 0; i < steps; ++i) {
        const int l = r.left + i, t = r.top + i, rt = r.right - 1 - i, b = r.bottom - 1 - i;
        m_painter.setPen(i == 0 ? top_left : top_left.darker(110));
        m_painter.drawLine(l, t, rt, t);
        m_painter.drawLine(l, t, l, b);
        m_painter.setPen(i == 0 ? bottom_right : bottom_right.lighter(110));
        m_painter.drawLine(l, b, rt, b);
        m_painter.drawLine(rt, t, rt, b);
    }
}

void QtPainter::Line(Point from, Point to)
{
    // The end point is not drawn: the line stops one step short of it along its major axis.
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int major = std::max(std::abs(dx), std::abs(dy));
    if (major == 0)
        return;
    m_painter.setPen(m_pen);
    if (major == 1) {
        m_painter.drawPoint(from.x, from.y);
        return;
    }
    const double t = (major - 1.0) / major;
    m_painter.drawLine(QPointF(from.x, from.y), QPointF(from.x + dx * t, from.y + dy * t));
}

void QtPainter::DrawImage(int resource_id, int x, int y, bool grey)
{
    const QPixmap pixmap = ResourcePixmap(resource_id, grey);
    if (!pixmap.isNull())
        m_painter.drawPixmap(x, y, pixmap);
}

void QtPainter::DrawImage(const Image& image, int x, int y)
{
    m_painter.drawImage(x, y, ToQImage(image));
}

QImage ToQImage(const Image& image)
{
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x);
            line[x] = i < image.pixels.size() ? image.pixels[i] : 0;
        }
    }
    return out;
}

namespace {

Image FromQImage(const QImage& in)
{
    const QImage img = in.convertToFormat(QImage::Format_ARGB32);
    Image out{img.width(), img.height(), {}};
    out.pixels.reserve(static_cast<std::size_t>(img.width()) * static_cast<std::size_t>(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out.pixels.push_back(line[x]);
    }
    return out;
}

}  // namespace

QPixmap ResourcePixmap(int resource_id, bool grey)
{
    static std::map<std::pair<int, bool>, QPixmap> cache;
    auto it = cache.find({resource_id, grey});
    if (it != cache.end())
        return it->second;
    QImage image;
    if (auto pixels = ImagePixels(resource_id)) {
        image = ToQImage(*pixels);
    } else if (Drawing drawing = ImageDrawing(resource_id)) {
        const Size size = ImageSize(resource_id).value_or(Size{});
        image = QImage(std::max(1, size.width), std::max(1, size.height), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter qp(&image);
        QtPainter painter(qp, Rect{0, 0, size.width, size.height});
        drawing(painter);
    } else {
        return QPixmap();
    }
    if (grey)
        image = ToQImage(GreyImage(FromQImage(image)));
    QPixmap pixmap = QPixmap::fromImage(image);
    cache[{resource_id, grey}] = pixmap;
    return pixmap;
}

}  // namespace platform::ui::qt
