#include "widgets/modal.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>

namespace widgets {

void runModal(QWidget* window) {
    QPointer<QWidget> guard(window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
    } else {
        window->setWindowFlag(Qt::Window);
        window->setWindowModality(Qt::ApplicationModal);
        window->setAttribute(Qt::WA_DeleteOnClose);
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
