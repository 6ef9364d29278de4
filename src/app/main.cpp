/*
 * Starts the agency program in one of two ways. An argument beginning with --archive or --restore,
 * or exactly --check, sends the whole run to runTask: a windowless task that logs Qt's messages to
 * tavorin.log and prints a report with an exit code. Otherwise the locale is taken from the
 * working folder's language file before the QApplication exists. The working folder, language,
 * single-instance claim, leftover sweep, splash and template are then handled in that order,
 * before the main window asks for a base and the event loop runs.
 */
#include "app/version.h"
#include "shell/interface_language.h"
#include "shell/language.h"
#include "shell/main_window.h"
#include "shell/scheduled_tasks.h"
#include "shell/single_instance.h"
#include "shell/splash.h"
#include "store/base.h"
#include "store/catalogue.h"
#include "store/formats.h"
#include "store/workspace.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <clocale>
#include <cstdio>

namespace {

// The program's options, the same whether it starts its window or runs a task with none.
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
    QCommandLineOption restore{
        QStringLiteral("restore"),
        QStringLiteral("Put the archive <file> in place of a base with no window, once checked, then end."),
        QStringLiteral("file")};
    QCommandLineOption check{
        QStringLiteral("check"),
        QStringLiteral("Check a base's pages, rows and indexes in full with no window, then end.")};
    QCommandLineOption base{
        QStringLiteral("base"),
        QStringLiteral("With --archive, --restore or --check: the base of data/ (default: the only one)."),
        QStringLiteral("name.tvb")};
    QCommandLineOption verbose{
        QStringLiteral("verbose"),
        QStringLiteral("With --archive, --restore or --check: technical messages on the error output too, "
                       "not only in tavorin.log.")};

    // process() ends the program itself for --help, --version or an unknown option, so the values
    // can be read once construction returns.
    explicit Options(const QCoreApplication& app) {
        parser.setApplicationDescription(QStringLiteral("Tavorin: car-rental agency management"));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOptions({workdir, noSplash, archive, restore, check, base, verbose});
        parser.process(app);
    }
};

// Called before Options in both paths, so --version prints the name and version set here.
void describe() {
    QCoreApplication::setApplicationName(QStringLiteral("Tavorin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVORIN_VERSION));
    store::formats::applyProgramLocale();
}

// A task's error output carries the user's message alone: Qt's and SQLite's own lines go to tavorin.log in
// the working folder (and to the error output as well with --verbose).
QString technicalLog;
bool technicalOnStderr = false;

// Installed only by runTask, so the windowed program keeps Qt's default handler. Each message
// reopens the log to append; with no log path, a message reaches stderr only under --verbose and
// is otherwise dropped.
void logTechnical(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (technicalOnStderr)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    if (technicalLog.isEmpty())
        return;
    QFile log(technicalLog);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        // Indexed by QtMsgType in Qt's order, debug through info; qBound makes any type above 4
        // read as info.
        static const char* const kinds[] = {"debug", "warning", "critical", "fatal", "info"};
        QTextStream(&log) << QDateTime::currentDateTime().toString(Qt::ISODate) << ' '
                          << kinds[qBound(0, int(type), 4)] << ' ' << message << '\n';
    }
}

// A task for the system's scheduler or an administrator's script: no window (none may be possible),
// messages in the agency's language on the standard outputs, and an exit code.
int runTask(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    describe();
    const Options options(app);
    const store::Workspace workspace(options.parser.value(options.workdir));
    technicalOnStderr = options.parser.isSet(options.verbose);
    // A log path is set only when the folder exists; otherwise technicalLog stays empty.
    if (QFileInfo(workspace.root()).isDir())
        technicalLog = QDir(workspace.root()).filePath(QStringLiteral("tavorin.log"));
    // Installed before the language is read, so the messages produced while reading and applying
    // it already go to the log.
    qInstallMessageHandler(logTechnical);
    const shell::language::Reading language = shell::language::read(workspace.languageFile());
    // Applied before the folder check, so that its message comes out in the agency's language; an
    // unreadable language file falls back to shell::language::french.
    shell::applyInterfaceLanguage(workspace,
                                  language.problem.isEmpty() ? language.line : shell::language::french);
    if (!QFileInfo(workspace.root()).isDir()) {
        QTextStream(stderr) << QCoreApplication::translate("main", "Le dossier de travail %1 n'existe pas.")
                                   .arg(workspace.root())
                            << Qt::endl;
        return 1;
    }
    const QString baseName = options.parser.value(options.base);
    // --restore wins over --check, which wins over --archive; archive is the fallback, since main
    // only calls this with one of the three.
    const shell::ScheduledTasks::Result result =
        options.parser.isSet(options.restore)
            ? shell::ScheduledTasks::restore(workspace, options.parser.value(options.restore), baseName)
        : options.parser.isSet(options.check)
            ? shell::ScheduledTasks::check(workspace, baseName)
            : shell::ScheduledTasks::archive(workspace, options.parser.value(options.archive), baseName);
    if (!result.report.isEmpty())
        QTextStream(stdout) << result.report << Qt::endl;
    if (!result.ok)
        QTextStream(stderr) << result.problem << Qt::endl;
    // The report goes to stdout even when the task fails; the exit code is 0 on success and 1
    // otherwise.
    return result.ok ? 0 : 1;
}

// Qt reads the system's locale once, when the application object is made: the interface language must be
// known before, from the working folder's LAN.DLL (the command line is not parsed yet).
void adoptSystemLocale(int argc, char** argv) {
    QString root = QStringLiteral(".");
    // Accepts both "--workdir folder" and "--workdir=folder"; if the option is repeated, the last
    // one wins, and with none the folder is ".".
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--workdir" && i + 1 < argc)
            root = QString::fromLocal8Bit(argv[i + 1]);
        else if (argument.startsWith("--workdir="))
            root = QString::fromLocal8Bit(argument.mid(int(qstrlen("--workdir="))));
    }
    const shell::language::Reading language = shell::language::read(store::Workspace(root).languageFile());
    shell::language::adoptSystemLocale(language.problem.isEmpty() ? language.line : shell::language::french);
}

} // namespace

