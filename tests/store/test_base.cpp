// Opening bases: only bases of ours open, a bad choice leaves the open base open, an older base is upgraded
// in place or left as it was, writes are all or nothing.
#include "store/base.h"
#include "store/schema.h"
#include "support/temp_workspace.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The indexes version 2 added to the bases of version 1.
const QStringList versionTwoIndexes = {
    "CONTRAT_CLI_cod_cli_jou_deb",
    "CONTRAT_CLI_mate",
    "contrat_soc_cod_soc_jou_deb",
    "contrat_soc_mate",
    "Facture_cod_fac",
    "Facture_date_fac",
    "Date_facture_cod_fac",
    "Date_facture_date_fac",
    "Voiture_consomation_cod_mat",
    "reservation_cod_cli",
};

// Runs `statements` on the file at `path` through a connection of its own.
void runOn(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement + ": " + query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("maker");
}

// What the file at `path` holds, as lines: its version; every object of its schema, an index by its table,
// uniqueness, columns and collations, anything else by its statement; the rows of client and CONTRAT_CLI.
QStringList contentsOf(const QString& path) {
    QStringList lines;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reader");
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!db.open())
            lines << "cannot open: " + db.lastError().text();
        QSqlQuery query(db);
        const QStringList reads = {
            "PRAGMA user_version",
            "SELECT m.type, m.name, m.tbl_name, CASE WHEN m.type = 'index' THEN "
            "  (SELECT l.\"unique\" FROM pragma_index_list(m.tbl_name) l WHERE l.name = m.name) || ' ' || "
            "  (SELECT group_concat(x.name || ' ' || x.coll, ', ') "
            "   FROM pragma_index_xinfo(m.name) x WHERE x.key) "
            "ELSE m.sql END FROM sqlite_master m ORDER BY m.type, m.name",
            "SELECT cod_cli, nom FROM client ORDER BY cod_cli",
            "SELECT cod_cont, cod_cli, mate, jou_deb, kelo_arr FROM CONTRAT_CLI ORDER BY cod_cont",
        };
        for (const QString& read : reads) {
            if (db.isOpen() && !query.exec(read))
                lines << "cannot read: " + query.lastError().text();
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
                lines << values.join(" | ");
            }
        }
    }
    QSqlDatabase::removeDatabase("reader");
    return lines;
}

// The lines of contentsOf() that describe indexes, and their names.
QStringList indexLines(const QStringList& contents) {
    return contents.filter(QRegularExpression("^index \\| "));
}
QStringList indexNames(const QStringList& contents) {
    QStringList names;
    for (const QString& line : indexLines(contents))
        names << line.section(" | ", 1, 1);
    return names;
}

// A base as version 1 left it, with a client and two of their contracts, one still open.
QString addVersionOneBase(const testing::TempWorkspace& folder, const QString& name) {
    const QString path = folder.addBase(name);
    QStringList statements;
    for (const QString& index : versionTwoIndexes)
        statements << "DROP INDEX " + index;
    statements << "PRAGMA user_version = 1"
               << "INSERT INTO client (cod_cli, nom) VALUES ('P/0001', 'BENALI')"
               << "INSERT INTO CONTRAT_CLI (cod_cont, cod_cli, mate, jou_deb, kelo_arr) "
                  "VALUES ('26/00001', 'P/0001', '16-ABC-31', '2026-01-05', 12500)"
               << "INSERT INTO CONTRAT_CLI (cod_cont, cod_cli, mate, jou_deb) "
                  "VALUES ('26/00002', 'P/0001', '16-ABC-31', '2026-02-10')";
    runOn(path, statements);
    return path;
}

} // namespace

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

    void upgradesAVersionOneBaseInPlace_data() {
        QTest::addColumn<QString>("already");
        QTest::newRow("none of the indexes") << QString();
        // An index already there (an upgrade done by hand, say) does not stop the others.
        QTest::newRow("one index already there") << "CREATE INDEX CONTRAT_CLI_mate ON CONTRAT_CLI (mate)";
    }

    void upgradesAVersionOneBaseInPlace() {
        QFETCH(QString, already);
        testing::TempWorkspace folder;
        const QStringList fresh = contentsOf(folder.addBase("fresh"));
        const QString path = addVersionOneBase(folder, "ancienne");
        if (!already.isEmpty())
            runOn(path, {already});
        const QStringList old = contentsOf(path);
        QCOMPARE(old.first(), QString("1"));
        QCOMPARE(indexNames(old).size() + versionTwoIndexes.size() - (already.isEmpty() ? 0 : 1),
                 indexNames(fresh).size());

        store::Base base;
        QCOMPARE(base.open(path), QString());
        QVERIFY(base.isOpen());
        base.close();

        const QStringList upgraded = contentsOf(path);
        QCOMPARE(store::schema::version(), 2);
        QCOMPARE(upgraded.first(), QString("2"));
        for (const QString& index : versionTwoIndexes)
            QVERIFY2(indexNames(upgraded).contains(index), qPrintable(index));
        // The same indexes, on the same columns with the same collations, as a base made by this version.
        QCOMPARE(indexLines(upgraded), indexLines(fresh));
        // Nothing else changed, the rows least of all.
        const QRegularExpression notAnIndex("^(?!index )");
        QCOMPARE(upgraded.mid(1).filter(notAnIndex), old.mid(1).filter(notAnIndex));
        QVERIFY(upgraded.contains("26/00002 | P/0001 | 16-ABC-31 | 2026-02-10 | "));
    }

    void aFailedUpgradeLeavesTheBaseAsItWas() {
        testing::TempWorkspace folder;
        const QString good = folder.addBase("good");
        const QString path = addVersionOneBase(folder, "ancienne");
        // The name of the last index the upgrade creates is taken by a view, so the upgrade fails after
        // creating the others: they must go too.
        QCOMPARE(versionTwoIndexes.last(), QString("reservation_cod_cli"));
        runOn(path, {"CREATE VIEW reservation_cod_cli AS SELECT cod_cli FROM reservation"});
        const QStringList old = contentsOf(path);
        QCOMPARE(old.first(), QString("1"));

        store::Base base;
        QCOMPARE(base.open(good), QString());
        const QString problem = base.open(path);
        QVERIFY2(problem.startsWith("La base ancienne.tvb n'a pas pu être ouverte : la mise à jour de la "
                                    "version 1 à la version 2 a échoué et rien n'a été modifié ("),
                 qPrintable(problem));
        // The base that was open stays open.
        QCOMPARE(base.filePath(), good);
        base.close();

        QCOMPARE(contentsOf(path), old);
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
