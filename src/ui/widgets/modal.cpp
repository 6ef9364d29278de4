#include "widgets/modal.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace widgets {

namespace {

// Where the eye is: over the middle of the window it was opened from (a dialog with a parent is placed
// there by Qt already), kept on that window's screen.
void centre(QWidget* window) {
    if (qobject_cast<QDialog*>(window) && window->parentWidget())
        return;
    QWidget* over = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (!over || over == window)
        return;
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    QRect placed(QPoint(), window->size());
    placed.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) {
        // Its frame is not drawn yet: room is left above for the title bar the window manager adds.
        QRect room = screen->availableGeometry();
        room.setTop(room.top() + window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
        placed.moveLeft(qBound(room.left(), placed.left(), qMax(room.left(), room.right() - placed.width())));
        placed.moveTop(qBound(room.top(), placed.top(), qMax(room.top(), room.bottom() - placed.height())));
    }
    window->move(placed.topLeft());
}

} // namespace

void runModal(QWidget* window) {
    QPointer<QWidget> guard(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        centre(dialog);
        dialog->exec();
    } else {
        window->setWindowFlag(Qt::Window);
        window->setWindowModality(Qt::ApplicationModal);
        window->setAttribute(Qt::WA_DeleteOnClose);
        centre(window);
        QEventLoop loop;
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        loop.exec();
    }
    if (guard) {
        guard->setAttribute(Qt::WA_DeleteOnClose, false);
        delete guard;
    }
}

} // namespace widgets
