// The child process of the store's crash tests: it writes to a base the way the program does until it is
// killed, and says on its standard output what it has committed ("done <step>"), so that the parent can tell
// a write lost from a write interrupted.
//   tavorin_crash_writer rename <base> <first step>      a vehicle's registration changed back and forth
//   tavorin_crash_writer remove <base> <first step>      a client added with his contracts, then deleted
//   tavorin_crash_writer duplicate <workdir> <base> <first step>   the base duplicated, the copies removed
//   tavorin_crash_writer hold <base>                     a write begun and held until the process is killed
//   tavorin_crash_writer full-disk <workdir> <source>    catalogue copies and a save on a full disk
//   tavorin_crash_writer archive <base> <folder> <yyyy-MM-dd> <first step> <archives, 0 for ever> <halt step>
//       the base marked with each step, then archived; with a halt step other than 0, the writer kills
//       itself when an archiving reports that step
//   tavorin_crash_writer compact <base>                  the base compacted once
//   tavorin_crash_writer restore <base> <archive>        the archive restored over the base once
// Around each archiving, compaction or restoring it says "start <step>" and "done <step> <microseconds>".
#include "crash_harness.h"

#include "customers/clients.h"
#include "fleet/vehicles.h"
#include "store/base.h"
#include "store/catalogue.h"
#include "store/safekeeping.h"
#include "store/table.h"
#include "store/workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int fail(const QString& what) {
    say(QStringLiteral("error ") + what);
    return 3;
}

bool openBase(store::Base& base, const QString& path) {
    if (const QString problem = base.open(path); !problem.isEmpty()) {
        say(QStringLiteral("refused ") + problem);
        return false;
    }
    say(QStringLiteral("ready"));
    return true;
}

int renameLoop(const QString& path, int first) {
    store::Base base;
    if (!openBase(base, path))
        return 2;
    fleet::VehicleRegistry registry(base);
    for (int step = first;; ++step) {
        const QString from = crash::renamedMate(step - 1), to = crash::renamedMate(step);
        std::optional<store::Record> vehicle = registry.load(from);
        if (!vehicle)
            return fail(QStringLiteral("no vehicle %1 before step %2").arg(from).arg(step));
        vehicle->insert(QStringLiteral("mate"), to);
        vehicle->insert(QStringLiteral("coul"), QString::number(step));
        if (const store::Problem problem = registry.save(*vehicle, from))
            return fail(problem.message);
        say(QStringLiteral("done %1").arg(step));
    }
}

int removeLoop(const QString& path, int first) {
    store::Base base;
    if (!openBase(base, path))
        return 2;
    customers::Clients clients(base);
    for (int step = first;; ++step) {
        if (step % 2 == 0) {
            if (const QString problem = clients.remove(crash::subjectClient); !problem.isEmpty())
                return fail(problem);
        } else if (const QString problem = crash::addSubjectClient(base, step); !problem.isEmpty()) {
            return fail(problem);
        }
        say(QStringLiteral("done %1").arg(step));
    }
}

int duplicateLoop(const QString& root, const QString& path, int first) {
    const store::Workspace workspace(root);
    const store::Catalogue catalogue(workspace);
    say(QStringLiteral("ready"));
    for (int step = first;; ++step) {
        if (step % 2 == 1) {
            if (const auto outcome = catalogue.duplicate(path, crash::copyName); !outcome.ok())
                return fail(outcome.message);
        } else {
            for (const QString& copy : {workspace.basePath(crash::copyName),
                                        workspace.dataFolder() + QLatin1Char('/') + crash::copyName}) {
                if (const auto outcome = catalogue.remove(copy); !outcome.ok())
                    return fail(outcome.message);
            }
        }
        say(QStringLiteral("done %1").arg(step));
    }
}

