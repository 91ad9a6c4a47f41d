#pragma once
// Between the program's code-page texts and Qt's Unicode strings, and between the program's fonts and
// colours and Qt's. Used by the Qt backend only.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/ui/font_spec.h"
#include "platform/ui/geometry.h"

namespace platform::ui::qt {

// ANSI bytes (CR LF or LF line ends) -> Unicode with LF line ends.
QString FromAnsi(std::string_view ansi);
// OEM bytes -> Unicode (texts drawn in an OEM-charset font).
QString FromOem(std::string_view oem);
// Unicode -> ANSI bytes; with crlf, each LF becomes CR LF.
std::string ToAnsi(const QString& text, bool crlf = false);
// A label's text: "&&" is a '&', a single '&' (the mnemonic mark) is dropped.
QString LabelText(std::string_view ansi);

QFont ToQFont(const FontSpec& spec);
FontSpec FromQFont(const QFont& font);
// The font of dialogs and controls that set none.
QFont DialogFont();

QColor ToQColor(Color color);
Color FromQColor(const QColor& color);

}  // namespace platform::ui::qt
