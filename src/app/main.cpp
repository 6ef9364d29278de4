#include "app/version.h"
#include "shell/interface_language.h"
#include "shell/language.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "shell/splash.h"
#include "store/base.h"
#include "store/catalogue.h"
#include "store/formats.h"
#include "store/workspace.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavorin"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tavorin"));
    QApplication::setApplicationVersion(QStringLiteral(TAVORIN_VERSION));
    store::formats::applyProgramLocale();

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Tavorin: car-rental agency management"));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption workdir(QStringLiteral("workdir"),
                                     QStringLiteral("The working folder (default: the current directory)."),
                                     QStringLiteral("folder"), QDir::currentPath());
    const QCommandLineOption noSplash(QStringLiteral("no-splash"),
                                      QStringLiteral("Start without the splash picture."));
    options.addOption(workdir);
    options.addOption(noSplash);
    options.process(app);

    const store::Workspace workspace(options.value(workdir));
    if (!QDir::setCurrent(workspace.root())) {
        widgets::prompter().error(
            nullptr, QString(),
            QCoreApplication::translate("main", "Le dossier de travail %1 n'existe pas.")
                .arg(workspace.root()));
        return 1;
    }

    shell::SingleInstance instance(shell::SingleInstance::keyFor(workspace.root()));
    if (!instance.claim())
        return 0; // the running program has been brought forward

    // The language applies to everything that follows, the messages included.
    const shell::language::Reading language = shell::language::read(workspace.languageFile());
    if (!language.problem.isEmpty())
        widgets::prompter().warning(nullptr, QString(), language.problem);
    const QString languageCode = language.problem.isEmpty() ? language.line : shell::language::french;
    if (const QString problem = shell::applyInterfaceLanguage(workspace, languageCode); !problem.isEmpty())
        widgets::prompter().warning(nullptr, QString(), problem);

    if (!options.isSet(noSplash))
        shell::showSplash(2000);

    // Every new base is copied from the template: make sure it is there before anyone needs it.
    bool rebuilt = false;
    const QString templateProblem = store::Catalogue(workspace).ensureTemplate(&rebuilt);
    if (rebuilt)
        widgets::prompter().information(nullptr, QString(), store::Catalogue::templateRebuiltNotice());
    else if (!templateProblem.isEmpty())
        widgets::prompter().warning(nullptr, QString(), templateProblem);

    store::Base base;
    shell::MainWindow window(workspace, base);
    window.setLanguageCode(languageCode);
    QObject::connect(&instance, &shell::SingleInstance::activationRequested, &window,
                     &shell::MainWindow::bringForward);
    window.showMaximized();
    if (!window.chooseBaseAtStart())
        return 0;
    return app.exec();
}
