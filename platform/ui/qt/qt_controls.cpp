#include "platform/ui/qt/qt_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSizeGrip>
#include <QSlider>
#include <QTreeWidget>

#include "platform/ui/dialog.h"
#include "platform/ui/qt/qt_painter.h"
#include "platform/ui/qt/qt_rich_text.h"
#include "platform/ui/qt/qt_splitter_tabs.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/qt_virtual_list.h"
#include "platform/ui/qt/qt_window.h"

namespace platform::ui::qt {

namespace {

constexpr int kDefaultTabUnits = 32;  // tab stops without explicit ones: every 32 dialog units

QFont FontOf(const ControlState& c)
{
    return c.has_font ? ToQFont(c.font) : DialogFont();
}

Qt::Alignment AlignmentOf(const ControlState& c)
{
    if (c.style & style::Center)
        return Qt::AlignHCenter | Qt::AlignTop;
    if (c.style & style::Right)
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// Copies the list widget's selection into the state; true when it changed.
bool ReadListSelection(QListWidget* list, ControlState& c)
{
    bool changed = false;
    const int current = list->currentRow();
    for (int i = 0; i < list->count() && i < static_cast<int>(c.rows.size()); ++i) {
        const bool selected = list->item(i)->isSelected();
        if (c.rows[i].selected != selected) {
            c.rows[i].selected = selected;
            changed = true;
        }
    }
    const int cur = (c.style & style::MultiSelect) ? current : (list->selectedItems().isEmpty() ? -1 : current);
    if (cur != c.cur_sel) {
        c.cur_sel = cur;
        changed = true;
    }
    c.caret_index = current;
    return changed;
}

void ConnectListBox(QtWindowPeer& peer, QListWidget* list, int id)
{
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [&peer, list, id] {
        if (peer.Syncing())
            return;
        ControlState* c = peer.Owner().FindControl(id);
        if (c && ReadListSelection(list, *c))
            peer.Owner().SendNotify(id, Notify::SelChange);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                     [&peer, id](QListWidgetItem*) { peer.Owner().SendNotify(id, Notify::DoubleClicked); });
}

void ConnectTree(QtWindowPeer& peer, QTreeWidget* tree, int id)
{
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [&peer, tree, id] {
        if (peer.Syncing())
            return;
        ControlState* c = peer.Owner().FindControl(id);
        if (!c)
            return;
        c->cur_sel = -1;
        for (int i = 0; i < tree->topLevelItemCount() && i < static_cast<int>(c->rows.size()); ++i) {
            c->rows[i].selected = tree->topLevelItem(i)->isSelected();
            if (c->rows[i].selected && c->cur_sel < 0)
                c->cur_sel = i;
        }
        c->caret_index = tree->currentItem() ? tree->indexOfTopLevelItem(tree->currentItem()) : -1;
        peer.Owner().SendNotify(id, Notify::SelChange);
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree,
                     [&peer, id](QTreeWidgetItem*, int) { peer.Owner().SendNotify(id, Notify::DoubleClicked); });
}

void SyncListItems(QtWindowPeer& peer, QListWidget* list, const ControlState& c, unsigned what)
{
    if (!c.redraw)
        return;
    if (what & what::Items) {
        while (list->count() > static_cast<int>(c.rows.size()))
            delete list->takeItem(list->count() - 1);
        for (int i = 0; i < static_cast<int>(c.rows.size()); ++i) {
            const QString text = c.rows[i].cells.empty() ? QString() : FromAnsi(c.rows[i].cells[0]);
            if (i < list->count()) {
                if (list->item(i)->text() != text)
                    list->item(i)->setText(text);
            } else {
                list->addItem(text);
            }
        }
    }
    if (what & (what::Items | what::Selection)) {
        for (int i = 0; i < list->count(); ++i) {
            const bool selected = (c.style & style::MultiSelect) ? c.rows[i].selected : i == c.cur_sel;
            if (list->item(i)->isSelected() != selected)
                list->item(i)->setSelected(selected);
        }
        const int current = (c.style & style::MultiSelect) ? c.caret_index : c.cur_sel;
        if (current >= 0 && current < list->count())
            list->setCurrentRow(current, QItemSelectionModel::NoUpdate);
        if (c.top_index >= 0 && c.top_index < list->count())
            list->scrollToItem(list->item(c.top_index), QAbstractItemView::PositionAtTop);
    }
    if (what & what::Options) {
        if (c.has_background) {
            QPalette palette = list->palette();
            palette.setColor(QPalette::Base, ToQColor(c.background));
            list->setPalette(palette);
        }
        list->setHorizontalScrollBarPolicy(c.horizontal_extent > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->doItemsLayout();
    }
    (void)peer;
}

void SyncTree(QTreeWidget* tree, const ControlState& c, unsigned what)
{
    if (what & what::Columns) {
        tree->setColumnCount(std::max<int>(1, static_cast<int>(c.columns.size())));
        QStringList titles;
        for (const auto& col : c.columns)
            titles << FromAnsi(col.title);
        tree->setHeaderLabels(titles);
        tree->setHeaderHidden(c.columns.empty());
        for (int i = 0; i < static_cast<int>(c.columns.size()); ++i) {
            tree->setColumnHidden(i, c.columns[i].width < 0);
            if (c.columns[i].width >= 0)
                tree->setColumnWidth(i, c.columns[i].width);
        }
    }
    if (what & (what::Items | what::Columns)) {
        while (tree->topLevelItemCount() > static_cast<int>(c.rows.size()))
            delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
        for (int i = 0; i < static_cast<int>(c.rows.size()); ++i) {
            QTreeWidgetItem* item = i < tree->topLevelItemCount() ? tree->topLevelItem(i) : new QTreeWidgetItem(tree);
            for (int col = 0; col < tree->columnCount(); ++col) {
                const auto& cells = c.rows[i].cells;
                item->setText(col, col < static_cast<int>(cells.size()) ? FromAnsi(cells[col]) : QString());
                if (col < static_cast<int>(c.columns.size()))
                    item->setTextAlignment(col, c.columns[col].align == 1   ? Qt::AlignRight
                                                : c.columns[col].align == 2 ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft);
            }
        }
    }
    if (what & (what::Items | what::Selection)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setSelected(c.rows[i].selected);
        if (c.caret_index >= 0 && c.caret_index < tree->topLevelItemCount())
            tree->setCurrentItem(tree->topLevelItem(c.caret_index), 0, QItemSelectionModel::NoUpdate);
        if (c.top_index >= 0 && c.top_index < tree->topLevelItemCount())
            tree->scrollToItem(tree->topLevelItem(c.top_index), QAbstractItemView::PositionAtTop);
    }
    if (what & what::Options)
        tree->setSelectionBehavior((c.style & style::FullRowSelect) ? QAbstractItemView::SelectRows
                                                                    : QAbstractItemView::SelectItems);
}

// List-view cells with the grid lines of report mode when the control asks for them.
class GridDelegate final : public QStyledItemDelegate
{
public:
    GridDelegate(QtWindowPeer& peer, int id, QObject* parent) : QStyledItemDelegate(parent), m_peer(peer), m_id(id) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const ControlState* c = m_peer.Owner().FindControl(m_id);
        if (!c || !(c->style & style::GridLines))
            return;
        painter->save();
        painter->setPen(QColor(192, 192, 192));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

private:
    QtWindowPeer& m_peer;
    int m_id;
};

}  // namespace

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Dialog& dialog = m_peer.Owner();
    const ControlState* c = dialog.FindControl(m_id);
    if (!c) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    if ((c->style & style::OwnerDraw) && dialog.DrawItemFor(m_id)) {
        painter->save();
        painter->translate(r.topLeft());
        painter->setClipRect(QRect(0, 0, r.width(), r.height()));
        QtPainter p(*painter, Rect{0, 0, r.width(), r.height()});
        DrawItemInfo info{m_id,
                          index.row(),
                          Rect{0, 0, r.width(), r.height()},
                          selected,
                          static_cast<bool>(option.state & QStyle::State_HasFocus),
                          !c->enabled,
                          false};
        (*dialog.DrawItemFor(m_id))(p, info);
        painter->restore();
        return;
    }
    // Texts with tab stops: each TAB moves to the next stop (dialog units converted to pixels).
    painter->save();
    painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    painter->setFont(FontOf(*c));
    const QString text = index.data().toString();
    const QStringList parts = text.split(QChar('\t'));
    const QFontMetrics fm(painter->font());
    const int y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    int x = r.left() + 2;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            int stop_px = 0;
            const int offset = x - r.left() - 2;
            bool found = false;
            for (int units : c->tab_stops) {
                stop_px = UnitsToPixelsX(units, m_peer.Base());
                if (stop_px > offset) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                const int step =
                    UnitsToPixelsX(c->tab_stops.size() == 1 ? c->tab_stops[0] : kDefaultTabUnits, m_peer.Base());
                stop_px = (offset / std::max(1, step) + 1) * std::max(1, step);
            }
            x = r.left() + 2 + stop_px;
        }
        painter->drawText(QPoint(x, y), parts[i]);
        x += fm.horizontalAdvance(parts[i]);
    }
    painter->restore();
}

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ControlState* c = m_peer.Owner().FindControl(m_id);
    if (c && c->item_height > 0)
        return QSize(std::max(c->horizontal_extent, option.rect.width()), c->item_height);
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (c) {
        size.setHeight(QFontMetrics(FontOf(*c)).height());
        // The list scrolls as wide as its horizontal extent, as the rows are drawn with their tab stops.
        size.setWidth(std::max(c->horizontal_extent, size.width()));
    }
    return size;
}

