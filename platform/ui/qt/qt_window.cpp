#include "platform/ui/qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/ui/animation.h"
#include "platform/ui/qt/qt_controls.h"
#include "platform/ui/qt/qt_painter.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/qt_text_fit.h"
#include "platform/ui/testing.h"

namespace platform::ui::qt {

namespace {

int KeyCode(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return key::F1 + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return keypad ? key::Numpad0 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
    switch (k) {
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Asterisk: return keypad ? key::Multiply : '*';
    case Qt::Key_Plus: return keypad ? key::Add : '+';
    case Qt::Key_Minus: return keypad ? key::Subtract : '-';
    case Qt::Key_Slash: return keypad ? key::Divide : '/';
    case Qt::Key_ScrollLock: return key::ScrollLock;
    default: return 0;
    }
}

// The one character a key types, in the ANSI code page; 0 for none or one the page lacks.
int TypedByte(const QKeyEvent* e)
{
    const QString typed = e->text();
    if (typed.size() != 1)
        return 0;
    const std::string ansi = ToAnsi(typed);
    if (ansi.size() != 1 || (ansi[0] == '?' && typed[0] != QChar('?')))
        return 0;
    return static_cast<unsigned char>(ansi[0]);
}

unsigned Mods(Qt::KeyboardModifiers m)
{
    unsigned out = 0;
    if (m & Qt::ShiftModifier)
        out |= mod::Shift;
    if (m & Qt::ControlModifier)
        out |= mod::Ctrl;
    if (m & Qt::AltModifier)
        out |= mod::Alt;
    return out;
}

void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items, Dialog& dialog)
{
    for (const auto& item : items) {
        if (item.flags & menu_flag::Separator) {
            menu->addSeparator();
        } else if (!item.items.empty()) {
            AddMenuItems(menu->addMenu(FromAnsi(item.text)), item.items, dialog);
        } else {
            QAction* action = menu->addAction(FromAnsi(item.text).replace(QChar('\t'), QStringLiteral("\t")));
            action->setCheckable((item.flags & menu_flag::Checked) != 0);
            action->setChecked((item.flags & menu_flag::Checked) != 0);
            action->setEnabled(!(item.flags & menu_flag::Grayed));
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, menu, [&dialog, id] { dialog.SendCommand(id); });
        }
    }
}

// The frame of the last window of each kind whose frame the platform reported: a new window is placed with it
// until its own frame is known (a window manager adds the frame only once the window is shown).
enum class FrameKind { Dialog, Tool, None };
Margins& LearnedMargins(FrameKind kind)
{
    static Margins learned[3];
    return learned[static_cast<int>(kind)];
}

FrameKind FrameKindOf(unsigned style)
{
    if (style & (dialog_style::NoCaption | dialog_style::Popup))
        return FrameKind::None;
    return (style & dialog_style::ToolWindow) ? FrameKind::Tool : FrameKind::Dialog;
}

}  // namespace

void ClientWidget::paintEvent(QPaintEvent*)
{
    if (!m_dialog)
        return;
    QPainter qp(this);
    QtPainter painter(qp, Rect{0, 0, width(), height()});
    m_dialog->Paint(painter);
}

TopWidget::TopWidget(QtWindowPeer& peer, QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags), m_peer(&peer)
{
}

void TopWidget::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_peer)
        m_peer->Owner().OnClose();
}

void TopWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_peer)
        m_peer->WindowGeometryChanged();
}

void TopWidget::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (m_peer)
        m_peer->WindowGeometryChanged();
}

void TopWidget::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (m_peer && event->type() == QEvent::WindowStateChange)
        m_peer->WindowStateChanged();
}

