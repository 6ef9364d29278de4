// Data safety at the edges, tried from outside as an administrator or an attacker would: the real command
// line run from another account, names from outside, hostile and damaged archives, the clock set back, a
// full disk, permission bits, symbolic links, what interrupted runs leave behind, and a writer that holds
// the base while it is compacted.
#include "store/catalogue.h"
#include "store/disk.h"
#include "store/folder_lock.h"
#include "store/safekeeping.h"
#include "support/screen_probe.h"
#include "support/temp_workspace.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using store::Safekeeping;

namespace {

// code stays -1 when the program did not end or did not exit normally; out and err hold its
// trimmed output.
struct Run {
    int code = -1;
    QString out, err;
};

// The program itself, as a scheduler or a script starts it.
Run tavorin(const QStringList& arguments, const QProcessEnvironment& environment,
            const QStringList& wrapper = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // With a wrapper, its first word is started and the rest goes before the program and its
    // arguments: {faketime, "-f", "-1d"} runs "faketime -f -1d <program> <arguments>".
    if (wrapper.isEmpty()) {
        process.start(QStringLiteral(TAVORIN_PROGRAM), arguments);
    } else {
        process.start(wrapper.first(), wrapper.mid(1) + QStringList{TAVORIN_PROGRAM} + arguments);
    }
    Run run;
    // After 60 seconds the program is killed and reaped so no child outlives the test; the -1 code
    // then fails any expected exit code.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        run.err = "did not end";
        return run;
    }
    // A crash gives -1 instead of whatever exitCode holds after an abnormal end.
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    run.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return run;
}

QProcessEnvironment plainEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the GUI program start with no display; LC_ALL fixes the locale,
    // whatever the caller's environment sets.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("LC_ALL", "C.UTF-8");
    return environment;
}