void OwnerDrawButton::paintEvent(QPaintEvent*)
{
    Dialog& dialog = m_peer.Owner();
    QPainter qp(this);
    QtPainter p(qp, Rect{0, 0, width(), height()});
    if (const DrawItemHandler* handler = dialog.DrawItemFor(m_id)) {
        DrawItemInfo info{m_id,         -1,          Rect{0, 0, width(), height()}, isDown() || isChecked(), hasFocus(),
                          !isEnabled(), underMouse()};
        (*handler)(p, info);
    } else {
        p.FillRect(Rect{0, 0, width(), height()}, kButtonFace);
        p.Edge(Rect{0, 0, width(), height()}, isDown(), false);
    }
}

void CustomArea::paintEvent(QPaintEvent*)
{
    Dialog& dialog = m_peer.Owner();
    if (const DrawItemHandler* handler = dialog.DrawItemFor(m_id)) {
        QPainter qp(this);
        QtPainter p(qp, Rect{0, 0, width(), height()});
        DrawItemInfo info{m_id, -1, Rect{0, 0, width(), height()}, false, hasFocus(), !isEnabled(), underMouse()};
        (*handler)(p, info);
    }
}

void CustomArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_peer.Owner().SendNotify(m_id, Notify::Clicked);
}

void CustomArea::mouseDoubleClickEvent(QMouseEvent*)
{
    m_peer.Owner().SendNotify(m_id, Notify::DoubleClicked);
}

