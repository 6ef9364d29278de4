// Opening bases: only bases of ours open, a bad choice leaves the open base open, writes are all or nothing.
#include "store/base.h"
#include "support/temp_workspace.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

class TestBase : public QObject {
    Q_OBJECT

private slots:
    void opensABaseAsOneSelfContainedFile() {
        testing::TempWorkspace folder;
        store::Base base;
        QSignalSpy opened(&base, &store::Base::opened);
        QList<int> steps;
        QCOMPARE(base.open(folder.addBase("agence"),
                           [&](int done, int total) {
                               QCOMPARE(total, 16);
                               steps << done;
                           }),
                 QString());
        QVERIFY(base.isOpen());
        QCOMPARE(base.fileName(), QString("agence.tvb"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QString("agence.tvb"));
        QCOMPARE(steps.last(), 16);

        QSqlQuery query(base.database());
        QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
        QCOMPARE(query.value(0).toString().toLower(), QString("delete"));
        QVERIFY(query.exec("PRAGMA synchronous") && query.next());
        QCOMPARE(query.value(0).toInt(), 2); // FULL

        base.close();
        QVERIFY(!base.isOpen());
        QVERIFY(!base.database().isOpen());
    }

    void refusesWhatIsNotABase_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("text file") << "text"
                                   << "n'est pas une base de données de Tavorin";
        QTest::newRow("empty file") << "empty"
                                    << "n'est pas une base de données de Tavorin";
        QTest::newRow("folder") << "folder"
                                << "est un dossier";
        QTest::newRow("missing") << "missing"
                                 << "n'existe pas";
        QTest::newRow("old Access base") << "access"
                                         << "base Access de l'ancien programme";
        QTest::newRow("other SQLite file") << "sqlite"
                                           << "il y manque les tables";
        QTest::newRow("newer program") << "newer"
                                       << "version plus récente";
    }

    void refusesWhatIsNotABase() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        testing::TempWorkspace folder;
        const QString good = folder.addBase("good");
        QString path = folder.workspace().dataFolder() + "/bad.tvb";
        if (kind == "text") {
            folder.addFile("bad.tvb", "Ceci n'est pas une base.\n");
        } else if (kind == "empty") {
            folder.addFile("bad.tvb", {});
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "access") {
            QByteArray jet(4096, '\0');
            jet.replace(4, 15, "Standard Jet DB");
            folder.addFile("bad.tvb", jet);
        } else if (kind == "sqlite" || kind == "newer") {
            if (kind == "newer")
                path = folder.addBase("bad");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QSqlQuery query(db);
                QVERIFY(
                    query.exec(kind == "newer" ? "PRAGMA user_version = 99" : "CREATE TABLE notes (t TEXT)"));
            }
            QSqlDatabase::removeDatabase("maker");
        }

        store::Base base;
        QCOMPARE(base.open(good), QString());
        QSignalSpy closed(&base, &store::Base::closed);
        const QString problem = base.open(path);
        QVERIFY2(problem.contains(said), qPrintable(problem));
        // The base that was open is still open and usable.
        QVERIFY(base.isOpen());
        QCOMPARE(base.filePath(), good);
        QCOMPARE(closed.size(), 0);
        QSqlQuery query(base.database());
        QVERIFY(query.exec("SELECT count(*) FROM vehicule"));
    }

    void transactionCommitsOrRollsBackAsAWhole() {
        testing::TempWorkspace folder;
        store::Base base;
        QCOMPARE(base.open(folder.addBase("agence")), QString());
        QSignalSpy changed(&base, &store::Base::changed);
        const auto count = [&] {
            QSqlQuery query(base.database());
            query.exec("SELECT count(*) FROM vehicule");
            query.next();
            return query.value(0).toInt();
        };
        {
            store::Transaction write(base);
            QVERIFY(write.isActive());
            QSqlQuery(base.database()).exec("INSERT INTO vehicule (mate) VALUES ('A-1')");
            write.touches("vehicule");
            // Not committed: rolled back when it goes out of scope, and nobody hears of it.
        }
        QCOMPARE(count(), 0);
        QCOMPARE(changed.size(), 0);
        {
            store::Transaction write(base);
            QSqlQuery(base.database()).exec("INSERT INTO vehicule (mate) VALUES ('A-1')");
            write.touches("vehicule");
            write.touches("vehicule");
            QVERIFY(write.commit());
        }
        QCOMPARE(count(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("vehicule"));

        base.close();
        store::Transaction none(base);
        QVERIFY(!none.isActive());
        QVERIFY(!none.commit());
        QVERIFY(!none.error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBase)
#include "test_base.moc"
