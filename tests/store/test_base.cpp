// Opening bases: only bases of ours open, a bad choice leaves the open base open, an older base is upgraded
// in place or left as it was, writes are all or nothing.
#include "crash_harness.h"
#include "fleet/vehicles.h"
#include "store/base.h"
#include "store/schema.h"
#include "store/table.h"
#include "support/temp_workspace.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The indexes later versions added to the bases of version 1.
const QStringList laterIndexes = {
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
    "CONTRAT_CLI_Cod_che",
    "contrat_soc_Cod_che",
    "Facture_date_fac_cod_fac",
    "Voiture_consomation_dat_con",
    "CONTRAT_CLI_dat_con",
    "CONTRAT_CLI_mate_dat_con",
    "contrat_soc_dat_con",
    "contrat_soc_mate_dat_con",
    "Charge_DAT_charg",
    "vehicule_choix_mate",
    "reservation_mate_dat_res",
    "reservation_dat_fin",
    "CONTRAT_CLI_jou_fin",
    "CONTRAT_CLI_mate_jou_fin",
    "contrat_soc_jou_fin",
    "contrat_soc_mate_jou_fin",
};

// The columns and tables later versions added to older bases: a base made now loses them to play an older one
// (every older base these tests play is older than version 10).
const QStringList withoutLaterColumns = {
    "ALTER TABLE Agence DROP COLUMN orth_mont",
    "ALTER TABLE Agence DROP COLUMN ans_permis",
    "ALTER TABLE Agence DROP COLUMN age_min",
    "ALTER TABLE client DROP COLUMN interdit",
    "ALTER TABLE client DROP COLUMN motif_int",
    "ALTER TABLE Societe DROP COLUMN interdit",
    "ALTER TABLE Societe DROP COLUMN motif_int",
    "DROP TABLE utilisateur",
    "DROP TABLE journal",
    "ALTER TABLE reservation DROP COLUMN note",
};

// Runs `statements` on the file at `path` through a connection of its own.
void runOn(const QString& path, const QStringList& statements) {
    {
        // The connection gets its own name and lives in an inner block, so the QSqlDatabase handle
        // is destroyed before removeDatabase below. A failing QVERIFY here returns only from this
        // helper, and the failure is still recorded against the running test. Statements run in
        // order and stop at the first one that fails.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement + ": " + query.lastError().text()));
    }
    // Removing the "maker" connection lets the next call, or refusesWhatIsNotABase, add a
    // connection of the same name again.
    QSqlDatabase::removeDatabase("maker");
}

// What the file at `path` holds, as lines: its version; every object of its schema, an index by its table,
// uniqueness, columns and collations, anything else by its statement (spaced as the program compares them:
// ALTER TABLE spaces an added column otherwise than schema.sql); the rows of client, CONTRAT_CLI and Agence.
QStringList contentsOf(const QString& path) {
    // One line per row read, in a fixed order, so two files can be compared with QCOMPARE on the
    // whole list or on filtered parts of it.
    QStringList lines;
    {
        // A read-only connection, so reading a base never changes it; opening a missing file fails
        // instead of creating one.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "reader");
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        // A failed open becomes a line of its own, and the reads below are skipped through the
        // isOpen check, so the caller still gets a list to compare.
        if (!db.open())
            lines << "cannot open: " + db.lastError().text();
        QSqlQuery query(db);
        // The first read puts user_version on the first line, which callers check with first() and
        // drop with mid(1). For an index, the second read gives its uniqueness flag, then each key
        // column with its collation. For example, a plain index on CONTRAT_CLI (mate) yields
        // "index | CONTRAT_CLI_mate | CONTRAT_CLI | 0 mate BINARY".
        const QStringList reads = {
            "PRAGMA user_version",
            "SELECT m.type, m.name, m.tbl_name, CASE WHEN m.type = 'index' THEN "
            "  (SELECT l.\"unique\" FROM pragma_index_list(m.tbl_name) l WHERE l.name = m.name) || ' ' || "
            "  (SELECT group_concat(x.name || ' ' || x.coll, ', ') "
            "   FROM pragma_index_xinfo(m.name) x WHERE x.key) "
            "ELSE m.sql END FROM sqlite_master m ORDER BY m.type, m.name",
            "SELECT cod_cli, nom FROM client ORDER BY cod_cli",
            "SELECT cod_cont, cod_cli, mate, jou_deb, kelo_arr FROM CONTRAT_CLI ORDER BY cod_cont",
            "SELECT nom_com, WILAYA, hex(log) FROM Agence ORDER BY rowid",
        };
        // The same query object runs each read in turn; after a failed exec, next() returns
        // nothing, so only the "cannot read" line remains for it.
        for (const QString& read : reads) {
            if (db.isOpen() && !query.exec(read))
                lines << "cannot read: " + query.lastError().text();
            while (query.next()) {
                QStringList values;
                // Each column is turned into text; NULL becomes an empty string, which is why a
                // row with no kelo_arr ends in " | ".
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
                // Only for the schema read, the last value has its whitespace runs collapsed and
                // any space before a comma or closing parenthesis removed. For example, "( a ,\n b
                // )" becomes "( a , b )" and then "( a, b)".
                if (read == reads.at(1))
                    values.last()
                        .replace(QRegularExpression("\\s+"), " ")
                        .remove(QRegularExpression(" (?=[,)])"));
                // indexLines and indexNames split these lines on the same " | " separator, so the
                // two must stay in step.
                lines << values.join(" | ");
            }
        }
    }
    QSqlDatabase::removeDatabase("reader");
    return lines;
}

