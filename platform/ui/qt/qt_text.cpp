#include "platform/ui/qt/qt_text.h"

#include <QFontInfo>

#include "platform/win/code_page.h"

namespace platform::ui::qt {

QString FromAnsi(std::string_view ansi)
{
    QString text = QString::fromStdString(win::ToUtf8(ansi, win::CurrentCodePages().ansi));
    text.remove(QChar('\r'));
    return text;
}

QString FromOem(std::string_view oem)
{
    QString text = QString::fromStdString(win::ToUtf8(oem, win::CurrentCodePages().oem));
    text.remove(QChar('\r'));
    return text;
}

std::string ToAnsi(const QString& text, bool crlf)
{
    QString t = text;
    t.remove(QChar('\r'));
    if (crlf)
        t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return win::FromUtf8(t.toStdString(), win::CurrentCodePages().ansi);
}

QString LabelText(std::string_view ansi)
{
    const QString in = FromAnsi(ansi);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == QChar('&')) {
            if (i + 1 < in.size() && in[i + 1] == QChar('&')) {
                out += QChar('&');
                ++i;
            }
            continue;
        }
        out += in[i];
    }
    return out;
}

QFont ToQFont(const FontSpec& spec)
{
    const bool fixed = (spec.pitch_family & 3) == kFixedPitch || spec.charset == kOemCharset;
    QFont font(spec.face.empty() ? (fixed ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"))
                                 : FromAnsi(spec.face));
    if (fixed)
        font.setStyleHint(QFont::Monospace);
    // A negative height is the character height; a positive one the cell height with its leading.
    int pixels = spec.height < 0 ? -spec.height : (spec.height * 85 + 50) / 100;
    font.setPixelSize(pixels > 0 ? pixels : 11);
    font.setWeight(static_cast<QFont::Weight>(spec.weight > 0 ? std::clamp(spec.weight, 100, 900) : 400));
    font.setItalic(spec.italic != 0);
    font.setUnderline(spec.underline != 0);
    return font;
}

FontSpec FromQFont(const QFont& font)
{
    FontSpec spec;
    const QFontInfo info(font);
    spec.height = -(font.pixelSize() > 0 ? font.pixelSize() : info.pixelSize());
    spec.weight = font.weight();
    spec.italic = font.italic() ? 1 : 0;
    spec.underline = font.underline() ? 1 : 0;
    spec.pitch_family = info.fixedPitch() ? kFixedPitch : 0;
    spec.face = ToAnsi(font.family());
    return spec;
}

QFont DialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

QColor ToQColor(Color color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

Color FromQColor(const QColor& color)
{
    return Rgb(color.red(), color.green(), color.blue());
}

}  // namespace platform::ui::qt
