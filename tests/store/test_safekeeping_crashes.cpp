// A writer killed at random moments while it archives a base, compacts it or restores an archive over it
// (and, archiving, at the steps between its renames): after every kill the base opens, passes SQLite's
// integrity check and holds the whole content of before or of after; every archive of the day is a whole
// base and the newest holds what was last archived; and the operation run again completes.
#include "crash_harness.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSafekeepingCrashes : public QObject {
    Q_OBJECT

private slots:
    void killedOperationsLoseNoBase_data() {
        QTest::addColumn<crash::Keeping>("keeping");
        for (const crash::Keeping keeping : crash::keepings())
            QTest::newRow(qPrintable(crash::nameOf(keeping))) << keeping;
    }

    void killedOperationsLoseNoBase() {
        QFETCH(crash::Keeping, keeping);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        crash::KeepingFigures f;
        const int rounds = 24;
        const QString problem = crash::run(folder.path(), keeping, rounds, random, f);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        qInfo("%s (seed %u): %d kills, %d during it, %d bases checked, %d corrupt, %d lost, %d archives "
              "checked, %d broken, %d blocked, %d times short of four generations, %d temporaries left",
              qPrintable(crash::nameOf(keeping)), seed, f.kills, f.landed, f.basesChecked, f.corrupt, f.lost,
              f.archivesChecked, f.archivesBroken, f.blocked, f.shortOfFour, f.temporariesLeft);
        QVERIFY2(f.faults.isEmpty(), qPrintable(f.faults.join(QLatin1Char('\n'))));
        QCOMPARE(f.kills, rounds);
        QCOMPARE(f.corrupt, 0);
        QCOMPARE(f.lost, 0);
        QCOMPARE(f.archivesBroken, 0);
        QCOMPARE(f.blocked, 0);
    }
};

QTEST_GUILESS_MAIN(TestSafekeepingCrashes)
#include "test_safekeeping_crashes.moc"
