// One running program per working folder, whoever starts it: a second start brings the first forward and
// ends; the folder's own lock file decides, whatever the account or temporary folder.
#include "shell/single_instance.h"
#include "store/folder_lock.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Claim = shell::SingleInstance::Claim;

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondStartBringsTheFirstForward() {
        QTemporaryDir folder;
        shell::SingleInstance first(folder.path());
        QCOMPARE(first.claim(), Claim::Claimed);
        QSignalSpy activated(&first, &shell::SingleInstance::activationRequested);

        shell::SingleInstance second(folder.path());
        QCOMPARE(second.claim(), Claim::BroughtForward);
        QVERIFY(activated.wait(2000));
        QVERIFY(!second.hold());
        QVERIFY(second.problem().startsWith("Tavorin est ouvert"));
    }

    void otherFoldersRunSideBySide() {
        QTemporaryDir one, two;
        shell::SingleInstance first(one.path());
        shell::SingleInstance second(two.path());
        QCOMPARE(first.claim(), Claim::Claimed);
        QCOMPARE(second.claim(), Claim::Claimed);
    }

    void theFolderIsFreeAgainOnceTheFirstHasEnded() {
        QTemporaryDir folder;
        {
            shell::SingleInstance first(folder.path());
            QCOMPARE(first.claim(), Claim::Claimed);
        }
        shell::SingleInstance next(folder.path());
        QCOMPARE(next.claim(), Claim::Claimed);
    }

    // The lock lives in the folder, not in the temporary folder nor under the user's name: another account
    // or environment finds it taken (the start that cannot reach the first one is told so).
    void theLockBelongsToTheFolder() {
        QTemporaryDir folder;
        store::FolderLock held(folder.path());
        QCOMPARE(held.tryLock(), store::FolderLock::Outcome::Held);
        QVERIFY(QFileInfo::exists(folder.filePath(store::FolderLock::fileName)));
        qputenv("USER", "someone-else");
        qputenv("TMPDIR", QTemporaryDir().path().toUtf8());
        shell::SingleInstance other(folder.path());
        QCOMPARE(other.claim(), Claim::InUse);
        QVERIFY(other.problem().contains(QDir::toNativeSeparators(folder.path())));
        held.unlock();
        QCOMPARE(other.claim(), Claim::Claimed);
    }

    // A lock file that is a symbolic link, or a folder where none can be made, is refused, not followed.
    void aLockThatCannotBeTakenIsSaid() {
        QTemporaryDir folder, elsewhere;
        QVERIFY(QFile::link(elsewhere.filePath("target"), folder.filePath(store::FolderLock::fileName)));
        store::FolderLock lock(folder.path());
        QString problem;
        QCOMPARE(lock.tryLock(&problem), store::FolderLock::Outcome::Failed);
        QVERIFY2(problem.startsWith("Le dossier de travail"), qPrintable(problem));
        QVERIFY(!QFileInfo::exists(elsewhere.filePath("target")));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