// Runs statements on a base file with a connection of its own.
void runOn(const QString& path, const QStringList& statements) {
    {
        // The inner scope destroys db and query before removeDatabase, so the named connection is
        // no longer in use when it is removed. A failing QVERIFY here returns from this helper
        // only.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "edges-maker");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    QSqlDatabase::removeDatabase("edges-maker");
}

// Which state of the data a base file holds.
QString markerOf(const QString& path) {
    store::Base base;
    if (const QString problem = base.open(path); !problem.isEmpty())
        return "unreadable: " + problem;
    // In SQL the code is P\0001 with a single literal backslash, which SQLite does not treat as an
    // escape.
    return testing::valueOf(base, "SELECT nom FROM client WHERE cod_cli = 'P\\0001'").toString();
}

mode_t modeOf(const QString& path) {
    // stat's result is not checked; a file it cannot read keeps the zeroed status. The mask keeps
    // the permission, setuid, setgid and sticky bits.
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    // An unreadable or absent file gives "missing", so a file absent both before and after
    // compares equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

} // namespace

// init leaves, for each slot and each data row, a workspace with the base "Oran" holding one
// client, P\0001, named "NOW". The markers below name which state of that row a file holds.
class TestEdges : public QObject {
    Q_OBJECT

    testing::TempWorkspace* folder_ = nullptr;
    QString base_;

    QString saves() const { return folder_->root() + "/SAUVE"; }
    QStringList archives() const {
        // Hidden files are listed too, so leftover dot files would show up among the archives.
        return QDir(Safekeeping::archiveFolder(saves())).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    void setMarker(const QString& path, const QString& marker) {
        // The marker is written into the SQL text itself; the test passes only fixed words.
        runOn(path, {"UPDATE client SET nom = '" + marker + "' WHERE cod_cli = 'P\\0001'"});
    }
    // An archive of the base holding `marker`, outside data/.
    QString archiveHolding(const QString& marker) {
        // Each marker's archive is made once: the base takes the marker, is copied, then goes back
        // to "NOW". Later calls return the existing file unchanged, even after a setup has altered
        // it.
        const QString path = folder_->root() + "/archive-" + marker + ".tvaf";
        if (!QFile::exists(path)) {
            setMarker(base_, marker);
            QFile::copy(base_, path);
            setMarker(base_, "NOW");
        }
        return path;
    }

    // Runs one of the operations that replace or copy the base; returns the archive written, if any.
    QString replaceOrCopy(const QString& operation, const QString& candidate) {
        // Success gives an empty string here, since compact writes no archive; any failure begins
        // with "failed: ".
        if (operation == "compact") {
            const QString problem = Safekeeping::compact(base_);
            return problem.isEmpty() ? QString() : "failed: " + problem;
        }
        if (operation == "restore") {
            // The base is opened first, and a failure to open is reported like a failed restore.
            store::Base base;
            QString problem = base.open(base_);
            if (problem.isEmpty())
                problem = Safekeeping::restore(base, candidate);
            return problem.isEmpty() ? QString() : "failed: " + problem;
        }
        QString written;
        // Archiving runs with the fixed day 2024-03-05 and returns the archive's path through
        // written.
        const QString problem = Safekeeping::archive(base_, saves(), QDate(2024, 3, 5), &written);
        return problem.isEmpty() ? written : "failed: " + problem;
    }

private slots:
    void init() {
        folder_ = new testing::TempWorkspace;
        base_ = folder_->addBase("Oran");
        runOn(base_, {"INSERT INTO client (cod_cli, nom) VALUES ('P\\0001', 'NOW')"});
    }

    void cleanup() {
        // Deleting the workspace removes its folder and every file made in it.
        delete folder_;
        folder_ = nullptr;
    }

    void commandLine_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("arguments"); // WORK: the working folder, SAVES, ROOT
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");   // on the standard output when it succeeds, else the error output
        QTest::addColumn<QString>("marker"); // what the base holds afterwards

        // Each archive row uses the same placeholder paths; the base is chosen with --base in the
        // rows that add it.
        const QStringList archive{"--archive", "SAVES", "--workdir", "WORK"};
        QTest::newRow("archive") << "" << archive + QStringList{"--base", "Oran.tvb"} << 0 << "Archive écrite"
                                 << "NOW";
        // While the folder is held, both archiving and restoring must stop with exit 1 and leave
        // the base at "NOW".
        QTest::newRow("archive while another account has the folder")
            << "held" << archive << 1 << "Tavorin est ouvert sur le dossier de travail"
            << "NOW";
        QTest::newRow("restore while another account has the folder")
            << "held" << QStringList{"--restore", "ROOT/archive-ARCHIVED.tvaf", "--workdir", "WORK"} << 1
            << "Tavorin est ouvert sur le dossier de travail"
            << "NOW";
        // A name climbing out of data/ is refused. The file it points at is compared byte for byte
        // before and after the run.
        QTest::newRow("a base outside data/")
            << "victim" << archive + QStringList{"--base", "../outside/victim"} << 1
            << "--base attend le nom d'une base du dossier"
            << "NOW";
        QTest::newRow("a base that is not there")
            << "" << archive + QStringList{"--base", "Alger"} << 1 << "ne contient pas de base Alger.tvb"
            << "NOW";
        QTest::newRow("restore a sound archive")
            << "" << QStringList{"--restore", "ROOT/archive-ARCHIVED.tvaf", "--workdir", "WORK"} << 0
            << "Extraction de l'information a bien été"
            << "ARCHIVED";
        // The archive carries a trigger, a view and a table of its own; restoring it must be
        // refused, with each of them named in the message.
        QTest::newRow("restore an archive carrying a trigger, a view and a table")
            << "hostile" << QStringList{"--restore", "ROOT/archive-HOSTILE.tvaf", "--workdir", "WORK"} << 1
            << "l'archive contient ce que Tavorin n'a pas créé (le déclencheur vider, la vue tout, la table "
               "notes)."
            << "NOW";
        QTest::newRow("restore a damaged archive")
            << "damaged" << QStringList{"--restore", "ROOT/archive-DAMAGED.tvaf", "--workdir", "WORK"} << 1
            << "l'archive est endommagée"
            << "NOW";
        QTest::newRow("restore where the base is missing")
            << "missing"
            << QStringList{"--restore", "ROOT/archive-ARCHIVED.tvaf", "--workdir", "WORK", "--base", "Oran"}
            << 0 << "Base restaurée"
            << "ARCHIVED";
        QTest::newRow("check a sound base") << "" << QStringList{"--check", "--workdir", "WORK"} << 0
                                            << "La base WORK/data/Oran.tvb est saine."
                                            << "NOW";
        // The run must end with exit 1, and afterwards the base must fail to open, so its marker
        // begins with "unreadable".
        QTest::newRow("check a damaged base")
            << "damaged page" << QStringList{"--check", "--workdir", "WORK", "--base", "Oran.tvb"} << 1
            << "La base Oran.tvb est endommagée : la vérification complète de ses pages a trouvé des erreurs."
            << "unreadable";
        // Even with its first page overwritten, the base is replaced by the archive, and the
        // damaged file is kept under a name that starts with Oran.tvb.endommagee-.
        QTest::newRow("restore over a base too damaged to open")
            << "broken base"
            << QStringList{"--restore", "ROOT/archive-ARCHIVED.tvaf", "--workdir", "WORK", "--base", "Oran"}
            << 0 << "La base endommagée qu'elle remplace est gardée sous le nom Oran.tvb.endommagee-"
            << "ARCHIVED";
    }

    void commandLine() {
        QFETCH(QString, setup);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, said);
        QFETCH(QString, marker);
        // Every row gets the "ARCHIVED" archive, and the base is back at "NOW" before the setup
        // runs.
        archiveHolding("ARCHIVED");
        QProcessEnvironment environment = plainEnvironment();
        // The lock object exists for every row but is taken only in the "held" setup; it is
        // released before the base is read back.
        store::FolderLock held(folder_->root());
        const QString victim = folder_->root() + "/outside/victim.tvb";
        if (setup == "held") {
            // The program is open on the folder; the task comes from another account and environment.
            QCOMPARE(held.tryLock(), store::FolderLock::Outcome::Held);
            // A different USER and TMPDIR, so the refusal must not depend on the same account or
            // the same temporary folder.
            environment.insert("USER", "planificateur");
            environment.insert("TMPDIR", folder_->root() + "/elsewhere");
        } else if (setup == "victim") {
            QVERIFY(QDir().mkpath(QFileInfo(victim).absolutePath()));
            QVERIFY(QFile::copy(base_, victim));
        } else if (setup == "hostile") {
            const QString path = archiveHolding("HOSTILE");
            runOn(path, {"CREATE TRIGGER vider AFTER INSERT ON CONTRAT_CLI BEGIN DELETE FROM client; END",
                         "CREATE VIEW tout AS SELECT * FROM client", "CREATE TABLE notes (t TEXT)"});
        } else if (setup == "damaged") {
            QFile file(archiveHolding("DAMAGED"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            // SQLite's header fills the first 100 bytes, so the file still starts as a database
            // while the pages after it are garbled.
            file.seek(100);
            file.write(QByteArray(40000, '\xff'));
        } else if (setup == "missing") {
            QVERIFY(QFile::remove(base_));
        } else if (setup == "damaged page") {
            QFile file(base_);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The file must reach beyond page 10 for the write below to land inside it, assuming
            // 4096-byte pages.
            QVERIFY(file.size() > 12 * 4096);
            file.seek(10 * 4096); // the start of a table's or an index's page: its header garbled
            file.write(QByteArray(2000, '\xff'));
        } else if (setup == "broken base") {
            QFile file(base_);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(0);
            // The first 4096 bytes, the header included, are overwritten, so the file no longer
            // opens as a base.
            file.write(QByteArray(4096, '\x5a'));
        }
        // Read before the run: "missing" when no victim was made.
        const QByteArray victimBefore = bytesOf(victim);
        for (QString& argument : arguments) {
            argument.replace("WORK", folder_->root()).replace("SAVES", saves());
            argument.replace("ROOT", folder_->root());
        }

        const Run run = tavorin(arguments, environment);
        QVERIFY2(run.code == code,
                 qPrintable(QString("exit %1: %2 / %3").arg(run.code).arg(run.out, run.err)));
        if (code == 0) {
            // The expected message may hold WORK, which becomes the real folder path here as in
            // the arguments.
            QVERIFY2(run.out.contains(QString(said).replace("WORK", folder_->root())), qPrintable(run.out));
            QCOMPARE(run.err, QString());
        } else {
            // The user's message alone: Qt's and SQLite's own lines go to the log.
            QVERIFY2(run.err.contains(said), qPrintable(run.err));
            // The error output must be one line, free of library text and of the advice to restore
            // it.
            QVERIFY2(!run.err.contains('\n'), qPrintable(run.err));
            QVERIFY2(!run.err.contains("SQLite") && !run.err.contains("QSql"), qPrintable(run.err));
            QVERIFY(!run.err.contains("restaurez-la"));
        }
        held.unlock();
        // startsWith lets the "unreadable: ..." text match the "unreadable" marker.
        QVERIFY2(markerOf(base_).startsWith(marker), qPrintable(markerOf(base_)));
        QCOMPARE(bytesOf(victim), victimBefore);
        if (setup == "held")
            QCOMPARE(archives(), QStringList{});
        // No row may leave temporary, backup or compaction files in the data folder.
        const QStringList leftovers =
            QDir(folder_->workspace().dataFolder())
                .entryList({".tavorin-*", "*.bak", "*comp"}, QDir::Files | QDir::Hidden);
        QCOMPARE(leftovers, QStringList{});
    }

    // A second program on a folder in use says so, whoever starts it.
    void aSecondProgramFromAnotherAccountIsTold() {
        // The lock is held by this process; the program is started under another USER.
        store::FolderLock held(folder_->root());
        QCOMPARE(held.tryLock(), store::FolderLock::Outcome::Held);
        QProcessEnvironment environment = plainEnvironment();
        environment.insert("USER", "guichet2");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(TAVORIN_PROGRAM, {"--no-splash", "--workdir", folder_->root()});
        // Its message box waits for a click; what it printed first is enough.
        QString said;
        // Each try drains the output read so far, so the text is gathered across tries, for up to
        // 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT((said += QString::fromUtf8(program.readAllStandardError()))
                                     .contains("Tavorin est ouvert sur le dossier"),
                                 20000);
        // The program waits on its message box, so it is killed rather than left to end.
        program.kill();
        program.waitForFinished();
    }

    // The clock set back: the day's archives written "later than now" are never overwritten.
    void aClockSetBackTouchesNoArchive() {
        const QString faketime = QStandardPaths::findExecutable("faketime");
        if (faketime.isEmpty())
            QSKIP("faketime is not installed");
        const QStringList arguments{"--archive", saves(), "--workdir", folder_->root()};
        const QStringList yesterday{faketime, "-f", "-1d"};
        // Under the sanitizers, faketime's library is loaded before theirs, which they accept once told.
        QProcessEnvironment shifted = plainEnvironment();
        // The option is appended to any ASAN_OPTIONS already set.
        shifted.insert("ASAN_OPTIONS", shifted.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        Run run = tavorin(arguments, shifted, yesterday);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QStringList written = archives();
        QCOMPARE(written.size(), 1);
        const QByteArray before = bytesOf(Safekeeping::archiveFolder(saves()) + '/' + written.first());
        // The same fake day again: its archive was written a day "in the future".
        setMarker(base_, "LATER");
        run = tavorin(arguments, shifted, yesterday);
        // The second run on the same fake day must stop with exit 1 and leave both the list of
        // archives and the first archive's bytes unchanged.
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("son horloge semble fausse"), qPrintable(run.err));
        QCOMPARE(archives(), written);
        QCOMPARE(bytesOf(Safekeeping::archiveFolder(saves()) + '/' + written.first()), before);
        // At the right time, archiving goes on.
        run = tavorin(arguments, plainEnvironment());
        QVERIFY2(run.code == 0, qPrintable(run.err));
    }

    // A disk too full for one more copy: five failed runs lose none of the day's four archives.
    void aFullDiskLosesNoArchive() {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs the administrator");
        const QString small = folder_->root() + "/small";
        QVERIFY(QDir().mkpath(small));
        // A 512 KiB tmpfs gives a disk that can be filled fast; if mounting fails, the test is
        // skipped.
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=512k", "tmpfs", small}) != 0)
            QSKIP("no small file system can be mounted here");
        // The guard unmounts on every way out, including a failing QVERIFY.
        const auto unmount = qScopeGuard([&] { QProcess::execute("umount", {small}); });
        const QDate day(2024, 3, 5);
        const QString archives = Safekeeping::archiveFolder(small);
        QVERIFY(QDir().mkpath(archives));
        // Four 8 KiB archives of the same day, filled with '1' to '4', so each can be told apart.
        for (int g = 1; g <= 4; ++g) {
            QFile file(archives + '/' + Safekeeping::archiveName(g, day));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8 * 1024, char('0' + g)));
        }
        QFile filler(small + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly));
        // Write until a write or flush fails, then shrink the filler by 64 KiB: that frees 64 KiB,
        // less than the base, which the next check shows to be larger.
        while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
        }
        filler.close();
        QVERIFY(QFile::resize(small + "/filler", QFileInfo(small + "/filler").size() - 64 * 1024));
        QVERIFY(QFileInfo(base_).size() > 64 * 1024);
        for (int run = 0; run < 5; ++run) {
            const QString problem = Safekeeping::archive(base_, small, day);
            QVERIFY2(problem.contains("le disque est plein"), qPrintable(problem));
        }
        for (int g = 1; g <= 4; ++g)
            QCOMPARE(bytesOf(archives + '/' + Safekeeping::archiveName(g, day)),
                     QByteArray(8 * 1024, char('0' + g)));
        // Exactly four files, hidden ones counted: no partial copy may stay behind.
        QCOMPARE(QDir(archives).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // A file that replaces or copies a base keeps its permission bits: private stays private, read-only
    // stays read-only.
    void permissionBits_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("mode");
        // Four operations, each with two modes, make eight rows.
        for (const char* operation : {"compact", "restore", "archive", "duplicate"}) {
            QTest::addRow("%s, private", operation) << operation << 0600;
            QTest::addRow("%s, read-only", operation) << operation << 0440;
        }
    }

    void permissionBits() {
        QFETCH(QString, operation);
        QFETCH(int, mode);
        const QString candidate = archiveHolding("ARCHIVED");
        // The archive gets 0644, unlike either tested mode, so a result must take its bits from
        // the base and not from the archive.
        QVERIFY(QFile::setPermissions(candidate, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                     QFile::ReadOther));
        // 0440 leaves the base read-only even for its owner.
        QCOMPARE(::chmod(QFile::encodeName(base_).constData(), mode_t(mode)), 0);
        QStringList results{base_};
        // The files checked: the base after compact or restore, the written archive after archive,
        // and both the base and the new copy after duplicate.
        if (operation != "duplicate") {
            const QString written = replaceOrCopy(operation, candidate);
            QVERIFY2(!written.startsWith("failed: "), qPrintable(written));
            if (operation == "restore")
                QCOMPARE(markerOf(base_), QString("ARCHIVED"));
            if (operation == "archive")
                results = {written};
        } else {
            const auto outcome = store::Catalogue(folder_->workspace()).duplicate(base_, "Copie");
            QVERIFY2(outcome.ok(), qPrintable(outcome.message));
            results = {outcome.path, folder_->workspace().dataFolder() + "/Copie"};
        }
        for (const QString& result : std::as_const(results))
            QCOMPARE(int(modeOf(result)), mode);
    }

    // A base that is a symbolic link is worked on where its data is: the link stays, its target changes.
    void aBaseThatIsALink_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("compact") << "compact";
        QTest::newRow("restore") << "restore";
        QTest::newRow("archive") << "archive";
    }

    void aBaseThatIsALink() {
        QFETCH(QString, operation);
        const QString candidate = archiveHolding("ARCHIVED");
        // The base's data moves elsewhere and the base's own path becomes a symbolic link to it.
        const QString real = folder_->root() + "/elsewhere/real.tvb";
        QVERIFY(QDir().mkpath(QFileInfo(real).absolutePath()));
        QVERIFY(QFile::rename(base_, real));
        QVERIFY(QFile::link(real, base_));
        const QString written = replaceOrCopy(operation, candidate);
        QVERIFY2(!written.startsWith("failed: "), qPrintable(written));
        if (operation == "archive")
            QCOMPARE(markerOf(written), QString("NOW"));
        const QString expected = operation == "restore" ? "ARCHIVED" : "NOW";
        QVERIFY(QFileInfo(base_).isSymLink());
        QCOMPARE(QFileInfo(base_).symLinkTarget(), real);
        QCOMPARE(markerOf(real), expected);
        // Only real.tvb may remain beside the target: no temporary or backup file.
        QCOMPARE(QDir(QFileInfo(real).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"real.tvb"});
    }

    // What interrupted runs leave beside a base is never listed, and goes when the folder is taken.
    void leftoversAreNeverListedAndSwept() {
        const QString data = folder_->workspace().dataFolder();
        // Names shaped like leftovers of interrupted runs.
        const QStringList leftovers{"Oran.tvb.bak", "Oran.tvbcomp", "Oran.tvbcomp-journal",
                                    ".tavorin-0123456789ab.part", ".tavorin-restore0123456789.part"};
        for (const QString& name : leftovers)
            folder_->addFile(name, "left by a kill");
        // A .bak file of the user's own, which must be neither hidden nor removed.
        folder_->addFile("notes.bak", "the user's own file");
        const store::Catalogue catalogue(folder_->workspace());
        QStringList listed;
        for (const auto& entry : catalogue.entries())
            listed << entry.name;
        QCOMPARE(listed, (QStringList{"notes.bak", "Oran.tvb"})); // the catalogue's order, case aside
        // The sweep must remove the leftovers and keep the user's file and the base, whose data
        // stays at "NOW".
        catalogue.sweepLeftovers();
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase),
                 (QStringList{"notes.bak", "Oran.tvb"}));
        QCOMPARE(markerOf(base_), QString("NOW"));
    }

    // Another program in the middle of a write: compaction waits for nothing and replaces nothing under it;
    // once the write is committed, compaction keeps it.
    void compactionNeverReplacesABaseBeingWritten() {
        {
            QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "writer");
            writer.setDatabaseName(base_);
            QVERIFY(writer.open());
            QSqlQuery query(writer);
            // BEGIN IMMEDIATE takes SQLite's write lock at once; compact must then give up with a
            // "busy" message rather than wait.
            QVERIFY(query.exec("BEGIN IMMEDIATE"));
            QVERIFY(query.exec("UPDATE client SET nom = 'WRITTEN'"));
            const QString problem = Safekeeping::compact(base_);
            QVERIFY2(problem.contains("occupée"), qPrintable(problem));
            QVERIFY(query.exec("COMMIT"));
            writer.close();
        }
        QSqlDatabase::removeDatabase("writer");
        // Once the write is committed and the connection removed, compaction succeeds and keeps
        // the committed "WRITTEN".
        QCOMPARE(Safekeeping::compact(base_), QString());
        QCOMPARE(markerOf(base_), QString("WRITTEN"));
    }
};

QTEST_GUILESS_MAIN(TestEdges)
#include "test_edges.moc"