int main(int argc, char** argv) {
    // Scanned before any Qt object exists, so a task never creates a QApplication.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--archive") || argument.startsWith("--restore") || argument == "--check")
            return runTask(argc, argv);
    }
    adoptSystemLocale(argc, argv);
    QApplication app(argc, argv);
    // Numbers written by C libraries keep "." whatever locale the process was started in.
    std::setlocale(LC_NUMERIC, "C");
    describe();
    QApplication::setApplicationDisplayName(QStringLiteral("Tavorin"));
    const Options options(app);

    const store::Workspace workspace(options.parser.value(options.workdir));
    // Once this succeeds, relative paths resolve inside the working folder; on failure a dialog
    // appears and the program ends with code 1.
    if (!QDir::setCurrent(workspace.root())) {
        widgets::prompter().error(
            nullptr, QString(),
            QCoreApplication::translate("main", "Le dossier de travail %1 n'existe pas.")
                .arg(workspace.root()));
        return 1;
    }

    // The language applies to everything that follows, the messages included.
    const shell::language::Reading language = shell::language::read(workspace.languageFile());
    const QString languageCode = language.problem.isEmpty() ? language.line : shell::language::french;
    const QString languageProblem = shell::applyInterfaceLanguage(workspace, languageCode);

    shell::SingleInstance instance(workspace.root());
    // Exit code 2 means another instance already had the folder and was brought forward; InUse and
    // Failed end with 1 and show the problem both on stderr and in a dialog.
    switch (instance.claim()) {
    case shell::SingleInstance::Claim::Claimed:
        break;
    case shell::SingleInstance::Claim::BroughtForward:
        QTextStream(stderr) << QCoreApplication::translate(
                                   "main",
                                   "Tavorin est déjà ouvert sur le dossier de travail %1 : sa fenêtre a "
                                   "été mise au premier plan.")
                                   .arg(QDir::toNativeSeparators(workspace.root()))
                            << Qt::endl;
        return 2;
    case shell::SingleInstance::Claim::InUse:
    case shell::SingleInstance::Claim::Failed:
        QTextStream(stderr) << instance.problem() << Qt::endl;
        widgets::prompter().error(nullptr, QString(), instance.problem());
        return 1;
    }
    // What an interrupted copy, compaction or restore left in data/ is of no use to anyone now.
    store::Catalogue(workspace).sweepLeftovers();

    // Language warnings are held back until the claim succeeds, so an instance that exits early
    // shows no dialog.
    if (!language.problem.isEmpty())
        widgets::prompter().warning(nullptr, QString(), language.problem);
    if (!languageProblem.isEmpty())
        widgets::prompter().warning(nullptr, QString(), languageProblem);

    if (!options.parser.isSet(options.noSplash))
        shell::showSplash(2000);

    // Every new base is copied from the template: make sure it is there before anyone needs it.
    bool rebuilt = false;
    // When the template was rebuilt, only the notice is shown and any problem text is not.
    const QString templateProblem = store::Catalogue(workspace).ensureTemplate(&rebuilt);
    if (rebuilt)
        widgets::prompter().information(nullptr, QString(), store::Catalogue::templateRebuiltNotice());
    else if (!templateProblem.isEmpty())
        widgets::prompter().warning(nullptr, QString(), templateProblem);

    // Declared before the window, so the base is destroyed after it.
    store::Base base;
    shell::MainWindow window(workspace, base);
    window.setLanguageCode(languageCode);
    // Lets a later launch on the same folder bring this window forward.
    QObject::connect(&instance, &shell::SingleInstance::activationRequested, &window,
                     &shell::MainWindow::bringForward);
    window.showMaximized();
    // If no base is chosen, the program ends with 0 without entering the event loop.
    if (!window.chooseBaseAtStart())
        return 0;
    return app.exec();
}