// The first value `sql` reads from the file at `path`, through a connection of its own; invalid when it reads
// none.
QVariant firstValueOf(const QString& path, const QString& sql) {
    // Stays invalid when the file cannot be opened, the query fails or it returns no row; callers
    // test isValid or isEmpty.
    QVariant value;
    {
        // Unlike contentsOf, this connection is opened without the read-only option, so the sql
        // may be any statement that returns a row.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "one value");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next())
                value = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase("one value");
    return value;
}

// The lines of contentsOf() that describe indexes, and their names.
QStringList indexLines(const QStringList& contents) {
    // The anchor on the type field keeps out table or trigger lines whose statement merely
    // contains the word index.
    return contents.filter(QRegularExpression("^index \\| "));
}
// Field 1 of an index line is its name (field 0 is the type, field 2 the table, field 3 the
// description).
QStringList indexNames(const QStringList& contents) {
    QStringList names;
    for (const QString& line : indexLines(contents))
        names << line.section(" | ", 1, 1);
    return names;
}

// A base as version 1 left it, with a client and two of their contracts, one still open.
QString addVersionOneBase(const testing::TempWorkspace& folder, const QString& name) {
    // Starts from a base made by this version, then strips what later versions added: the indexes,
    // then the columns and tables.
    const QString path = folder.addBase(name);
    QStringList statements;
    // Each DROP INDEX fails if that index is missing from a fresh base, and runOn stops at the
    // first failure.
    for (const QString& index : laterIndexes)
        statements << "DROP INDEX " + index;
    statements << withoutLaterColumns;
    // user_version 1 makes the next open treat the file as an old base to upgrade. The second
    // contract has no kelo_arr, so it stays NULL; that is the contract still open.
    statements << "PRAGMA user_version = 1"
               << "INSERT INTO client (cod_cli, nom) VALUES ('P/0001', 'BENALI')"
               << "INSERT INTO CONTRAT_CLI (cod_cont, cod_cli, mate, jou_deb, kelo_arr) "
                  "VALUES ('26/00001', 'P/0001', '16-ABC-31', '2026-01-05', 12500)"
               << "INSERT INTO CONTRAT_CLI (cod_cont, cod_cli, mate, jou_deb) "
                  "VALUES ('26/00002', 'P/0001', '16-ABC-31', '2026-02-10')";
    runOn(path, statements);
    return path;
}

// A base with a few hundred vehicles, then one page in its middle overwritten with garbage.
void damagePage(const QString& path) {
    // Four hundred vehicles, each with a 300-character OBS (SQLite's printf repeats the %c
    // character as many times as the precision). That is about 120 KB, or some thirty 4096-byte
    // pages, which is enough for the pages > 20 check below.
    runOn(path,
          {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
           "INSERT INTO vehicule (mate, mode, OBS) SELECT 'V-' || i, 'CLIO', printf('%.300c', 'x') FROM n"});
    // The root page of vehicule's rows, so that reading them meets the damage whatever else the base holds.
    const QVariant rootPage =
        firstValueOf(path, "SELECT rootpage FROM sqlite_master WHERE name = 'vehicule'");
    // The root page is read through a connection of its own, which is closed before the file is
    // opened for writing.
    QVERIFY(rootPage.isValid());
    const qint64 root = rootPage.toLongLong();
    // Assumes the base uses 4096-byte pages, which is SQLite's default page size.
    const qint64 pageSize = 4096;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 pages = file.size() / pageSize;
    // More than 20 pages makes sure the table spans several pages. A root past page 1 keeps the
    // damage off page 1, which holds the file header and sqlite_master, so only the table is
    // broken and not the whole file.
    QVERIFY(pages > 20 && root > 1);
    QByteArray garbage(pageSize, '\0');
    // A fixed seed gives the same garbage on every run, so a failure can be reproduced.
    QRandomGenerator random(20260101);
    for (char& byte : garbage)
        byte = char(random.bounded(256));
    // SQLite numbers pages from 1, so page p starts at byte (p - 1) × 4096; a root page of 3 is
    // overwritten from byte 8192.
    QVERIFY(file.seek((root - 1) * pageSize));
    // The QFile is closed when it goes out of scope, which writes the garbage to disk before the
    // caller opens the base.
    QCOMPARE(file.write(garbage), pageSize);
}

// The digest of the base as store::Base sees it after opening; it is empty when the open reports a
// problem, so callers check isEmpty before comparing.
QString committedDigest(const QString& path) {
    store::Base base;
    if (!base.open(path).isEmpty())
        return {};
    return crash::digest(base.database());
}

} // namespace

