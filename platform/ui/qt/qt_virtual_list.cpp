#include "platform/ui/qt/qt_virtual_list.h"

#include <QAbstractListModel>
#include <QItemSelection>
#include <QListView>
#include <QScrollBar>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/qt/qt_controls.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/qt_window.h"

namespace platform::ui::qt {

namespace {

// Rows without data: the delegate asks the dialog's draw-item handler for each.
class RowCountModel final : public QAbstractListModel
{
public:
    explicit RowCountModel(QObject* parent) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    int Rows() const { return m_rows; }
    void Reset(int rows)
    {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }

private:
    int m_rows = 0;
};

class VirtualList final : public QListView
{
public:
    explicit VirtualList(QWidget* parent) : QListView(parent), m_model(new RowCountModel(this))
    {
        setModel(m_model);
        setUniformItemSizes(true);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    RowCountModel& Model() { return *m_model; }
    int item_height = -1;  // the height the rows were laid out with

private:
    RowCountModel* m_model;
};

int Count(const ControlState& c)
{
    return static_cast<int>(c.rows.size());
}

// The view's selection into the state; true when it changed.
bool ReadSelection(VirtualList* view, ControlState& c)
{
    std::vector<char> selected(c.rows.size(), 0);
    int first = -1;
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        for (int i = std::max(0, range.top()); i <= range.bottom() && i < Count(c); ++i) {
            selected[static_cast<std::size_t>(i)] = 1;
            if (first < 0 || i < first)
                first = i;
        }
    }
    bool changed = false;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        if (c.rows[i].selected != (selected[i] != 0)) {
            c.rows[i].selected = selected[i] != 0;
            changed = true;
        }
    }
    const QModelIndex current = view->currentIndex();
    const int caret = current.isValid() ? current.row() : -1;
    const int cur = (c.style & style::MultiSelect) ? caret : first;
    if (cur != c.cur_sel) {
        c.cur_sel = cur;
        changed = true;
    }
    c.caret_index = caret;
    return changed;
}

void WriteSelection(VirtualList* view, const ControlState& c)
{
    QItemSelection selection;
    const auto& model = view->Model();
    if (c.style & style::MultiSelect) {
        for (int i = 0; i < Count(c);) {
            if (!c.rows[static_cast<std::size_t>(i)].selected) {
                ++i;
                continue;
            }
            int end = i;
            while (end + 1 < Count(c) && c.rows[static_cast<std::size_t>(end + 1)].selected)
                ++end;
            selection.select(model.index(i), model.index(end));
            i = end + 1;
        }
    } else if (c.cur_sel >= 0 && c.cur_sel < Count(c)) {
        selection.select(model.index(c.cur_sel), model.index(c.cur_sel));
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int current = (c.style & style::MultiSelect) ? c.caret_index : c.cur_sel;
    if (current >= 0 && current < Count(c))
        view->selectionModel()->setCurrentIndex(model.index(current), QItemSelectionModel::NoUpdate);
    if (c.top_index >= 0 && c.top_index < Count(c))
        view->verticalScrollBar()->setValue(c.top_index);
}

void SetBackground(VirtualList* view, const ControlState& c)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, c.has_background ? ToQColor(c.background)
                                                      : view->style()->standardPalette().color(QPalette::Base));
    view->setPalette(palette);
}

}  // namespace

QWidget* CreateVirtualList(QtWindowPeer& peer, const ControlState& c, QWidget* parent)
{
    auto* view = new VirtualList(parent);
    const int id = c.id;
    view->setSelectionMode((c.style & style::MultiSelect) ? QAbstractItemView::ExtendedSelection
                                                          : QAbstractItemView::SingleSelection);
    view->setItemDelegate(new ListItemDelegate(peer, id, view));
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, [&peer, view, id] {
        if (peer.Syncing())
            return;
        ControlState* s = peer.Owner().FindControl(id);
        if (s && ReadSelection(view, *s))
            peer.Owner().SendNotify(id, Notify::SelChange);
    });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view, [&peer, view, id] {
        if (peer.Syncing())
            return;
        if (ControlState* s = peer.Owner().FindControl(id))
            (void)ReadSelection(view, *s);
    });
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view, [&peer, id](int value) {
        if (peer.Syncing())
            return;
        if (ControlState* s = peer.Owner().FindControl(id))
            s->top_index = value;
    });
    QObject::connect(view, &QAbstractItemView::doubleClicked, view,
                     [&peer, id](const QModelIndex&) { peer.Owner().SendNotify(id, Notify::DoubleClicked); });
    return view;
}

void SyncVirtualList(QtWindowPeer&, QWidget* widget, const ControlState& c, unsigned what)
{
    auto* view = static_cast<VirtualList*>(widget);
    if (what & what::Options) {
        view->setVerticalScrollBarPolicy((c.style & style::VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        SetBackground(view, c);
    }
    if (!c.redraw)
        return;
    // A new number of rows, or a new row height (uniform rows are measured once), lays the rows out again.
    bool relaid = false;
    if (view->Model().Rows() != Count(c) || view->item_height != c.item_height) {
        view->Model().Reset(Count(c));
        view->item_height = c.item_height;
        relaid = true;
    }
    if (relaid || (what & (what::Items | what::Selection)))
        WriteSelection(view, c);
    if (what & (what::Items | what::Repaint | what::Options))
        view->viewport()->update();
}

}  // namespace platform::ui::qt