// A write big enough that SQLite has to put some of it in the base's file before the commit, its journal
// synced beside it: what a crash in the middle of a large save leaves.
int hold(const QString& path) {
    store::Base base;
    if (!openBase(base, path))
        return 2;
    QSqlQuery query(base.database());
    query.exec(QStringLiteral("PRAGMA cache_size = 10"));
    store::Transaction write(base);
    if (!write.isActive())
        return fail(write.error());
    query.prepare(
        QStringLiteral("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, obs) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < 3000; ++i) {
        query.addBindValue(QStringLiteral("H%1").arg(i, 5, 10, QLatin1Char('0')));
        query.addBindValue(QStringLiteral("HOLD"));
        query.addBindValue(QStringLiteral("P\\9999"));
        query.addBindValue(QString(400, QLatin1Char('h')));
        if (!query.exec())
            return fail(query.lastError().text());
    }
    say(QStringLiteral("held"));
    for (;;)
        QThread::sleep(60);
}

// A kill from outside cannot aim at the instant between two renames: the writer dies there by itself, as
// abruptly.
void dieNow() {
#ifdef SIGKILL
    std::raise(SIGKILL);
#endif
    std::_Exit(9);
}

int archiveLoop(const QString& path, const QString& folder, const QDate& day, int first, int archives,
                int halt) {
    say(QStringLiteral("ready"));
    const auto reached = [&](int step) {
        if (step == halt)
            dieNow();
    };
    for (int step = first; archives == 0 || step < first + archives; ++step) {
        if (const QString problem = crash::setMark(path, QStringLiteral("STEP %1").arg(step));
            !problem.isEmpty())
            return fail(problem);
        say(QStringLiteral("marked %1").arg(step));
        say(QStringLiteral("start %1").arg(step));
        QElapsedTimer clock;
        clock.start();
        if (const QString problem = store::Safekeeping::archive(path, folder, day, nullptr, reached);
            !problem.isEmpty())
            return fail(problem);
        say(QStringLiteral("done %1 %2").arg(step).arg(clock.nsecsElapsed() / 1000));
    }
    return 0;
}

int compactOnce(const QString& path) {
    say(QStringLiteral("ready"));
    say(QStringLiteral("start 1"));
    QElapsedTimer clock;
    clock.start();
    if (const QString problem = store::Safekeeping::compact(path); !problem.isEmpty())
        return fail(problem);
    say(QStringLiteral("done 1 %1").arg(clock.nsecsElapsed() / 1000));
    return 0;
}

int restoreOnce(const QString& path, const QString& archive) {
    store::Base base;
    if (!openBase(base, path))
        return 2;
    say(QStringLiteral("start 1"));
    QElapsedTimer clock;
    clock.start();
    if (const QString problem = store::Safekeeping::restore(base, archive); !problem.isEmpty())
        return fail(problem);
    say(QStringLiteral("done 1 %1").arg(clock.nsecsElapsed() / 1000));
    return 0;
}

// In a mount namespace of its own, data/ and a small folder become tiny file systems: the catalogue's copies
// and a save meet a full disk. Prints "unsupported" where such a namespace cannot be made.
bool mountTiny(const QString& folder, int kilobytes) {
#ifdef Q_OS_LINUX
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    return QDir().mkpath(folder) &&
           ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
#else
    Q_UNUSED(folder)
    Q_UNUSED(kilobytes)
    return false;
#endif
}

bool enterMountNamespace() {
#ifdef Q_OS_LINUX
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
#else
    return false;
#endif
}

int fullDisk(const QString& root, const QString& source) {
    const store::Workspace workspace(root);
    const QString small = root + QStringLiteral("/small");
    // The template does not fit in data/; a base fits in small/ with a little room to spare.
    if (!mountTiny(workspace.dataFolder(), 64) || !mountTiny(small, 40 + QFile(source).size() / 1024)) {
        say(QStringLiteral("unsupported"));
        return 0;
    }
    const store::Catalogue catalogue(workspace);
    say(QStringLiteral("create ") + catalogue.create(QStringLiteral("neuve")).message);
    say(QStringLiteral("duplicate ") + catalogue.duplicate(source, QStringLiteral("copie")).message);
    say(QStringLiteral("left ") + QDir(workspace.dataFolder())
                                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                      .join(QLatin1Char('|')));

    const QString base = small + QStringLiteral("/petite.tvb");
    if (!QFile::copy(source, base))
        return fail(QStringLiteral("cannot copy the base to the small folder"));
    store::Base opened;
    if (const QString problem = opened.open(base); !problem.isEmpty())
        return fail(problem);
    store::Table vehicles(opened, fleet::vehicleTable());
    for (int i = 0; i < 100; ++i) {
        const store::Problem problem =
            vehicles.add({{QStringLiteral("mate"), QStringLiteral("PLEIN-%1").arg(i)},
                          {QStringLiteral("PHOTO"), QByteArray(16 * 1024, char('a' + i % 26))}});
        if (problem) {
            say(QStringLiteral("save ") + problem.message);
            return 0;
        }
    }
    return fail(QStringLiteral("the small folder never filled up"));
}

} // namespace

int main(int argc, char** argv) {
    // Before any thread exists: a mount namespace is made for the whole process.
    const bool isolated = argc > 1 && qstrcmp(argv[1], "full-disk") == 0 && enterMountNamespace();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == QLatin1String("rename") && args.size() == 3)
        return renameLoop(args.at(1), args.at(2).toInt());
    if (mode == QLatin1String("remove") && args.size() == 3)
        return removeLoop(args.at(1), args.at(2).toInt());
    if (mode == QLatin1String("duplicate") && args.size() == 4)
        return duplicateLoop(args.at(1), args.at(2), args.at(3).toInt());
    if (mode == QLatin1String("hold") && args.size() == 2)
        return hold(args.at(1));
    if (mode == QLatin1String("archive") && args.size() == 7)
        return archiveLoop(args.at(1), args.at(2), QDate::fromString(args.at(3), Qt::ISODate),
                           args.at(4).toInt(), args.at(5).toInt(), args.at(6).toInt());
    if (mode == QLatin1String("compact") && args.size() == 2)
        return compactOnce(args.at(1));
    if (mode == QLatin1String("restore") && args.size() == 3)
        return restoreOnce(args.at(1), args.at(2));
    if (mode == QLatin1String("full-disk") && args.size() == 3) {
        if (!isolated) {
            say(QStringLiteral("unsupported"));
            return 0;
        }
        return fullDisk(args.at(1), args.at(2));
    }
    std::fputs(
        "usage: tavorin_crash_writer rename|remove|duplicate|hold|full-disk|archive|compact|restore ...\n",
        stderr);
    return 1;
}
