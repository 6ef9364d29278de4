// One running program per working folder: a second start brings the first forward and ends.
#include "shell/single_instance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondStartBringsTheFirstForward() {
        QTemporaryDir folder;
        const QString key = shell::SingleInstance::keyFor(folder.path());
        shell::SingleInstance first(key);
        QVERIFY(first.claim());
        QSignalSpy activated(&first, &shell::SingleInstance::activationRequested);

        shell::SingleInstance second(key);
        QVERIFY(!second.claim());
        QVERIFY(activated.wait(2000));
    }

    void otherFoldersRunSideBySide() {
        QTemporaryDir one, two;
        QVERIFY(shell::SingleInstance::keyFor(one.path()) != shell::SingleInstance::keyFor(two.path()));
        shell::SingleInstance first(shell::SingleInstance::keyFor(one.path()));
        shell::SingleInstance second(shell::SingleInstance::keyFor(two.path()));
        QVERIFY(first.claim());
        QVERIFY(second.claim());
    }

    void theFolderIsFreeAgainOnceTheFirstHasEnded() {
        QTemporaryDir folder;
        const QString key = shell::SingleInstance::keyFor(folder.path());
        {
            shell::SingleInstance first(key);
            QVERIFY(first.claim());
        }
        shell::SingleInstance next(key);
        QVERIFY(next.claim());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