bool TopWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_peer)
        return QDialog::eventFilter(watched, event);
    QtWindowPeer& peer = *m_peer;
    Dialog& dialog = peer.Owner();
    switch (event->type()) {
    case QEvent::KeyPress: {
        // An unused key travels on to the parents: take it once, where it was pressed.
        QWidget* focus = QApplication::focusWidget();
        if (watched != (focus ? static_cast<QObject*>(focus) : static_cast<QObject*>(peer.Top())))
            break;
        auto* e = static_cast<QKeyEvent*>(event);
        KeyEvent k{KeyCode(e), Mods(e->modifiers()), peer.ControlIdOf(watched), true, TypedByte(e)};
        if ((k.key != 0 || k.text != 0) && dialog.KeyDown(k))
            return true;
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint global = e->globalPosition().toPoint();
        const bool left = e->button() == Qt::LeftButton;
        if ((left || e->button() == Qt::RightButton) && watched == QApplication::widgetAt(global)) {
            const QPoint client = peer.Top()->findChild<ClientWidget*>()
                                      ? peer.Top()->findChild<ClientWidget*>()->mapFromGlobal(global)
                                      : global;
            MouseEvent m{left ? MouseButton::Left : MouseButton::Right,
                         true,
                         {client.x(), client.y()},
                         {global.x(), global.y()},
                         peer.ControlIdOf(watched)};
            if (dialog.MouseDown(m))
                return true;
        }
        break;
    }
    case QEvent::ToolTip: {
        const int id = peer.ControlIdOf(watched);
        const std::string text = dialog.ToolTipText(id);
        if (text.empty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), FromAnsi(text));
        }
        return true;
    }
    case QEvent::FocusIn: {
        const int id = peer.ControlIdOf(watched);
        if (id != 0) {
            dialog.PeerFocus(id);
            dialog.SendNotify(id, Notify::SetFocus);
        }
        break;
    }
    case QEvent::FocusOut: {
        const int id = peer.ControlIdOf(watched);
        if (id != 0)
            dialog.SendNotify(id, Notify::KillFocus);
        break;
    }
    case QEvent::Enter:
    case QEvent::Leave: {
        const int id = peer.ControlIdOf(watched);
        if (id != 0)
            dialog.SendNotify(id, event->type() == QEvent::Enter ? Notify::MouseEnter : Notify::MouseLeave);
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

QtWindowPeer::QtWindowPeer(Dialog& dialog, Dialog* parent, bool modal, BaseUnits base) : m_dialog(dialog), m_base(base)
{
    const unsigned s = dialog.Template().style;
    Qt::WindowFlags flags = Qt::Dialog;
    if (s & dialog_style::ToolWindow)
        flags = Qt::Tool;
    if (s & (dialog_style::NoCaption | dialog_style::Popup))
        flags |= Qt::FramelessWindowHint;
    if (!(s & (dialog_style::NoCaption | dialog_style::Popup)))
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (s & dialog_style::MinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (s & dialog_style::MaximizeBox)
        flags |= Qt::WindowMaximizeButtonHint;
    QWidget* parent_widget = nullptr;
    if (parent && parent->Peer())
        parent_widget = static_cast<QtWindowPeer*>(parent->Peer())->Top();
    m_top = new TopWidget(*this, parent_widget, flags);
    m_top->setAttribute(Qt::WA_DeleteOnClose, false);
    m_top->setFont(DialogFont());
    m_top->setSizeGripEnabled(false);
    if (modal)
        m_top->setWindowModality(Qt::ApplicationModal);
    m_top->installEventFilter(m_top);
    m_client = new ClientWidget(dialog, m_top);
    m_client->installEventFilter(m_top);
    CreateControls();
    SyncWindow(window_what::Caption | window_what::Menu | window_what::Rect | window_what::Icon);
    if (!(s & dialog_style::Resizable))
        m_top->setFixedSize(m_top->size());
    // The native window now: a platform that knows the frame before the window is shown reports it, and every
    // later move places the frame.
    (void)m_top->winId();
    (void)NoteFrame();
    if (m_dialog.PeerFrame(FrameMargins()))
        PlaceClient();
    QObject::connect(&m_animation_timer, &QTimer::timeout, m_top, [this] { StepAnimations(); });
    m_animation_timer.start(100);
}

QtWindowPeer::~QtWindowPeer()
{
    m_animation_timer.stop();
    m_timers.clear();
    if (m_loop)
        m_loop->quit();
    if (!m_top)
        return;
    // The window may be destroyed from inside one of its own handlers (a button closing it): cut every road
    // back to this peer and the dialog, hide it, and let Qt delete it once the handler has returned.
    m_top->Detach();
    m_client->Detach();
    for (QObject* child : m_top->findChildren<QObject*>()) {
        child->removeEventFilter(m_top);
        QObject::disconnect(child, nullptr, nullptr, nullptr);
    }
    m_top->removeEventFilter(m_top);
    m_top->hide();
    m_top->deleteLater();
}

void QtWindowPeer::CreateControls()
{
    m_syncing = true;
    for (const auto& c : m_dialog.Controls()) {
        QWidget* w = CreateControlWidget(*this, c, m_client);
        WatchWidget(w);
        if (c.kind == Kind::GroupBox)
            w->lower();
        m_widgets[c.id] = w;
        m_control_widgets.push_back(w);
    }
    // Page controls lie under everything, the frames of their pages too.
    for (const auto& c : m_dialog.Controls()) {
        if (c.kind == Kind::Tabs)
            m_widgets[c.id]->lower();
    }
    m_syncing = false;
}

void QtWindowPeer::WatchWidget(QWidget* widget)
{
    widget->installEventFilter(m_top);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(m_top);
}

int QtWindowPeer::ControlIdOf(QObject* object) const
{
    for (QObject* o = object; o && o != m_client && o != m_top; o = o->parent()) {
        const QVariant v = o->property("vesk_control_id");
        if (v.isValid())
            return v.toInt();
    }
    return 0;
}

void QtWindowPeer::SyncControl(int id, unsigned what)
{
    auto it = m_widgets.find(id);
    const ControlState* c = m_dialog.FindControl(id);
    if (it == m_widgets.end() || !c)
        return;
    m_syncing = true;
    SyncControlWidget(*this, it->second, *c, what);
    m_syncing = false;
}

Margins QtWindowPeer::FrameMargins() const
{
    const FrameKind kind = FrameKindOf(m_dialog.Template().style);
    Margins m;
    if (kind != FrameKind::None) {
        const QRect frame = m_top->frameGeometry();
        const QRect inner = m_top->geometry();
        if (frame != inner) {
            m = {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                 frame.bottom() - inner.bottom()};
            LearnedMargins(kind) = m;
        } else if (!m_frame_known) {
            m = LearnedMargins(kind);
        }
    }
    m.top += m_menu_bar ? m_menu_bar->sizeHint().height() : 0;
    return m;
}

void QtWindowPeer::PlaceClient()
{
    const int menu_height = m_menu_bar ? m_menu_bar->sizeHint().height() : 0;
    const Rect client = m_dialog.ClientRect();
    if (m_menu_bar)
        m_menu_bar->setGeometry(0, 0, client.Width(), menu_height);
    m_client->setGeometry(0, menu_height, client.Width(), client.Height());
    const Rect window = m_dialog.WindowRect();
    m_placing = true;
    const QSize size(client.Width(), client.Height() + menu_height);
    if (m_top->minimumSize() == m_top->maximumSize()) {
        if (m_top->size() != size)
            m_top->setFixedSize(size);
    } else
        m_top->resize(size);
    // The position of the frame: the window manager puts the frame there also while its size is not known yet.
    m_top->move(window.left, window.top);
    m_placing = false;
}

void QtWindowPeer::SyncWindow(unsigned what)
{
    if (!m_top)
        return;
    if (what & window_what::Caption)
        m_top->setWindowTitle(FromAnsi(m_dialog.Caption()));
    if (what & window_what::Menu) {
        RebuildMenu();
        m_dialog.PeerFrame(FrameMargins());
    }
    if (what & window_what::Icon)
        m_top->setWindowIcon(m_dialog.Icon() ? QIcon(ResourcePixmap(m_dialog.Icon())) : QIcon());
    if (what & (window_what::Rect | window_what::Menu))
        PlaceClient();
    if (what & window_what::State) {
        const Qt::WindowStates states = m_top->windowState() & ~Qt::WindowMaximized;
        m_top->setWindowState(m_dialog.IsZoomed() ? states | Qt::WindowMaximized : states);
    }
    if (what & window_what::Visible) {
        const bool visible = m_dialog.IsWindowVisible() || m_dialog.IsModal();
        if (visible && !m_top->isVisible())
            m_top->show();
        else if (!visible && m_top->isVisible())
            m_top->hide();
    }
    if (what & window_what::Focus) {
        auto it = m_widgets.find(m_dialog.Focus());
        if (it != m_widgets.end() && it->second->focusPolicy() != Qt::NoFocus)
            it->second->setFocus();
    }
    if (what & window_what::DefaultButton) {
        for (auto& [id, w] : m_widgets) {
            if (auto* button = qobject_cast<QPushButton*>(w))
                button->setDefault(id == m_dialog.DefaultButton());
        }
    }
    if (what & window_what::Repaint) {
        m_client->update();
        for (auto& [id, w] : m_widgets)
            w->update();
    }
}

void QtWindowPeer::RebuildMenu()
{
    Menu* menu = m_dialog.MenuBar();
    const auto& system_items = m_dialog.SystemMenuItems();
    if (!menu && system_items.empty()) {
        delete m_menu_bar;
        m_menu_bar = nullptr;
        return;
    }
    if (!m_menu_bar)
        m_menu_bar = new QMenuBar(m_top);
    m_menu_bar->clear();
    if (menu) {
        for (const auto& top : menu->Items()) {
            if (top.items.empty()) {
                QAction* action = m_menu_bar->addAction(FromAnsi(top.text));
                const int id = top.id;
                QObject::connect(action, &QAction::triggered, m_menu_bar, [this, id] { m_dialog.SendCommand(id); });
            } else {
                AddMenuItems(m_menu_bar->addMenu(FromAnsi(top.text)), top.items, m_dialog);
            }
        }
    }
    // The window menu's own entries (such as About) stand at the end of the bar.
    for (const auto& item : system_items) {
        QAction* action = m_menu_bar->addAction(FromAnsi(item.text));
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, m_menu_bar, [this, id] { m_dialog.OnSysCommand(id); });
    }
    m_menu_bar->show();
}

bool QtWindowPeer::NoteFrame()
{
    if (!m_frame_known)
        m_frame_known =
            FrameKindOf(m_dialog.Template().style) == FrameKind::None || m_top->frameGeometry() != m_top->geometry();
    return m_frame_known;
}

void QtWindowPeer::WindowGeometryChanged()
{
    if (m_placing || !m_top)
        return;
    const int menu_height = m_menu_bar ? m_menu_bar->sizeHint().height() : 0;
    const Size client{m_top->width(), std::max(0, m_top->height() - menu_height)};
    if (m_client)
        m_client->setGeometry(0, menu_height, client.width, client.height);
    if (m_menu_bar)
        m_menu_bar->setGeometry(0, 0, client.width, menu_height);
    // Until the window has its frame, what the platform reports is the window manager at work, not the user:
    // the program's placement stands.
    const bool was_known = m_frame_known;
    if (!NoteFrame())
        return;
    const Margins margins = FrameMargins();
    const bool normal = !(m_top->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (!was_known && m_dialog.PeerFrame(margins) && normal) {
        // The frame came after the window was placed: the placement holds with the real frame around it.
        PlaceClient();
        return;
    }
    const QRect frame = m_top->frameGeometry();
    m_dialog.PeerMoved(Rect{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()},
                       margins);
}

void QtWindowPeer::WindowStateChanged()
{
    if (!m_top)
        return;
    // Where the window comes back when restored: its normal geometry with the frame around it.
    const Margins m = FrameMargins();
    const int menu_height = m_menu_bar ? m_menu_bar->sizeHint().height() : 0;
    const QRect n = m_top->normalGeometry();
    const Rect normal{n.left() - m.left, n.top() - (m.top - menu_height), n.left() + n.width() + m.right,
                      n.top() + n.height() + m.bottom};
    m_dialog.PeerState(m_top->isMinimized(), m_top->isMaximized(), normal);
}

void QtWindowPeer::StartTimer(int id, int milliseconds)
{
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, m_top, [this, id] { m_dialog.FireTimer(id); });
    }
    timer->start(milliseconds);
}

