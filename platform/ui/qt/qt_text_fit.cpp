#include "platform/ui/qt/qt_text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace platform::ui::qt {

namespace {

std::optional<ClippedText> Compare(int id, QSize needed, QRect room)
{
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return std::nullopt;
    return ClippedText{id, {}, {needed.width(), needed.height()}, {room.width(), room.height()}};
}

// A word-wrapped label: its lines as the label breaks them, inside its frame. A label one line high is told
// what its text needs on one line.
std::optional<ClippedText> LabelClip(const QLabel* label, int id)
{
    if (label->text().isEmpty())
        return std::nullopt;
    const QRect room = label->contentsRect();
    const int flags = static_cast<int>(label->alignment()) | Qt::TextWordWrap;
    const QFontMetrics fm = label->fontMetrics();
    const QRect lines = fm.boundingRect(QRect(0, 0, room.width(), 1 << 16), flags, label->text());
    if (!Compare(id, lines.size(), room))
        return std::nullopt;
    return Compare(id, room.height() < 2 * fm.height() ? fm.size(0, label->text()) : lines.size(), room);
}

std::optional<ClippedText> ButtonClip(const QAbstractButton* button, int id)
{
    if (button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    const QRect room = button->style()->subElementRect(element, &option, button);
    QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    if (!button->icon().isNull() && element == QStyle::SE_PushButtonContents)
        needed.rwidth() += button->iconSize().width() + 4;
    return Compare(id, needed, room);
}

// A frame's title stands on its top edge, indented from both sides as the style indents it from the left.
std::optional<ClippedText> FrameClip(const QGroupBox* box, int id)
{
    if (box->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QSize needed = box->fontMetrics().size(Qt::TextShowMnemonic, box->title());
    const int indent = std::max(0, label.left());
    return Compare(id, needed, QRect(0, 0, box->width() - 2 * indent, std::max(label.height(), needed.height())));
}

std::optional<ClippedText> WidgetClip(const QWidget* widget, const ControlState& c)
{
    if (c.style & style::OwnerDraw)
        return std::nullopt;
    switch (c.kind) {
    case Kind::Static:
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            return LabelClip(label, c.id);
        return std::nullopt;
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio:
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return ButtonClip(button, c.id);
        return std::nullopt;
    case Kind::GroupBox:
        if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            return FrameClip(box, c.id);
        return std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<ClippedText> TextClipOf(const QWidget* widget, const ControlState& c)
{
    std::optional<ClippedText> clip = WidgetClip(widget, c);
    if (clip)
        clip->text = c.text;
    return clip;
}

}  // namespace platform::ui::qt