QWidget* CreateControlWidget(QtWindowPeer& peer, const ControlState& c, QWidget* parent)
{
    Dialog& dialog = peer.Owner();
    const int id = c.id;
    QWidget* w = nullptr;
    switch (c.kind) {
    case Kind::Static: {
        auto* label = new QLabel(parent);
        label->setWordWrap(true);
        label->setAlignment(AlignmentOf(c));
        label->setTextFormat(Qt::PlainText);
        if (c.style & style::Sunken)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        w = label;
        break;
    }
    case Kind::Bitmap: w = new QLabel(parent); break;
    case Kind::Edit:
        if (c.style & style::MultiLine) {
            auto* edit = new QPlainTextEdit(parent);
            QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&peer, edit, id] {
                if (peer.Syncing())
                    return;
                if (ControlState* s = peer.Owner().FindControl(id)) {
                    s->text = ToAnsi(edit->toPlainText(), true);
                    s->modified = true;
                }
                peer.Owner().SendNotify(id, Notify::Changed);
            });
            w = edit;
        } else {
            auto* edit = new QLineEdit(parent);
            if (c.style & style::Password)
                edit->setEchoMode(QLineEdit::Password);
            QObject::connect(edit, &QLineEdit::textEdited, edit, [&peer, edit, id](const QString& text) {
                if (ControlState* s = peer.Owner().FindControl(id)) {
                    s->text = ToAnsi(text);
                    s->modified = true;
                    s->sel_start = s->sel_end = edit->cursorPosition();
                }
                peer.Owner().SendNotify(id, Notify::Changed);
            });
            w = edit;
        }
        break;
    case Kind::Button:
    case Kind::Check: {
        QPushButton* button = nullptr;
        if (c.style & style::OwnerDraw)
            button = new OwnerDrawButton(peer, id, parent);
        else if (c.kind == Kind::Check && !(c.style & style::PushLike))
            w = new QCheckBox(parent);
        else
            button = new QPushButton(parent);
        if (button) {
            button->setAutoDefault(false);
            button->setCheckable(c.kind == Kind::Check);
            w = button;
        }
        auto* abstract = static_cast<QAbstractButton*>(w);
        QObject::connect(abstract, &QAbstractButton::clicked, abstract, [&peer, abstract, id](bool) {
            ControlState* s = peer.Owner().FindControl(id);
            if (s && s->kind == Kind::Check) {
                abstract->setChecked(s->check != 0);  // the dialog's click toggles the state and mirrors it
                peer.Owner().Click(id);
            } else {
                peer.Owner().SendNotify(id, Notify::Clicked);
            }
        });
        break;
    }
    case Kind::Radio: {
        auto* radio = new QRadioButton(parent);
        radio->setAutoExclusive(false);
        QObject::connect(radio, &QAbstractButton::clicked, radio, [&peer, id](bool) { peer.Owner().Click(id); });
        w = radio;
        break;
    }
    case Kind::GroupBox: w = new QGroupBox(parent); break;
    case Kind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable((c.style & style::DropDown) != 0);
        combo->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [&peer, combo, id](int index) {
            if (ControlState* s = peer.Owner().FindControl(id)) {
                s->cur_sel = index;
                s->text = ToAnsi(combo->itemText(index));
            }
            peer.Owner().SendNotify(id, Notify::SelChange);
        });
        if (combo->lineEdit()) {
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [&peer, id](const QString& text) {
                if (ControlState* s = peer.Owner().FindControl(id))
                    s->text = ToAnsi(text);
                peer.Owner().SendNotify(id, Notify::Changed);
            });
        }
        w = combo;
        break;
    }
    case Kind::ListBox: {
        if (c.style & style::NoData) {
            w = CreateVirtualList(peer, c, parent);
            break;
        }
        auto* list = new QListWidget(parent);
        list->setSelectionMode((c.style & style::MultiSelect) ? QAbstractItemView::ExtendedSelection
                                                              : QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->setItemDelegate(new ListItemDelegate(peer, id, list));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ConnectListBox(peer, list, id);
        w = list;
        break;
    }
    case Kind::ListView: {
        auto* tree = new QTreeWidget(parent);
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        tree->setSelectionMode((c.style & style::SingleSel) ? QAbstractItemView::SingleSelection
                                                            : QAbstractItemView::ExtendedSelection);
        tree->header()->setStretchLastSection(false);
        tree->setItemDelegate(new GridDelegate(peer, id, tree));
        ConnectTree(peer, tree, id);
        w = tree;
        break;
    }
    case Kind::Progress: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        w = bar;
        break;
    }
    case Kind::TrackBar: {
        auto* slider = new QSlider((c.style & style::Vertical) ? Qt::Vertical : Qt::Horizontal, parent);
        QObject::connect(slider, &QSlider::valueChanged, slider, [&peer, id](int value) {
            if (peer.Syncing())
                return;
            if (ControlState* s = peer.Owner().FindControl(id))
                s->pos = value;
            peer.Owner().SendNotify(id, Notify::Scroll);
        });
        w = slider;
        break;
    }
    case Kind::Animation: {
        // Centred and transparent; over the button it plays on, clicks go through to the button.
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        w = label;
        break;
    }
    case Kind::SizeGrip: w = new QSizeGrip(parent); break;
    case Kind::Custom: w = new CustomArea(peer, id, parent); break;
    case Kind::RichText: w = CreateRichText(peer, c, parent); break;
    case Kind::Splitter: w = CreateSplitterBar(peer, c, parent); break;
    case Kind::Tabs: w = CreateTabs(peer, c, parent); break;
    }
    (void)dialog;
    w->setProperty("vesk_control_id", id);
    w->setFocusPolicy(c.kind == Kind::Static || c.kind == Kind::GroupBox || c.kind == Kind::Bitmap ||
                              c.kind == Kind::Progress || c.kind == Kind::Animation || c.kind == Kind::SizeGrip ||
                              c.kind == Kind::Splitter || (c.style & style::NoTabStop)
                          ? Qt::NoFocus
                          : Qt::StrongFocus);
    SyncControlWidget(peer, w, c, what::All);
    return w;
}