// Each slot makes its own TempWorkspace, so no base, file or connection name carries over from one
// test to the next.
class TestBase : public QObject {
    Q_OBJECT

private slots:
    // A new base is opened with a progress callback, and the test checks the signal, the names and
    // the journal settings the open leaves.
    void opensABaseAsOneSelfContainedFile() {
        testing::TempWorkspace folder;
        store::Base base;
        QSignalSpy opened(&base, &store::Base::opened);
        QList<int> steps;
        // The callback gets the steps done and their total; every call here must report a total of
        // 18, and the last one must report 18 done.
        QCOMPARE(base.open(folder.addBase("agence"),
                           [&](int done, int total) {
                               QCOMPARE(total, 18);
                               steps << done;
                           }),
                 QString());
        QVERIFY(base.isOpen());
        // fileName is only the name with its suffix, while filePath, used in other tests, is the
        // full path.
        QCOMPARE(base.fileName(), QString("agence.tvb"));
        // The opened signal is emitted once per successful open, with the file name as its
        // argument.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QString("agence.tvb"));
        QCOMPARE(steps.last(), 18);

        QSqlQuery query(base.database());
        QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
        // In delete mode the rollback journal is a separate file beside the base, removed at each
        // commit; the hot-journal and read-only tests depend on that.
        QCOMPARE(query.value(0).toString().toLower(), QString("delete"));
        QVERIFY(query.exec("PRAGMA synchronous") && query.next());
        QCOMPARE(query.value(0).toInt(), 3); // EXTRA: the folder is synced once the journal is deleted

        // Closing the base also closes the QSqlDatabase that database() returns.
        base.close();
        QVERIFY(!base.isOpen());
        QVERIFY(!base.database().isOpen());
    }