void QtWindowPeer::StopTimer(int id)
{
    auto it = m_timers.find(id);
    if (it != m_timers.end())
        it->second->stop();
}

void QtWindowPeer::StepAnimations()
{
    if (testing::ManualTimers())
        return;
    for (const auto& c : m_dialog.Controls()) {
        if (c.kind == Kind::Animation && c.animation.playing)
            Animation(m_dialog, c.id).Step();
    }
}

void QtWindowPeer::RunModal(const std::function<void()>& script)
{
    m_top->show();
    if (m_end_requested)
        return;
    QEventLoop loop;
    m_loop = &loop;
    if (script)
        QTimer::singleShot(0, m_top, script);
    loop.exec();
    m_loop = nullptr;
    if (m_top)
        m_top->hide();
}

void QtWindowPeer::EndModal()
{
    m_end_requested = true;
    if (m_loop)
        m_loop->quit();
}

void QtWindowPeer::BlockOtherWindows(bool on)
{
    if (!m_top)
        return;
    // Qt takes a window's modality when it is shown: a shown window is hidden for the change and shown again.
    auto set = [this](Qt::WindowModality modality) {
        const bool shown = m_top->isVisible();
        if (shown)
            m_top->hide();
        m_top->setWindowModality(modality);
        if (shown)
            m_top->show();
    };
    if (on) {
        if (m_blocking++ == 0 && m_top->windowModality() != Qt::ApplicationModal) {
            m_made_modal = true;
            set(Qt::ApplicationModal);
        }
    } else if (m_blocking > 0 && --m_blocking == 0 && m_made_modal) {
        m_made_modal = false;
        set(Qt::NonModal);
    }
}

