/*
 * Shows a picture as a splash screen for a set time, then closes it.
 */
#include "shell/splash.h"

#include <QEventLoop>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

namespace shell {

void showSplash(int milliseconds) {
    const QPixmap picture(QStringLiteral(":/images/TAVORIN.png"));
    // Without the picture, nothing is shown and no time is spent.
    if (picture.isNull())
        return;
    QSplashScreen splash(picture);
    splash.show();
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    // User input is held back until the timer quits the loop.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    splash.close();
}

} // namespace shell