    // Each row pairs a way of making bad.tvb with a fragment the refusal message must contain.
    // Rows whose kind starts with "sql:" run that text as statements on a good base.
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
        QTest::newRow("damaged page") << "damaged"
                                      << "La base bad.tvb est endommagée : ";
        QTest::newRow("dropped column") << "dropped"
                                        << "est endommagée : la table vehicule n'a plus la colonne coul";
        // What the program did not make would act on the agency's data at the next save.
        QTest::newRow("trigger")
            << "sql:CREATE TRIGGER vider AFTER INSERT ON CONTRAT_CLI BEGIN DELETE FROM client; END"
            << "contient ce que Tavorin n'a pas créé (le déclencheur vider)";
        QTest::newRow("view") << "sql:CREATE VIEW tout AS SELECT * FROM client"
                              << "contient ce que Tavorin n'a pas créé (la vue tout)";
        QTest::newRow("extra table") << "sql:CREATE TABLE notes (t TEXT)"
                                     << "contient ce que Tavorin n'a pas créé (la table notes)";
        // With writable_schema on, the UPDATE rewrites the CREATE statement stored in
        // sqlite_master without touching the table itself, so only the stored text differs from
        // the expected definition.
        QTest::newRow("check removed")
            << "sql:PRAGMA writable_schema = ON|UPDATE sqlite_master SET sql = replace(sql, "
               "'CHECK (length(mate) <= 15)', '') WHERE name = 'vehicule'"
            << "(la table vehicule (sa définition n'est pas celle de Tavorin))";
        // The index keeps its expected name but now covers another column, so it must be caught by
        // its definition and not by its name.
        QTest::newRow("index redefined")
            << "sql:DROP INDEX CONTRAT_CLI_mate|CREATE INDEX CONTRAT_CLI_mate ON CONTRAT_CLI (cod_cli)"
            << "(l'index CONTRAT_CLI_mate (sa définition n'est pas celle de Tavorin))";
        // For the device rows, kind is the device path itself; the test makes bad.tvb a symbolic
        // link to it.
        QTest::newRow("null device") << "/dev/null"
                                     << "n'est pas un fichier : c'est un périphérique du système";
        QTest::newRow("zero device") << "/dev/zero"
                                     << "n'est pas un fichier : c'est un périphérique du système";
        QTest::newRow("FIFO") << "fifo"
                              << "n'est pas un fichier : c'est un tube de communication";
    }

    // A good base is opened first, so the test can check that refusing another file closes
    // nothing.
    void refusesWhatIsNotABase() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        testing::TempWorkspace folder;
        const QString good = folder.addBase("good");
        // The default bad path. Kinds that need a whole base replace it with addBase("bad"), and
        // the expected messages still name bad.tvb.
        QString path = folder.workspace().dataFolder() + "/bad.tvb";
        if (kind == "text") {
            folder.addFile("bad.tvb", "Ceci n'est pas une base.\n");
        } else if (kind == "empty") {
            folder.addFile("bad.tvb", {});
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "access") {
            // A 4096-byte file of zeros carrying the text "Standard Jet DB" at byte 4, the header
            // an old Access base starts with.
            QByteArray jet(4096, '\0');
            jet.replace(4, 15, "Standard Jet DB");
            folder.addFile("bad.tvb", jet);
        } else if (kind == "sqlite" || kind == "newer") {
            // "newer" makes a complete base whose user_version of 99 is above the current one;
            // "sqlite" makes a fresh SQLite file that holds only a notes table.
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
        } else if (kind == "damaged") {
            path = folder.addBase("bad");
            damagePage(path);
        } else if (kind == "dropped") {
            path = folder.addBase("bad");
            runOn(path, {"ALTER TABLE vehicule DROP COLUMN coul"});
        } else if (kind.startsWith("sql:")) {
            path = folder.addBase("bad");
            // A "sql:" row can hold several statements separated by '|', run in order.
            runOn(path, kind.mid(4).split('|'));
        } else if (kind.startsWith("/dev/")) {
            QVERIFY(QFile::link(kind, path));
        } else if (kind == "fifo") {
            // mkfifo returns 0 when the named pipe is created at path.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }

        store::Base base;
        QCOMPARE(base.open(good), QString());
        QSignalSpy closed(&base, &store::Base::closed);
        // Opening the bad file while the good one is open must fail and return the message, not
        // throw or close anything.
        const QString problem = base.open(path);
        QVERIFY2(problem.contains(said), qPrintable(problem));
        // The message must carry no raw English from SQLite or the system.
        QVERIFY2(crash::rawEnglishIn(problem).isEmpty(), qPrintable(problem));
        // For a damaged or altered base, the message must also point the user to the command for
        // restoring the data.
        if (kind == "damaged" || kind == "dropped" || kind.startsWith("sql:"))
            QVERIFY(problem.contains("« Restaurer les données »"));
        // problemWith checks a path without opening it and must give the very text that open
        // returned.
        QCOMPARE(store::Base::problemWith(path), problem);
        // The base that was open is still open and usable.
        QVERIFY(base.isOpen());
        QCOMPARE(base.filePath(), good);
        // No closed signal: a refused open leaves the previous base as it was.
        QCOMPARE(closed.size(), 0);
        QSqlQuery query(base.database());
        // The previous connection can still run queries after the refusal.
        QVERIFY(query.exec("SELECT count(*) FROM vehicule"));
    }

    // SQLite's own statistics and another journal mode are no obstacle: opening puts our journal back.
    void statisticsAndAnotherJournalAreAccepted() {
        // ANALYZE adds SQLite's sqlite_stat tables, which must not count as tables foreign to the
        // base. WAL mode must be switched back to delete on open.
        testing::TempWorkspace folder;
        const QString path = folder.addBase("agence");
        runOn(path, {"ANALYZE", "PRAGMA journal_mode = WAL"});
        store::Base base;
        QCOMPARE(base.open(path), QString());
        QSqlQuery query(base.database());
        QVERIFY(query.exec("PRAGMA journal_mode") && query.next());
        QCOMPARE(query.value(0).toString().toLower(), QString("delete"));
    }

    // Rows differ only in whether one of the later indexes already exists before the upgrade.
    void upgradesAVersionOneBaseInPlace_data() {
        QTest::addColumn<QString>("already");
        QTest::newRow("none of the indexes") << QString();
        // An index already there (an upgrade done by hand, say) does not stop the others.
        QTest::newRow("one index already there") << "CREATE INDEX CONTRAT_CLI_mate ON CONTRAT_CLI (mate)";
    }

    // A fresh base is used as the reference for what the upgraded schema must become.
    void upgradesAVersionOneBaseInPlace() {
        QFETCH(QString, already);
        testing::TempWorkspace folder;
        const QStringList fresh = contentsOf(folder.addBase("fresh"));
        const QString path = addVersionOneBase(folder, "ancienne");
        if (!already.isEmpty())
            runOn(path, {already});
        const QStringList old = contentsOf(path);
        QCOMPARE(old.first(), QString("1"));
        // Dropping the utilisateur and journal tables through withoutLaterColumns also drops one
        // index each, which the index count below must add back.
        const int ofLaterTables = 2; // utilisateur_nom and the journal's one
        // The old indexes, plus the 26 in laterIndexes, plus the 2 of the dropped tables, must
        // equal a fresh base's count. When one later index was recreated by hand, the old base
        // already counts it, so 1 is taken off.
        QCOMPARE(indexNames(old).size() + laterIndexes.size() + ofLaterTables - (already.isEmpty() ? 0 : 1),
                 indexNames(fresh).size());

        // Opening performs the upgrade; closing makes sure contentsOf reads the file after every
        // change is committed and released.
        store::Base base;
        QCOMPARE(base.open(path), QString());
        QVERIFY(base.isOpen());
        base.close();

        const QStringList upgraded = contentsOf(path);
        // The upgraded file's first line, its user_version, must now be the current schema
        // version.
        QCOMPARE(upgraded.first(), QString::number(store::schema::version()));
        for (const QString& index : laterIndexes)
            QVERIFY2(indexNames(upgraded).contains(index), qPrintable(index));
        // The same tables and indexes, on the same columns with the same collations, as a base made by this
        // version.
        const QRegularExpression schemaLine("^(table|index) \\| ");
        // The schema lines carry each index's columns and collations, so matching them proves the
        // upgrade built the same definitions and not just the same names.
        QCOMPARE(upgraded.filter(schemaLine), fresh.filter(schemaLine));
        // The rows untouched.
        const QRegularExpression row("^(?!(table|index) )");
        QCOMPARE(upgraded.mid(1).filter(row), old.mid(1).filter(row));
        // The open contract's NULL kelo_arr shows as the empty last field.
        QVERIFY(upgraded.contains("26/00002 | P/0001 | 16-ABC-31 | 2026-02-10 | "));
    }

    // Version 15 gave the journal three indexes; its upgrade leaves the one a new base has, the rows kept.
    void upgradeGivesTheJournalItsOneIndex() {
        // The base is made to look like version 15: journal_quand_num is replaced by three other
        // journal indexes, and a row is added that must survive.
        testing::TempWorkspace folder;
        const QStringList fresh = contentsOf(folder.addBase("fresh"));
        const QString path = folder.addBase("journal");
        runOn(path, {"DROP INDEX journal_quand_num", "CREATE INDEX journal_quand ON journal (quand)",
                     "CREATE INDEX journal_qui_quand ON journal (qui, quand)",
                     "CREATE INDEX journal_tabl_cle_quand ON journal (tabl, cle, quand)",
                     "INSERT INTO journal (quand, qui, tabl, cle, operation, apres) "
                     "VALUES ('2026-03-01T10:00:00', 'Nadia', 'client', 'P/0001', 0, '{}')",
                     "PRAGMA user_version = 15"});
        store::Base base;
        QCOMPARE(base.open(path), QString());
        base.close();
        const QStringList upgraded = contentsOf(path);
        QCOMPARE(upgraded.first(), QString::number(store::schema::version()));
        // The index lines must match a fresh base's exactly, so the three extra indexes must be
        // gone and the expected one back.
        QCOMPARE(indexLines(upgraded), indexLines(fresh));
        QCOMPARE(firstValueOf(path, "SELECT cle FROM journal WHERE qui = 'Nadia'").toString(), "P/0001");
    }

    // A version 6 base kept the photo in the middle of a vehicle's row: the upgrade moves it last, every
    // vehicle kept with its rowid (the register's order) and its photo, the indexes as a new base has them.
    void upgradeMovesThePhotoLast() {
        // The vehicule table is rebuilt with PHOTO in the middle, its indexes recreated, then the
        // later columns removed and the version set to 6.
        testing::TempWorkspace folder;
        const QStringList fresh = contentsOf(folder.addBase("fresh"));
        const QString path = folder.addBase("photos");
        // Starts from this version's own CREATE TABLE, so only the position of PHOTO differs from
        // a new base.
        QString create =
            firstValueOf(path, "SELECT sql FROM sqlite_master WHERE name = 'vehicule'").toString();
        QVERIFY(!create.isEmpty());
        // The layout of version 6: PHOTO right after c_pro_kelo.
        create.replace(QRegularExpression(",\\s*PHOTO\\s+BLOB\\s*\\)"), "\n)");
        // Puts PHOTO back right after c_pro_kelo; the check that follows confirms it now comes
        // before despo.
        create.replace(QRegularExpression("(c_pro_kelo\\s+REAL,)"), "\\1 PHOTO BLOB,");
        QVERIFY(create.indexOf("PHOTO") < create.indexOf("despo"));
        QStringList statements{"DROP TABLE vehicule", create};
        // DROP TABLE also dropped vehicule's indexes. They are rebuilt from the fresh base's index
        // lines: field 3 starts with the uniqueness flag, mid(2) drops the flag and its space, and
        // the regex strips each upper-case collation word. For example, "1 mate BINARY" becomes
        // "CREATE UNIQUE INDEX … ON vehicule (mate)".
        for (const QString& line : indexLines(fresh)) {
            if (line.section(" | ", 2, 2) == "vehicule")
                statements
                    << QString("CREATE %1INDEX %2 ON vehicule (%3)")
                           .arg(
                               line.section(" | ", 3, 3).startsWith('1') ? "UNIQUE " : "",
                               line.section(" | ", 1, 1),
                               line.section(" | ", 3, 3).mid(2).remove(QRegularExpression(" [A-Z]+(?=,|$)")));
        }
        statements << withoutLaterColumns;
        // Rowids 5 and 9, with a gap between them, show whether the rebuild keeps them. A
        // 300000-byte zero blob and a 3-byte blob show whether both photos survive in full.
        statements
            << "INSERT INTO vehicule (rowid, mate, mode, despo, PHOTO) VALUES "
               "(5, '16-ABC-31', 'CLIO', 1, zeroblob(300000)), (9, '05-XYZ-16', 'SYMBOL', 0, x'FFD8FF')"
            << "PRAGMA user_version = 6";
        runOn(path, statements);
        const QStringList old = contentsOf(path);

        store::Base base;
        QCOMPARE(base.open(path), QString());
        QSqlQuery query(base.database());
        QVERIFY(query.exec("SELECT rowid, mate, despo, length(PHOTO), hex(substr(PHOTO, 1, 3)) FROM vehicule "
                           "ORDER BY rowid"));
        QStringList rows;
        while (query.next())
            rows << QStringList{query.value(0).toString(), query.value(1).toString(),
                                query.value(2).toString(), query.value(3).toString(),
                                query.value(4).toString()}
                        .join(' ');
        // length(PHOTO) and the hex of its first three bytes prove each photo's size and start;
        // the zero blob reads as 000000.
        QCOMPARE(rows, (QStringList{"5 16-ABC-31 1 300000 000000", "9 05-XYZ-16 0 3 FFD8FF"}));
        // The column with the highest cid is the last one in the table, so this checks that PHOTO
        // now comes last.
        QVERIFY(query.exec("SELECT name FROM pragma_table_info('vehicule') ORDER BY cid DESC LIMIT 1") &&
                query.next());
        QCOMPARE(query.value(0).toString(), QString("PHOTO"));
        // finish releases the statement, so close does not leave a query active on the connection.
        query.finish();
        base.close();
        // The schema now that of a new base, indexes included; the other tables untouched.
        const QStringList upgraded = contentsOf(path);
        QCOMPARE(upgraded.first(), QString::number(store::schema::version()));
        QCOMPARE(upgraded.filter(QRegularExpression("^(table|index) \\|")),
                 fresh.filter(QRegularExpression("^(table|index) \\|")));
        QCOMPARE(upgraded.mid(1).filter(QRegularExpression("^(?!(table|index) )")),
                 old.mid(1).filter(QRegularExpression("^(?!(table|index) )")));
    }

    // A version 9 base had no spelling of the amounts: its agency gains the column, none chosen, and keeps
    // its letterhead; the upgraded base is one of ours the next time it is checked or opened.
    void upgradeAddsTheAgencySpelling() {
        // Makes a version 9 base with an agency row, then checks that checking, opening and
        // reopening all succeed.
        testing::TempWorkspace folder;
        const QStringList fresh = contentsOf(folder.addBase("fresh"));
        const QString path = folder.addBase("agence");
        // Removing the later columns and tables gives the layout a version 9 base had, because
        // every older base these tests build is older than version 10.
        QStringList statements = withoutLaterColumns;
        // A non-Latin WILAYA and a 4-byte log blob check that text and bytes both come through the
        // upgrade unchanged.
        statements << "INSERT INTO Agence (nom_com, WILAYA, log) VALUES ('SAHEL AUTO', 'وهران', x'89504E47')"
                   << "PRAGMA user_version = 9";
        runOn(path, statements);
        const QStringList old = contentsOf(path);
        // Checking the file must accept the old version without upgrading it; opening does the
        // upgrade.
        QCOMPARE(store::Base::problemWith(path), QString());

        store::Base base;
        QCOMPARE(base.open(path), QString());
        base.close();
        const QStringList upgraded = contentsOf(path);
        QCOMPARE(upgraded.first(), QString::number(store::schema::version()));
        const QRegularExpression schemaLine("^(table|index) \\| ");
        QCOMPARE(upgraded.filter(schemaLine), fresh.filter(schemaLine));
        const QRegularExpression row("^(?!(table|index) )");
        QCOMPARE(upgraded.mid(1).filter(row), old.mid(1).filter(row));
        QVERIFY(upgraded.contains(QString::fromUtf8("SAHEL AUTO | وهران | 89504E47")));
        // The added orth_mont column is NULL, meaning no spelling has been chosen.
        QVERIFY(firstValueOf(path, "SELECT orth_mont IS NULL FROM Agence").toBool());

        // Checked and opened again, the upgraded file is now at the current version and must pass
        // both as one of ours.
        QCOMPARE(store::Base::problemWith(path), QString());
        QCOMPARE(base.open(path), QString());
    }

    // A second connection holds a read lock on the old base while it is opened, so the upgrade
    // cannot commit. The test checks the message and that the file is unchanged.
    void aFailedUpgradeLeavesTheBaseAsItWas() {
        testing::TempWorkspace folder;
        const QString good = folder.addBase("good");
        const QString path = addVersionOneBase(folder, "ancienne");
        const QStringList old = contentsOf(path);
        QCOMPARE(old.first(), QString("1"));

        // Another program reads the base: the upgrade creates every index, then cannot commit them. They
        // must all go.
        store::Base base;
        QCOMPARE(base.open(good), QString());
        QString problem;
        {
            // A busy timeout of 0 makes SQLite report a locked base at once instead of waiting.
            QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "reader");
            reader.setDatabaseName(path);
            reader.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
            QVERIFY(reader.open());
            QSqlQuery reading(reader);
            // BEGIN with a read left pending holds a shared lock until ROLLBACK. In delete journal
            // mode the upgrade can prepare its changes but needs an exclusive lock to commit, so
            // the commit fails as busy.
            QVERIFY(reading.exec("BEGIN") && reading.exec("SELECT count(*) FROM client") && reading.next());
            // The open runs while the lock is held; its result is only checked after the lock is
            // released.
            problem = base.open(path);
            // The pending read is finished and rolled back before close, so the reader leaves no
            // lock and its connection can be removed.
            reading.finish();
            reading.exec("ROLLBACK");
            reader.close();
        }
        QSqlDatabase::removeDatabase("reader");
        // The message must say the upgrade from version 1 to the current version failed and that
        // nothing was changed; the parenthesis that follows is not checked.
        QVERIFY2(
            problem.startsWith(QString("La base ancienne.tvb n'a pas pu être ouverte : la mise à jour de la "
                                       "version 1 à la version %1 a échoué et rien n'a été modifié (")
                                   .arg(store::schema::version())),
            qPrintable(problem));
        // The base that was open stays open.
        QCOMPARE(base.filePath(), good);
        base.close();

        // Version, schema and rows must all read as they did before the failed upgrade.
        QCOMPARE(contentsOf(path), old);
    }

    // A crash in the middle of a large save leaves part of it in the file and the journal that undoes it
    // beside it: checking the file and opening it both let SQLite roll it back, silently.
    void aBaseLeftWithAHotJournalOpensWithItsLastCommit_data() {
        // Rows differ only in whether problemWith checks the file before it is opened.
        QTest::addColumn<bool>("checkedFirst");
        QTest::newRow("opened") << false;
        QTest::newRow("checked, then opened") << true;
    }

    // A base with committed rows is left with an interrupted write and its hot journal; both paths
    // must give back exactly the committed content.
    void aBaseLeftWithAHotJournalOpensWithItsLastCommit() {
        QFETCH(bool, checkedFirst);
        testing::TempWorkspace folder;
        const QString path = folder.addBase("agence");
        runOn(path, {"INSERT INTO vehicule (mate, mode) VALUES ('16-ABC-31', 'CLIO')",
                     "INSERT INTO client (cod_cli, nom) VALUES ('P\\0001', 'BENALI')"});
        // The digest is taken through store::Base before the interruption, so the comparison at
        // the end uses the same reading.
        const QString committed = committedDigest(path);
        QVERIFY(!committed.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        QCOMPARE(crash::interruptWrite(path), QString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The interrupted write must have changed the file's bytes; otherwise the rollback would
        // prove nothing.
        QVERIFY2(file.readAll() != before, "the interrupted write did not reach the file");
        file.close();

        if (checkedFirst)
            QCOMPARE(store::Base::problemWith(path), QString());
        store::Base base;
        QCOMPARE(base.open(path), QString());
        // An empty notice means the rollback happens without any warning to the user.
        QCOMPARE(base.notice(), QString());
        QVERIFY(!base.isReadOnly());
        // Once the journal has been played back it is deleted, so no journal is left beside the
        // base.
        QVERIFY(!QFileInfo::exists(path + "-journal"));
        QCOMPARE(crash::integrity(base.database()), QString("ok"));
        QCOMPARE(crash::digest(base.database()), committed);
    }

    void aReadOnlyBaseOpensWithAWarningAndSavesSayWhy_data() {
        QTest::addColumn<bool>("folderOnly");
        QTest::addColumn<QString>("saveSaid");
        QTest::newRow("read-only file") << false << "la base est en lecture seule";
        // The journal of every write is made beside the base.
        QTest::newRow("read-only folder") << true << "qu'il est modifiable";
    }

    // The readOnly guard is declared before base, so base is destroyed first and the file or
    // folder becomes writable again only after that.
    void aReadOnlyBaseOpensWithAWarningAndSavesSayWhy() {
        QFETCH(bool, folderOnly);
        QFETCH(QString, saveSaid);
        testing::TempWorkspace folder;
        const QString path = folder.addBase("agence");
        runOn(path, {"INSERT INTO vehicule (mate, mode) VALUES ('16-ABC-31', 'CLIO')"});
        // Either the base file itself or only its folder is made read-only. In the second case the
        // file is writable, but the journal of a write cannot be created beside it.
        const crash::ReadOnly readOnly(folderOnly ? folder.workspace().dataFolder() : path);
        if (!readOnly.holds())
            QSKIP("Nothing can be made read-only here");
        store::Base base;
        QCOMPARE(base.open(path), QString());
        // A read-only base still opens, marked read-only and with a notice, and can be read as
        // usual.
        QVERIFY(base.isReadOnly());
        QVERIFY2(base.notice().contains("est en lecture seule : vous pouvez la consulter"),
                 qPrintable(base.notice()));
        QSqlQuery query(base.database());
        QVERIFY(query.exec("SELECT mode FROM vehicule") && query.next());
        QCOMPARE(query.value(0).toString(), QString("CLIO"));

        // A save through store::Table must fail with a French message that gives the reason
        // matching the row.
        const store::Problem problem =
            store::Table(base, fleet::vehicleTable()).add({{"mate", "31-XYZ-16"}, {"mode", "RIO"}});
        QVERIFY2(problem.message.startsWith("L'enregistrement a échoué : ") &&
                     problem.message.contains(saveSaid),
                 qPrintable(problem.message));
        QVERIFY2(crash::rawEnglishIn(problem.message).isEmpty(), qPrintable(problem.message));
        base.close();
    }

    // A hot journal can only be played back by writing to the base, so a read-only base that has
    // one must be refused with that reason.
    void aReadOnlyBaseWithAHotJournalIsRefusedWithAReason() {
        testing::TempWorkspace folder;
        const QString good = folder.addBase("good");
        const QString path = folder.addBase("agence");
        // The write is interrupted before the file is made read-only, so its journal exists beside
        // it.
        QCOMPARE(crash::interruptWrite(path), QString());
        const crash::ReadOnly readOnly(path);
        if (!readOnly.holds())
            QSKIP("Nothing can be made read-only here");
        store::Base base;
        QCOMPARE(base.open(good), QString());
        // The refusal must leave the good base as the open one.
        const QString problem = base.open(path);
        QVERIFY2(problem.contains("interrompue pendant une écriture") && problem.contains("lecture seule"),
                 qPrintable(problem));
        QVERIFY2(crash::rawEnglishIn(problem).isEmpty(), qPrintable(problem));
        QCOMPARE(base.filePath(), good);
        // Nothing was lost: the journal waits for the base to be writable again.
        QVERIFY(QFileInfo::exists(path + "-journal"));
    }

    // Every failure SQLite reports reaches the user in French, SQLite's English only the log.
    void errorsOfTheBaseAreToldInFrench_data() {
        // Each row names a way of making SQLite fail and the French fragment its explanation must
        // contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("length check") << "check"
                                      << "une valeur ne respecte pas les règles de la base";
        QTest::newRow("taken key") << "unique"
                                   << "une autre fiche porte déjà ce code";
        QTest::newRow("missing value") << "not null"
                                       << "une valeur obligatoire manque";
        QTest::newRow("full disk") << "full"
                                   << "le disque est plein";
        QTest::newRow("busy base") << "busy"
                                   << "la base est occupée par un autre programme";
        QTest::newRow("missing folder") << "cannot open"
                                        << "n'a pas pu être ouvert";
        QTest::newRow("damaged base") << "damaged"
                                      << "la base est endommagée";
    }

    // Each kind makes SQLite return an error; store::explain must turn it into French with no
    // English left in the message.
    void errorsOfTheBaseAreToldInFrench() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        testing::TempWorkspace folder;
        store::Base base;
        QCOMPARE(base.open(folder.addBase("agence")), QString());
        QSqlQuery query(base.database());
        // This first vehicle, 'A-1', is what the "unique" kind collides with.
        QVERIFY(query.exec("INSERT INTO vehicule (mate) VALUES ('A-1')"));
        QString message;
        QSqlError error;
        if (kind == "check") {
            // A value of 7 in choix is expected to be refused by the table's CHECK constraint.
            query.exec("INSERT INTO vehicule (mate, choix) VALUES ('A-2', 7)");
            error = query.lastError();
        } else if (kind == "unique") {
            // 'a-1' differs from the existing 'A-1' only in case and must still be reported as a
            // taken code.
            query.exec("INSERT INTO vehicule (mate) VALUES ('a-1')");
            error = query.lastError();
        } else if (kind == "not null") {
            // A temporary table with a NOT NULL column gives a NOT NULL failure without touching
            // the base's own tables.
            QVERIFY(query.exec("CREATE TEMP TABLE t (v NOT NULL)"));
            query.exec("INSERT INTO t VALUES (NULL)");
            error = query.lastError();
        } else if (kind == "full") {
            // The base may not grow: what SQLite says of a full disk. Through a save, as the user meets it.
            QVERIFY(query.exec("PRAGMA page_count") && query.next());
            // Capping max_page_count at the current page count makes any growth fail, which SQLite
            // reports as a full database.
            QVERIFY(query.exec(QString("PRAGMA max_page_count = %1").arg(query.value(0).toInt())));
            // A 100000-byte photo cannot fit in the pages already there, so the save hits the cap;
            // its message comes from Table and not from store::explain.
            message = store::Table(base, fleet::vehicleTable())
                          .add({{"mate", "B-1"}, {"PHOTO", QByteArray(100000, 'p')}})
                          .message;
            QVERIFY(message.startsWith("L'enregistrement a échoué : "));
        } else if (kind == "busy") {
            // The open transaction and the insert inside it hold the write lock until the block
            // ends.
            store::Transaction write(base);
            QVERIFY(query.exec("INSERT INTO vehicule (mate) VALUES ('A-2')"));
            {
                QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
                other.setDatabaseName(base.filePath());
                // With a busy timeout of 0, the second connection's insert fails at once as busy
                // instead of waiting for the lock.
                other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
                QVERIFY(other.open());
                QSqlQuery blocked(other);
                QVERIFY(!blocked.exec("INSERT INTO vehicule (mate) VALUES ('A-3')"));
                error = blocked.lastError();
            }
            QSqlDatabase::removeDatabase("other");
        } else if (kind == "cannot open") {
            {
                QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
                // The folder "absent" does not exist, so SQLite cannot create the file and the
                // open fails.
                other.setDatabaseName(folder.root() + "/absent/agence.tvb");
                QVERIFY(!other.open());
                error = other.lastError();
            }
            QSqlDatabase::removeDatabase("other");
        } else if (kind == "damaged") {
            const QString path = folder.addBase("abimee");
            damagePage(path);
            {
                QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
                other.setDatabaseName(path);
                QVERIFY(other.open());
                QSqlQuery read(other);
                // A damaged page may make the exec fail, make next fail, or leave an error after
                // next; any of the three is accepted, and the error is taken from the query.
                QVERIFY(!read.exec("SELECT count(*), max(length(OBS)) FROM vehicule") || !read.next() ||
                        read.lastError().isValid());
                error = read.lastError();
            }
            QSqlDatabase::removeDatabase("other");
        }
        // Only the kinds that did not go through a save need explaining here; the full-disk
        // message already came from Table.
        if (message.isEmpty()) {
            QVERIFY2(error.isValid(), qPrintable(kind));
            message = store::explain(error);
        }
        QVERIFY2(message.contains(said), qPrintable(message));
        QVERIFY2(crash::rawEnglishIn(message).isEmpty(), qPrintable(message));
    }

    // A transaction left without commit rolls back silently. A committed one emits changed once
    // per touched table, even when the table is touched twice. A transaction on a closed base is
    // inactive.
    void transactionCommitsOrRollsBackAsAWhole() {
        testing::TempWorkspace folder;
        store::Base base;
        QCOMPARE(base.open(folder.addBase("agence")), QString());
        QSignalSpy changed(&base, &store::Base::changed);
        // Each call reads the count through a new query on the base's connection, so it sees only
        // committed rows.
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
            // touches records a table to be named in the changed signal; nothing is emitted unless
            // commit succeeds.
            write.touches("vehicule");
            // Not committed: rolled back when it goes out of scope, and nobody hears of it.
        }
        QCOMPARE(count(), 0);
        QCOMPARE(changed.size(), 0);
        {
            store::Transaction write(base);
            QSqlQuery(base.database()).exec("INSERT INTO vehicule (mate) VALUES ('A-1')");
            write.touches("vehicule");
            // The same table touched twice still gives a single changed emission, as the checks
            // after the block show.
            write.touches("vehicule");
            QVERIFY(write.commit());
        }
        QCOMPARE(count(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("vehicule"));

        // Once the base is closed, a new Transaction cannot begin: it is inactive, commit returns
        // false and error is not empty.
        base.close();
        store::Transaction none(base);
        QVERIFY(!none.isActive());
        QVERIFY(!none.commit());
        QVERIFY(!none.error().isEmpty());
    }
};

// Runs the tests with a QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestBase)
#include "test_base.moc"
