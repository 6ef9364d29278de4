#include "shell/interface_language.h"

#include "shell/language.h"

#include <QApplication>
#include <QDir>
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

} // namespace

QString applyInterfaceLanguage(const store::Workspace& workspace, const QString& code) {
    if (auto& previous = installed()) {
        QCoreApplication::removeTranslator(&previous->ours);
        QCoreApplication::removeTranslator(&previous->qt);
        previous.reset();
    }
    if (!language::isArabic(code)) {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        return {};
    }
    auto translators = std::make_unique<Translators>();
    if (!translators->ours.load(QStringLiteral("tavorin_ar"), workspace.root())) {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        return QCoreApplication::translate(
                   "shell", "La traduction arabe %1 est introuvable : Tavorin reste en français.")
            .arg(QDir(workspace.root()).filePath(QStringLiteral("tavorin_ar.qm")));
    }
    // Qt's own texts (Yes, No, OK, Cancel): beside ours, or where Qt keeps them.
    if (!translators->qt.load(QStringLiteral("qtbase_ar"), workspace.root()))
        (void)translators->qt.load(QStringLiteral("qtbase_ar"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QCoreApplication::installTranslator(&translators->qt);
    QCoreApplication::installTranslator(&translators->ours);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    installed() = std::move(translators);
    return {};
}

} // namespace shell
