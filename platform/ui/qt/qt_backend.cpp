// The Qt backend: the application object, dialog units from the dialog font, the desktop, and the system's
// boxes, choosers, pop-up menus and clipboard.
#include "platform/ui/qt_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "platform/ui/application.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/qt/qt_window.h"
#include "platform/ui/ui_thread.h"
#include "platform/ui/work_window.h"

namespace platform::ui {

namespace {

QWidget* OwnerWidget(Dialog* owner)
{
    if (owner && owner->Peer())
        return static_cast<qt::QtWindowPeer*>(owner->Peer())->Top();
    return nullptr;
}

// "Text Files (*.txt)" with "*.txt" -> the Qt filter; "*.*" matches every name, as the program means it.
QString QtFilter(const std::string& filter)
{
    QStringList out;
    for (const auto& [name, patterns] : ParseFileFilter(filter)) {
        QString label = qt::FromAnsi(name);
        const qsizetype paren = label.indexOf(QChar('('));
        if (paren > 0)
            label = label.left(paren).trimmed();
        QStringList globs;
        for (const QString& p : qt::FromAnsi(patterns).split(QChar(';'), Qt::SkipEmptyParts))
            globs << (p.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : p.trimmed());
        out << QStringLiteral("%1 (%2)").arg(label, globs.join(QChar(' ')));
    }
    return out.join(QStringLiteral(";;"));
}

void AddPopupItems(QMenu* menu, const std::vector<MenuItem>& items)
{
    for (const auto& item : items) {
        if (item.flags & menu_flag::Separator) {
            menu->addSeparator();
        } else if (!item.items.empty()) {
            AddPopupItems(menu->addMenu(qt::FromAnsi(item.text)), item.items);
        } else {
            QAction* action = menu->addAction(qt::FromAnsi(item.text));
            action->setData(item.id);
            action->setCheckable((item.flags & menu_flag::Checked) != 0);
            action->setChecked((item.flags & menu_flag::Checked) != 0);
            action->setEnabled(!(item.flags & menu_flag::Grayed));
        }
    }
}

class QtBackend final : public Backend
{
public:
    QtBackend(int& argc, char** argv)
    {
        if (!QApplication::instance()) {
            m_app = std::make_unique<QApplication>(argc, argv);
        }
        QApplication::setFont(qt::DialogFont());
        const QFontMetrics fm(qt::DialogFont());
        // The average width of the alphabet, rounded as the window system computes its dialog base unit.
        const int alphabet =
            fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        m_base = BaseUnits{(alphabet / 26 + 1) / 2, fm.height()};
        SetWakeHook([] {
            QMetaObject::invokeMethod(
                qApp, [] { ProcessPendingCalls(); }, Qt::QueuedConnection);
        });
        SetEventPump([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        // The windows that modal ones block get no input: behind work, the working window alone takes it.
        SetInputPump([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
    }

    ~QtBackend() override
    {
        SetInputPump(nullptr);
        SetEventPump(nullptr);
        SetWakeHook(nullptr);
    }

    BaseUnits DialogBaseUnits() override { return m_base; }

    Rect Desktop() override
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect r = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    Rect WorkAreaOf(const Rect& r) override
    {
        const QRect wanted(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
        QScreen* best = nullptr;
        long long best_area = 0;
        for (QScreen* screen : QGuiApplication::screens()) {
            const QRect common = screen->geometry().intersected(wanted);
            const long long area = static_cast<long long>(common.width()) * common.height();
            if (area > best_area) {
                best = screen;
                best_area = area;
            }
        }
        if (!best)
            return Desktop();
        const QRect a = best->availableGeometry();
        return {a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
    }

    std::unique_ptr<WindowPeer> CreatePeer(Dialog& dialog, Dialog* parent, bool modal) override
    {
        return std::make_unique<qt::QtWindowPeer>(dialog, parent, modal, m_base);
    }

    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override
    {
        QMessageBox box;
        box.setWindowTitle(qt::FromAnsi(caption));
        box.setText(qt::FromAnsi(text));
        switch (style & kMbIconMask) {
        case kMbIconStop: box.setIcon(QMessageBox::Critical); break;
        case kMbIconQuestion: box.setIcon(QMessageBox::Question); break;
        case kMbIconExclamation: box.setIcon(QMessageBox::Warning); break;
        case kMbIconInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        int ids[3];
        const int count = BoxButtons(style, ids);
        const int default_id = BoxDefaultAnswer(style);
        std::map<QAbstractButton*, int> answers;
        for (int i = 0; i < count; ++i) {
            QMessageBox::StandardButton standard = QMessageBox::Ok;
            switch (ids[i]) {
            case kIdCancel: standard = QMessageBox::Cancel; break;
            case kIdAbort: standard = QMessageBox::Abort; break;
            case kIdRetry: standard = QMessageBox::Retry; break;
            case kIdIgnore: standard = QMessageBox::Ignore; break;
            case kIdYes: standard = QMessageBox::Yes; break;
            case kIdNo: standard = QMessageBox::No; break;
            default: break;
            }
            QPushButton* button = box.addButton(standard);
            answers[button] = ids[i];
            if (ids[i] == default_id)
                box.setDefaultButton(button);
        }
        box.exec();
        auto it = answers.find(box.clickedButton());
        if (it != answers.end())
            return it->second;
        return count == 1 ? ids[0] : kIdCancel;
    }

    std::optional<std::string> FileDialog(const FileDialogRequest& request, Dialog* owner) override
    {
        QFileDialog dialog(OwnerWidget(owner));
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile
                                        : (request.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
        if (!request.title.empty())
            dialog.setWindowTitle(qt::FromAnsi(request.title));
        if (!request.filter.empty())
            dialog.setNameFilter(QtFilter(request.filter));
        if (!request.default_ext.empty())
            dialog.setDefaultSuffix(QString::fromStdString(request.default_ext));
        if (!request.initial_dir.empty())
            dialog.setDirectory(QString::fromStdString(request.initial_dir));
        if (!request.file_name.empty())
            dialog.selectFile(QString::fromStdString(request.file_name));
        if (!request.overwrite_prompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }

    std::optional<std::string> FolderDialog(std::string_view title, std::string_view start, Dialog* owner) override
    {
        const QString dir =
            QFileDialog::getExistingDirectory(OwnerWidget(owner), qt::FromAnsi(title),
                                              QString::fromStdString(std::string(start)), QFileDialog::ShowDirsOnly);
        if (dir.isEmpty())
            return std::nullopt;
        return dir.toStdString();
    }

    bool FontDialog(FontSpec& font, Dialog* owner) override
    {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, qt::ToQFont(font), OwnerWidget(owner));
        if (!ok)
            return false;
        const int charset = font.charset;
        font = qt::FromQFont(chosen);
        font.charset = charset;
        return true;
    }

    bool ColorDialog(Color& color, Dialog* owner) override
    {
        const QColor chosen = QColorDialog::getColor(qt::ToQColor(color), OwnerWidget(owner));
        if (!chosen.isValid())
            return false;
        color = qt::FromQColor(chosen);
        return true;
    }

    int TrackPopupMenu(const Menu& menu, Point screen, Dialog* owner) override
    {
        QMenu popup(OwnerWidget(owner));
        AddPopupItems(&popup, menu.Items());
        QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
        return chosen ? chosen->data().toInt() : 0;
    }

    bool SaveMenuImage(const Menu& menu, const std::string& png_path) override
    {
        QMenu popup;
        AddPopupItems(&popup, menu.Items());
        popup.adjustSize();
        popup.ensurePolished();
        return popup.grab().save(QString::fromStdString(png_path), "PNG");
    }

    void SetClipboardText(std::string_view ansi) override { QGuiApplication::clipboard()->setText(qt::FromAnsi(ansi)); }

    std::string ClipboardText() override { return qt::ToAnsi(QGuiApplication::clipboard()->text(), true); }

    bool TimersRunThemselves() override { return true; }

    void Beep() override { QApplication::beep(); }

    Size MeasureText(const FontSpec& font, std::string_view text) override
    {
        const QFontMetrics fm(qt::ToQFont(font));
        const QString s = font.charset == kOemCharset ? qt::FromOem(text) : qt::FromAnsi(text);
        return {fm.horizontalAdvance(s), fm.height()};
    }

private:
    std::unique_ptr<QApplication> m_app;
    BaseUnits m_base;
};

}  // namespace

std::unique_ptr<Backend> MakeQtBackend(int& argc, char** argv)
{
    if (!QApplication::instance() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return nullptr;
    return std::make_unique<QtBackend>(argc, argv);
}

bool InitializeQtUi(int& argc, char** argv)
{
    return InitializeUi(BackendKind::Qt, MakeQtBackend(argc, argv));
}

bool InitializeQtUi()
{
    static int argc = 1;
    static char name[] = "vesk";
    static char* argv[] = {name, nullptr};
    return InitializeQtUi(argc, argv);
}

}  // namespace platform::ui
