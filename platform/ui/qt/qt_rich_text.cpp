#include "platform/ui/qt/qt_rich_text.h"

#include <QPalette>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/ui/dialog.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/qt_window.h"

namespace platform::ui::qt {
namespace {

bool OemView(const ControlState& c)
{
    return c.has_font && c.font.charset == kOemCharset;
}

// The state counts a CR LF line end as two positions, the widget as one.
int WidgetOffset(const std::string& text, int offset)
{
    int pairs = 0;
    const int end = std::min(offset, static_cast<int>(text.size()));
    for (int i = 0; i < end; ++i) {
        if (text[static_cast<std::size_t>(i)] == '\r' && i + 1 < static_cast<int>(text.size()) &&
            text[static_cast<std::size_t>(i) + 1] == '\n')
            ++pairs;
    }
    return offset - pairs;
}

int StateOffset(const std::string& text, int widget_offset)
{
    int position = 0;
    int counted = 0;
    const int size = static_cast<int>(text.size());
    while (position < size && counted < widget_offset) {
        if (text[static_cast<std::size_t>(position)] == '\r' && position + 1 < size &&
            text[static_cast<std::size_t>(position) + 1] == '\n')
            ++position;
        ++position;
        ++counted;
    }
    return position;
}

void ApplySpans(QTextEdit* edit, const ControlState& c)
{
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(QTextCharFormat());
    for (const StyledRun& run : StyledRuns(static_cast<int>(c.text.size()), c.spans)) {
        const TextStyle& s = run.style;
        if (s == TextStyle{})
            continue;
        QTextCharFormat format;
        if (s.has_color)
            format.setForeground(ToQColor(s.color));
        if (s.has_font) {
            const QFont font = ToQFont(s.font);
            format.setFontFamilies({font.family()});
            if (font.pixelSize() > 0)
                format.setProperty(QTextFormat::FontPixelSize, font.pixelSize());
            else if (font.pointSizeF() > 0)
                format.setFontPointSize(font.pointSizeF());
        }
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontStrikeOut(s.strikeout);
        cursor.setPosition(WidgetOffset(c.text, run.start));
        cursor.setPosition(WidgetOffset(c.text, run.start + run.length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

}  // namespace

QWidget* CreateRichText(QtWindowPeer& peer, const ControlState& c, QWidget* parent)
{
    auto* edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    edit->setAcceptRichText(false);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const int id = c.id;
    QObject::connect(edit, &QTextEdit::selectionChanged, edit, [&peer, edit, id] {
        if (peer.Syncing())
            return;
        if (ControlState* s = peer.Owner().FindControl(id)) {
            const QTextCursor cursor = edit->textCursor();
            s->sel_start = StateOffset(s->text, cursor.selectionStart());
            s->sel_end = StateOffset(s->text, cursor.selectionEnd());
        }
    });
    return edit;
}

void SyncRichText(QWidget* widget, const ControlState& c, unsigned what)
{
    auto* edit = static_cast<QTextEdit*>(widget);
    if (what & (what::Text | what::Font)) {
        const QString text = OemView(c) ? FromOem(c.text) : FromAnsi(c.text);
        edit->setPlainText(text);
        what |= what::Spans | what::Selection;
    }
    if (what & what::Spans) {
        ApplySpans(edit, c);
        QPalette palette = edit->palette();
        if (c.has_background) {
            palette.setColor(QPalette::Base, ToQColor(c.background));
            edit->setPalette(palette);
        }
    }
    if (what & what::Options) {
        QPalette palette = edit->palette();
        if (c.keep_selection) {
            palette.setColor(QPalette::Inactive, QPalette::Highlight,
                             palette.color(QPalette::Active, QPalette::Highlight));
            palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             palette.color(QPalette::Active, QPalette::HighlightedText));
        } else {
            palette.setColor(QPalette::Inactive, QPalette::Highlight,
                             edit->style()->standardPalette().color(QPalette::Inactive, QPalette::Highlight));
        }
        edit->setPalette(palette);
    }
    if (what & what::Selection) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(WidgetOffset(c.text, std::min(c.sel_start, c.sel_end)));
        cursor.setPosition(WidgetOffset(c.text, std::max(c.sel_start, c.sel_end)), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        edit->ensureCursorVisible();
    }
}

}  // namespace platform::ui::qt
