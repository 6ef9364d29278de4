#include "shell/interface_language.h"

#include "shell/language.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace shell {

namespace {

struct Translators {
    QTranslator ours;
    QTranslator qt;
};

std::unique_ptr<Translators>& installed() {
    static std::unique_ptr<Translators> translators;
    return translators;
}

// Qt's own texts (Yes, No, OK, Cancel, the file dialog): beside ours, or where Qt keeps them.
bool loadQtTexts(QTranslator& translator, const store::Workspace& workspace, const QString& name) {
    return translator.load(name, workspace.root()) ||
           translator.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// The direction of every window; nothing to do where there is no window (a task run on its own).
void setDirection(Qt::LayoutDirection direction) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(direction);
}

} // namespace

QString applyInterfaceLanguage(const store::Workspace& workspace, const QString& code) {
    if (auto& previous = installed()) {
        QCoreApplication::removeTranslator(&previous->ours);
        QCoreApplication::removeTranslator(&previous->qt);
        previous.reset();
    }
    auto translators = std::make_unique<Translators>();
    if (!language::isArabic(code)) {
        // Our texts are French already; Qt's own (Yes, No, Cancel, the file dialog) are not.
        if (loadQtTexts(translators->qt, workspace, QStringLiteral("qtbase_fr"))) {
            QCoreApplication::installTranslator(&translators->qt);
            installed() = std::move(translators);
        }
        setDirection(Qt::LeftToRight);
        return {};
    }
    if (!translators->ours.load(QStringLiteral("tavorin_ar"), workspace.root())) {
        setDirection(Qt::LeftToRight);
        return QCoreApplication::translate(
                   "shell", "La traduction arabe %1 est introuvable : Tavorin reste en français.")
            .arg(QDir(workspace.root()).filePath(QStringLiteral("tavorin_ar.qm")));
    }
    if (loadQtTexts(translators->qt, workspace, QStringLiteral("qtbase_ar")))
        QCoreApplication::installTranslator(&translators->qt);
    QCoreApplication::installTranslator(&translators->ours);
    setDirection(Qt::RightToLeft);
    installed() = std::move(translators);
    return {};
}

} // namespace shell