void SyncControlWidget(QtWindowPeer& peer, QWidget* w, const ControlState& c, unsigned what)
{
    if (what & what::Font)
        w->setFont(FontOf(c));
    if (what & what::Rect) {
        int height = c.rect.Height();
        if (c.kind == Kind::ComboBox)
            height = std::min(height, w->sizeHint().height());
        w->setGeometry(c.rect.left, c.rect.top, c.rect.Width(), height);
    }
    if (what & what::Enabled)
        w->setEnabled(c.enabled);
    if (what & what::Visible)
        w->setVisible(c.visible);
    switch (c.kind) {
    case Kind::Static:
        if (what & what::Text)
            static_cast<QLabel*>(w)->setText(LabelText(c.text));
        break;
    case Kind::Bitmap:
    case Kind::Animation: {
        const int image =
            c.kind == Kind::Bitmap ? c.image_id
            : (c.animation.current >= 0 && c.animation.current < static_cast<int>(c.animation.frames.size()))
                ? c.animation.frames[c.animation.current]
                : 0;
        if (what & (what::Options | what::Animation | what::Repaint))
            static_cast<QLabel*>(w)->setPixmap(image ? ResourcePixmap(image) : QPixmap());
        break;
    }
    case Kind::Edit:
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (what & what::Text) {
                const QString text = FromAnsi(c.text);
                if (edit->text() != text)
                    edit->setText(text);
            }
            if (what & what::Options) {
                edit->setReadOnly(c.read_only);
                edit->setMaxLength(c.limit > 0 ? c.limit : 32767);
            }
            if (what & what::Selection)
                edit->setSelection(std::min(c.sel_start, c.sel_end), std::abs(c.sel_end - c.sel_start));
        } else if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) {
            if (what & what::Text) {
                // A text shown in a font of the OEM character set is OEM bytes.
                const QString text = c.has_font && c.font.charset == kOemCharset ? FromOem(c.text) : FromAnsi(c.text);
                if (multi->toPlainText() != text)
                    multi->setPlainText(text);
            }
            if (what & what::Options)
                multi->setReadOnly(c.read_only);
            if (what & what::Selection) {
                // Offsets count CR LF as two characters; the widget has one per line end.
                auto widget_offset = [&](int offset) {
                    int crs = 0;
                    for (int i = 0; i < offset && i < static_cast<int>(c.text.size()); ++i)
                        crs += c.text[i] == '\r';
                    return offset - crs;
                };
                QTextCursor cursor = multi->textCursor();
                cursor.setPosition(widget_offset(std::min(c.sel_start, c.sel_end)));
                cursor.setPosition(widget_offset(std::max(c.sel_start, c.sel_end)), QTextCursor::KeepAnchor);
                multi->setTextCursor(cursor);
            }
        }
        break;
    case Kind::Button:
    case Kind::Check:
    case Kind::Radio: {
        auto* button = static_cast<QAbstractButton*>(w);
        if (what & what::Text)
            button->setText(FromAnsi(c.text));
        if (what & what::Check)
            button->setChecked(c.check != 0);
        if ((what & what::Options) && c.image_id)
            button->setIcon(ResourcePixmap(c.image_id));
        break;
    }
    case Kind::GroupBox:
        if (what & what::Text)
            static_cast<QGroupBox*>(w)->setTitle(LabelText(c.text));
        break;
    case Kind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        if (what & what::Items) {
            combo->clear();
            for (const auto& row : c.rows)
                combo->addItem(row.cells.empty() ? QString() : FromAnsi(row.cells[0]));
        }
        if (what & (what::Items | what::Selection | what::Text)) {
            combo->setCurrentIndex(c.cur_sel);
            if (combo->isEditable())
                combo->setEditText(FromAnsi(c.text));
        }
        if ((what & what::Options) && combo->lineEdit())
            combo->lineEdit()->setMaxLength(c.limit > 0 ? c.limit : 32767);
        break;
    }
    case Kind::ListBox:
        if (c.style & style::NoData)
            SyncVirtualList(peer, w, c, what);
        else
            SyncListItems(peer, static_cast<QListWidget*>(w), c, what);
        break;
    case Kind::ListView: SyncTree(static_cast<QTreeWidget*>(w), c, what); break;
    case Kind::Progress:
        if (what & what::Range) {
            auto* bar = static_cast<QProgressBar*>(w);
            bar->setRange(c.range_min, c.range_max);
            bar->setValue(c.pos);
        }
        break;
    case Kind::TrackBar:
        if (what & what::Range) {
            auto* slider = static_cast<QSlider*>(w);
            slider->setRange(c.range_min, c.range_max);
            slider->setValue(c.pos);
        }
        break;
    case Kind::RichText: SyncRichText(w, c, what); break;
    case Kind::Tabs: SyncTabs(peer, w, c, what); break;
    case Kind::Splitter:
    case Kind::SizeGrip:
    case Kind::Custom: break;
    }
    if (what & (what::Repaint | what::Items | what::Options))
        w->update();
}

}  // namespace platform::ui::qt