bool QtWindowPeer::SaveImage(const std::string& png_path)
{
    if (!m_top)
        return false;
    QApplication::processEvents();
    const QPixmap client = m_top->grab();
    const unsigned s = m_dialog.Template().style;
    if (s & (dialog_style::NoCaption | dialog_style::Popup))
        return client.save(QString::fromStdString(png_path), "PNG");
    // Without a window manager (offscreen) there is no title bar: draw one, so the caption shows too.
    const int bar = QFontMetrics(DialogFont()).height() + 8;
    QPixmap framed(client.width() + 2, client.height() + bar + 1);
    framed.fill(QColor(64, 64, 64));
    QPainter p(&framed);
    QLinearGradient gradient(0, 0, framed.width(), 0);
    gradient.setColorAt(0, QColor(10, 36, 106));
    gradient.setColorAt(1, QColor(166, 202, 240));
    p.fillRect(QRect(1, 1, framed.width() - 2, bar - 1), gradient);
    QFont font = DialogFont();
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(6, 1, framed.width() - 12, bar - 1), Qt::AlignVCenter | Qt::AlignLeft, m_top->windowTitle());
    p.drawPixmap(1, bar, client);
    p.end();
    return framed.save(QString::fromStdString(png_path), "PNG");
}

std::vector<ClippedText> QtWindowPeer::ClippedTexts()
{
    std::vector<ClippedText> clipped;
    const auto& controls = m_dialog.Controls();
    for (std::size_t i = 0; i < controls.size() && i < m_control_widgets.size(); ++i) {
        if (auto clip = TextClipOf(m_control_widgets[i], controls[i]))
            clipped.push_back(*clip);
    }
    return clipped;
}

}  // namespace platform::ui::qt
