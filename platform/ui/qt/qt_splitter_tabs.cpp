#include "platform/ui/qt/qt_splitter_tabs.h"

#include <QFrame>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "platform/ui/dialog.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/qt_window.h"
#include "platform/ui/splitter.h"

namespace platform::ui::qt {
namespace {

class SplitterBar final : public QFrame
{
public:
    SplitterBar(QtWindowPeer& peer, int id, QWidget* parent) : QFrame(parent), m_peer(peer), m_id(id)
    {
        setCursor(Qt::SplitVCursor);
        setFrameShape(QFrame::NoFrame);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QFrame::mousePressEvent(event);
        m_dragging = true;
        m_press_y = event->globalPosition().toPoint().y();
        m_press_position = Splitter(m_peer.Owner(), m_id).Position();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_dragging)
            return QFrame::mouseMoveEvent(event);
        const int dy = event->globalPosition().toPoint().y() - m_press_y;
        Splitter(m_peer.Owner(), m_id).SetPosition(m_press_position + dy);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_dragging || event->button() != Qt::LeftButton)
            return QFrame::mouseReleaseEvent(event);
        mouseMoveEvent(event);
        m_dragging = false;
    }

private:
    QtWindowPeer& m_peer;
    int m_id;
    bool m_dragging = false;
    int m_press_y = 0;
    int m_press_position = 0;
};

}  // namespace

QWidget* CreateSplitterBar(QtWindowPeer& peer, const ControlState& control, QWidget* parent)
{
    return new SplitterBar(peer, control.id, parent);
}

QWidget* CreateTabs(QtWindowPeer& peer, const ControlState& control, QWidget* parent)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setUsesScrollButtons(false);
    const int id = control.id;
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [&peer, id](int index) {
        if (!peer.Syncing() && index >= 0)
            peer.Owner().SelectItem(id, index);
    });
    return tabs;
}

void SyncTabs(QtWindowPeer& peer, QWidget* widget, const ControlState& control, unsigned what)
{
    (void)peer;
    auto* tabs = static_cast<QTabWidget*>(widget);
    const QSignalBlocker block(tabs);
    if (what & (what::Items | what::Text)) {
        while (tabs->count() > static_cast<int>(control.rows.size()))
            delete tabs->widget(tabs->count() - 1);
        for (std::size_t i = 0; i < control.rows.size(); ++i) {
            const QString title = control.rows[i].cells.empty() ? QString() : FromAnsi(control.rows[i].cells[0]);
            if (static_cast<int>(i) < tabs->count())
                tabs->setTabText(static_cast<int>(i), title);
            else
                tabs->addTab(new QWidget, title);
        }
    }
    if ((what & (what::Selection | what::Items)) && control.cur_sel >= 0 && control.cur_sel < tabs->count())
        tabs->setCurrentIndex(control.cur_sel);
}

}  // namespace platform::ui::qt
