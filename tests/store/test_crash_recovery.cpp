// A writer killed at random moments while it renames a vehicle across its contracts, deletes a client with
// his contracts or duplicates a base: after every kill the base opens as it is, holds whole writes only,
// passes SQLite's integrity check, and the catalogue copies and renames it with what SQLite needs to recover
// it.
#include "crash_harness.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCrashRecovery : public QObject {
    Q_OBJECT

private slots:
    void killedWritesLeaveWholeBases_data() {
        QTest::addColumn<crash::Operation>("operation");
        for (const crash::Operation operation : crash::operations())
            QTest::newRow(qPrintable(crash::nameOf(operation))) << operation;
    }

    void killedWritesLeaveWholeBases() {
        QFETCH(crash::Operation, operation);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        crash::Figures figures;
        const int rounds = 12;
        const QString problem = crash::run(folder.path(), operation, rounds, random, figures);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        qInfo("%s (seed %u): %d kills, %d journals left, %d refused, %d corrupt, %d lost",
              qPrintable(crash::nameOf(operation)), seed, figures.kills, figures.journalsLeft,
              figures.refused, figures.corrupt, figures.lost);
        QVERIFY2(figures.faults.isEmpty(), qPrintable(figures.faults.join(QLatin1Char('\n'))));
        QCOMPARE(figures.kills, rounds);
        QCOMPARE(figures.refused, 0);
        QCOMPARE(figures.corrupt, 0);
        QCOMPARE(figures.lost, 0);
    }
};

QTEST_GUILESS_MAIN(TestCrashRecovery)
#include "test_crash_recovery.moc"
