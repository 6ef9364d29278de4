#include "app/version.h"
#include "shell/interface_language.h"
#include "shell/language.h"
#include "shell/main_window.h"
#include "shell/scheduled_archive.h"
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
#include <QFileInfo>
#include <QTextStream>

namespace {

// The program's options, the same whether it starts its window or runs a scheduled archive.
struct Options {
    QCommandLineParser parser;
    QCommandLineOption workdir{QStringLiteral("workdir"),
                               QStringLiteral("The working folder (default: the current directory)."),
                               QStringLiteral("folder"), QDir::currentPath()};
    QCommandLineOption noSplash{QStringLiteral("no-splash"),
                                QStringLiteral("Start without the splash picture.")};
    QCommandLineOption archive{
        QStringLiteral("archive"),
        QStringLiteral("Archive and compact a base into <folder>/ARCHIVE with no window, then end."),
        QStringLiteral("folder")};
    QCommandLineOption base{
        QStringLiteral("base"),
        QStringLiteral("With --archive: the base of data/ to archive (default: the only one)."),
        QStringLiteral("name.tvb")};

    explicit Options(const QCoreApplication& app) {
        parser.setApplicationDescription(QStringLiteral("Tavorin: car-rental agency management"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({workdir, noSplash, archive, base});
        parser.process(app);
    }
};

void describe() {
    QCoreApplication::setApplicationName(QStringLiteral("Tavorin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVORIN_VERSION));
    store::formats::applyProgramLocale();
}

// A scheduled task: no window (none may be possible), messages in the agency's language on the standard
// outputs, and an exit code.
int runScheduledArchive(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    describe();
    const Options options(app);
    const store::Workspace workspace(options.parser.value(options.workdir));
    const shell::language::Reading language = shell::language::read(workspace.languageFile());
    shell::applyInterfaceLanguage(workspace,
                                  language.problem.isEmpty() ? language.line : shell::language::french);
    if (!QFileInfo(workspace.root()).isDir()) {
        QTextStream(stderr) << QCoreApplication::translate("main", "Le dossier de travail %1 n'existe pas.")
                                   .arg(workspace.root())
                            << Qt::endl;
        return 1;
    }
    const shell::ScheduledArchive::Result result = shell::ScheduledArchive::run(
        workspace, options.parser.value(options.archive), options.parser.value(options.base));
    if (!result.report.isEmpty())
        QTextStream(stdout) << result.report << Qt::endl;
    if (!result.ok)
        QTextStream(stderr) << result.problem << Qt::endl;
    return result.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--archive"))
            return runScheduledArchive(argc, argv);
    }
    QApplication app(argc, argv);
    describe();
    QApplication::setApplicationDisplayName(QStringLiteral("Tavorin"));
    const Options options(app);

    const store::Workspace workspace(options.parser.value(options.workdir));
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

    if (!options.parser.isSet(options.noSplash))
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
