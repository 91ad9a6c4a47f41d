#pragma once
// The widgets of the Qt backend, one per control kind: creating a widget for a control's state, mirroring
// changes of the state into it, and reporting what the user does to the dialog.

#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QWidget>

#include "platform/ui/control_state.h"

namespace platform::ui::qt {

class QtWindowPeer;

QWidget* CreateControlWidget(QtWindowPeer& peer, const ControlState& control, QWidget* parent);
void SyncControlWidget(QtWindowPeer& peer, QWidget* widget, const ControlState& control, unsigned what);

// List boxes: items drawn by the dialog's draw-item handler (owner-drawn) or as texts with tab stops.
class ListItemDelegate final : public QStyledItemDelegate
{
public:
    ListItemDelegate(QtWindowPeer& peer, int control_id, QObject* parent)
        : QStyledItemDelegate(parent), m_peer(peer), m_id(control_id)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QtWindowPeer& m_peer;
    int m_id;
};

// Push buttons and custom areas painted by the dialog's draw-item handler.
class OwnerDrawButton final : public QPushButton
{
public:
    OwnerDrawButton(QtWindowPeer& peer, int control_id, QWidget* parent)
        : QPushButton(parent), m_peer(peer), m_id(control_id)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QtWindowPeer& m_peer;
    int m_id;
};

class CustomArea final : public QWidget
{
public:
    CustomArea(QtWindowPeer& peer, int control_id, QWidget* parent) : QWidget(parent), m_peer(peer), m_id(control_id) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QtWindowPeer& m_peer;
    int m_id;
};

}  // namespace platform::ui::qt
