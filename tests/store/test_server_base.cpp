// A base kept on a real PostgreSQL server, reached by a connection service as the counters reach theirs: made
// in an empty database, opened, written with its journal, and every fault told in the user's words with
// nothing half-written.
#include "store/base.h"
#include "store/dialect.h"
#include "store/folding.h"
#include "support/postgres_server.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The first value of `sql` on `db`, invalid when it has none.
QVariant valueOf(QSqlDatabase db, const QString& sql) {
    // Both a failed query and one with no rows give an invalid QVariant, and toInt() turns that
    // into 0, so a failing count reads the same as an empty table.
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0);
}

// Runs `sql` with `values` in one transaction of `base`; the error, empty once committed.
QString write(store::Base& base, const QString& sql, const QVariantList& values = {}) {
    // If the transaction cannot begin, its own error is returned and the SQL is never run.
    store::Transaction transaction(base);
    if (!transaction.isActive())
        return transaction.error();
    QSqlQuery query(base.database());
    query.prepare(sql);
    // The values bind positionally, so the n-th placeholder gets the n-th value.
    for (const QVariant& value : values)
        query.addBindValue(value);
    // It returns without committing, and the transaction object leaves scope unfinished;
    // refusedValuesAreTold expects nothing to be stored in that case.
    if (!query.exec())
        return store::explain(query.lastError());
    // An empty string means committed, which is why callers compare the result with QString().
    return transaction.commit() ? QString() : transaction.error();
}

// A NULL column turns into empty text, which does not parse, so the result is an empty
// QJsonObject; cases that need NULL check the column itself.
QJsonObject json(const QVariant& text) {
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

} // namespace

// One server serves every case. Each case makes its own databases, numbered through databases_, so
// that no case sees another's rows.
class TestServerBase : public QObject {
    Q_OBJECT

    testing::PostgresServer server_;
    // Only grows; the first database made is agence_1.
    int databases_ = 0;
    // Made lazily by the first dialect row and reused by the later ones, since they only read.
    QString serverBase_; // a base for the cases that only read

    // A new empty database and the service that names it.
    QString newService() {
        // The increment comes before formatting, so the first call names agence_1. The service
        // gets the same name as the database.
        const QString name = QStringLiteral("agence_%1").arg(++databases_);
        // Either failure returns an empty name, and callers then show server_.problem().
        if (!server_.createDatabase(name) || !server_.addService(name, name))
            return {};
        return name;
    }

    // A new base made on the server, and its service.
    QString newBase() {
        const QString service = newService();
        if (service.isEmpty())
            return {};
        // createServer returns a problem text, empty on success. Its text is dropped here, so
        // callers only see an empty service.
        const QString problem = store::Base::createServer(service);
        return problem.isEmpty() ? service : QString();
    }

    // Opens in `base` a new base made on the server; the problem, empty on success. Its service goes to
    // `service` when asked.
    QString openNewBase(store::Base& base, QString* service = nullptr) {
        // A failure to make a base becomes a non-empty problem, so a QCOMPARE against QString()
        // fails and shows the server's reason.
        const QString made = newBase();
        if (made.isEmpty())
            return QStringLiteral("no base made: ") + server_.problem();
        if (service)
            *service = made;
        // The result is openServer's own problem text.
        return base.openServer(made);
    }

private slots:
    // Runs once, before any case, so every case below has the server started.
    void initTestCase() { TAVORIN_START_POSTGRES(server_); }

    // Made in an empty database, then opened: the engine and the service are the base's; made again, refused.
    void madeThenOpened() {
        const QString service = newService();
        QVERIFY2(!service.isEmpty(), qPrintable(server_.problem()));
        // The first creation succeeds on the empty database. The second finds the tables it just
        // made and is refused as not empty.
        QCOMPARE(store::Base::createServer(service), QString());
        QVERIFY(store::Base::createServer(service).contains("n'est pas vide"));

        store::Base base;
        QSignalSpy opened(&base, &store::Base::opened);
        QCOMPARE(base.openServer(service), QString());
        QVERIFY(base.isOpen());
        QCOMPARE(base.engine(), store::Engine::Postgres);
        // A server base has no file. fileName carries the service name, and filePath stays empty.
        QCOMPARE(base.fileName(), service);
        QCOMPARE(base.filePath(), QString());
        QVERIFY(!base.isReadOnly());
        QCOMPARE(opened.count(), 1);
        // The opened signal fires once per open, and its first argument is the service name.
        QCOMPARE(opened.first().first().toString(), service);
        // The schema table records version 16 on a freshly made base.
        QCOMPARE(valueOf(base.database(), "SELECT version FROM tavorin_schema").toInt(), 16);
        base.close();
        QVERIFY(!base.isOpen());
        // The test expects close to set the engine back to Sqlite when no server base is open.
        QCOMPARE(base.engine(), store::Engine::Sqlite);
    }

    // What cannot be opened is told, and the base open before stays open.
    void refusalsLeaveTheOpenBase_data() {
        QTest::addColumn<QString>("setUp"); // what the database is given, in SQL, before it is opened
        QTest::addColumn<QString>("kind");  // "base", "empty", "missing database", "no server", or a name
        QTest::addColumn<QString>("told");

        // A name with a space and host=... would slip settings into the connection, so it must be
        // refused before any connection is tried.
        QTest::newRow("a name that would add settings") << ""
                                                        << "a b host=elsewhere"
                                                        << "n'est pas un nom de service";
        QTest::newRow("a service nobody described") << ""
                                                    << "nowhere"
                                                    << "n'est décrit ni dans";
        QTest::newRow("a server that is not there") << ""
                                                    << "no server"
                                                    << "le serveur ne répond pas";
        QTest::newRow("a database the server lacks") << ""
                                                     << "missing database"
                                                     << "n'existe pas sur le serveur";
        QTest::newRow("an empty database") << ""
                                           << "empty"
                                           << "est vide";
        // Run on an empty database, so a foreign table alone does not count as a base.
        QTest::newRow("tables of another program") << "CREATE TABLE clients (id integer)"
                                                   << "empty"
                                                   << "il y manque les tables";
        // Run on a freshly made base, so only the version differs.
        QTest::newRow("made by a newer program") << "UPDATE tavorin_schema SET version = 99"
                                                 << "base"
                                                 << "plus récente";
        QTest::newRow("a column dropped") << "ALTER TABLE client DROP COLUMN prenom"
                                          << "base"
                                          << "la table client n'a pas les colonnes prenom";
        // Split on ';' into two statements: PHOTO is dropped, then added back as text, which
        // changes its type.
        QTest::newRow("a column of another type")
            << "ALTER TABLE vehicule DROP COLUMN PHOTO; ALTER TABLE vehicule ADD COLUMN PHOTO text"
            << "base"
            << "la table vehicule a changé le type de ses colonnes PHOTO";
    }
    void refusalsLeaveTheOpenBase() {
        QFETCH(QString, setUp);
        QFETCH(QString, kind);
        QFETCH(QString, told);
        // This base is opened first so that each refusal can be checked to leave it open and
        // writable.
        const QString kept = newBase();
        QVERIFY2(!kept.isEmpty(), qPrintable(server_.problem()));
        store::Base base;
        QCOMPARE(base.openServer(kept), QString());

        // For the two rows that test names, kind is itself the service tried.
        QString service = kind;
        if (kind == "base") {
            service = newBase();
        } else if (kind == "empty") {
            service = newService();
        } else if (kind == "missing database") {
            // A service whose database was never created.
            service = QStringLiteral("gone");
            QVERIFY(server_.addService(service, "no_such_database"));
        } else if (kind == "no server") {
            // A service pointing at an empty temporary directory, where no server answers. The
            // directory is removed when the block ends.
            QTemporaryDir nowhere;
            service = QStringLiteral("unplugged");
            QVERIFY(server_.addService(service, "agence", nowhere.path()));
        }
        QVERIFY(!service.isEmpty());
        // setUp runs over a separate named connection so the base's own connection is untouched.
        // The inner block ends the handle before removeDatabase, which Qt wants released first.
        if (!setUp.isEmpty()) {
            const QString connection = "set-up-" + service;
            {
                QSqlDatabase db = server_.connect(connection, service);
                QSqlQuery query(db);
                // Each piece after splitting on ';' is run as it stands, so rows give no trailing
                // ';', since an empty piece would fail.
                for (const QString& statement : setUp.split(';'))
                    QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
                db.close();
            }
            QSqlDatabase::removeDatabase(connection);
        }

        const QString problem = base.openServer(service);
        QVERIFY2(problem.contains(told), qPrintable(problem));
        // The user must see only the program's words, never the server's raw FATAL or ERROR text.
        QVERIFY(!problem.contains("FATAL") && !problem.contains("ERROR"));
        QCOMPARE(base.fileName(), kept);
        QVERIFY(base.database().isOpen());
        // The kept base must still accept writes after the refusal.
        QCOMPARE(write(base, "INSERT INTO Chauffeur (cod_che, nom_che) VALUES ('C1', 'Saïd')"), QString());
    }

    // Every row written leaves its journal row in the same transaction, signed by who works: the key, the
    // whole row added or removed, only what changed, a photo by its size, a password never.
    void writesKeepTheirJournal() {
        store::Base base;
        QCOMPARE(openNewBase(base), QString());
        // The actor's name is what the journal's qui column shows for the writes that follow.
        base.setActor({"Amina", true});
        // Captured as fixed-width text, so timestamps can be compared as strings.
        const QString before = QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss");

        QCOMPARE(write(base, "INSERT INTO client (cod_cli, nom, prenom) VALUES ('K1', 'بن علي', 'Sami')"),
                 QString());
        QCOMPARE(write(base, "UPDATE client SET prenom = 'Samir' WHERE cod_cli = 'K1'"), QString());
        // The same update again changes nothing, and the expected rows show it leaves no journal
        // row.
        QCOMPARE(write(base, "UPDATE client SET prenom = 'Samir' WHERE cod_cli = 'K1'"), QString());
        // A 5000-byte blob, which the journal records only as "[5000 octets]".
        QCOMPARE(write(base, "INSERT INTO vehicule (mate, mode, PHOTO) VALUES ('123-45', 'Clio', ?)",
                       {QByteArray(5000, 'x')}),
                 QString());
        QCOMPARE(write(base, "INSERT INTO utilisateur (nom, role, mot_passe, actif) VALUES ('Amina', 1, "
                             "'$argon2id$secret', 1)"),
                 QString());
        // With the actor cleared, the delete is journalled with an empty qui.
        base.setActor({});
        QCOMPARE(write(base, "DELETE FROM client WHERE cod_cli = 'K1'"), QString());
        {
            // Never committed: at the end Chauffeur is still empty, and no journal row is left.
            store::Transaction abandoned(base);
            QSqlQuery query(base.database());
            QVERIFY(query.exec("INSERT INTO Chauffeur (cod_che, nom_che) VALUES ('C9', 'Nadir')"));
        }
        const QString after = QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss");

        QSqlQuery rows(base.database());
        // Ordered by num, so rows come back in the order they were written.
        QVERIFY(rows.exec("SELECT quand, qui, tabl, cle, operation, avant, apres FROM journal ORDER BY num"));
        struct Row {
            QString who, table, key;
            int operation;
        };
        // By these rows, operation 0 is an insert, 1 an update and 2 a delete. The key is cod_cli,
        // mate, or nom for utilisateur.
        const QList<Row> expected = {{"Amina", "client", "K1", 0},
                                     {"Amina", "client", "K1", 1},
                                     {"Amina", "vehicule", "123-45", 0},
                                     {"Amina", "utilisateur", "Amina", 0},
                                     {"", "client", "K1", 2}};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Row& row = expected.at(i);
            QVERIFY(rows.next());
            const QString when = rows.value(0).toString();
            QVERIFY2(when >= before && when <= after, qPrintable(when));
            QCOMPARE(rows.value(1).toString(), row.who);
            QCOMPARE(rows.value(2).toString(), row.table);
            QCOMPARE(rows.value(3).toString(), row.key);
            QCOMPARE(rows.value(4).toInt(), row.operation);
            const QJsonObject old = json(rows.value(5));
            const QJsonObject now = json(rows.value(6));
            switch (i) {
            case 0:
                // An insert keeps the whole new row in apres, and avant stays NULL.
                QCOMPARE(now, QJsonObject({{"cod_cli", "K1"}, {"nom", "بن علي"}, {"prenom", "Sami"}}));
                QVERIFY(rows.value(5).isNull());
                break;
            case 1:
                // The update keeps only prenom, on both sides.
                QCOMPARE(old, QJsonObject({{"prenom", "Sami"}}));
                QCOMPARE(now, QJsonObject({{"prenom", "Samir"}}));
                break;
            case 2:
                QCOMPARE(now.value("PHOTO").toString(), "[5000 octets]");
                break;
            case 3:
                QCOMPARE(now.value("mot_passe").toString(), "***");
                break;
            default:
                // Index 4 is the delete. It keeps the whole old row with its last prenom, Samir.
                QCOMPARE(old, QJsonObject({{"cod_cli", "K1"}, {"nom", "بن علي"}, {"prenom", "Samir"}}));
                QVERIFY(rows.value(6).isNull());
            }
        }
        // Exactly five rows, so neither the no-op update nor the abandoned insert left one.
        QVERIFY(!rows.next());
        // The abandoned transaction's insert was not stored.
        QCOMPARE(valueOf(base.database(), "SELECT count(*) FROM Chauffeur").toInt(), 0);
    }

    // The searches fold on the server as on a file: every character of the first plane and a few beyond,
    // each compared with the program's own folding.
    void foldsAsTheSearchesDo() {
        store::Base base;
        QCOMPARE(openNewBase(base), QString());
        QSqlQuery query(base.database());
        QVERIFY(query.prepare("SELECT fold(?)"));
        QStringList differences;
        // Each call sends a whole block as one newline-joined text and splits the answer on '\n'.
        // This needs fold to keep line breaks and add none, which is why '\n' is never sent as a
        // character.
        const auto compare = [&](const QList<char32_t>& characters) {
            QStringList texts;
            for (const char32_t c : characters)
                texts << QString::fromUcs4(&c, 1);
            query.addBindValue(texts.join('\n'));
            if (!query.exec() || !query.next()) {
                differences << query.lastError().text();
                return;
            }
            const QStringList folded = query.value(0).toString().split('\n');
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const QString expected = store::foldForSearch(texts.at(i));
                // folded.value(i) gives an empty string when fewer lines came back, so a lost line
                // shows as a difference rather than a crash.
                if (folded.value(i) != expected)
                    differences << QStringLiteral("U+%1: %2 where the program has %3")
                                       .arg(quint32(characters.at(i)), 4, 16, QLatin1Char('0'))
                                       .arg(folded.value(i), expected);
            }
        };
        // 0x10000 / 256 gives 256 blocks, one server call each, instead of one call per character.
        for (char32_t first = 0; first < 0x10000; first += 256) {
            QList<char32_t> block;
            for (char32_t c = first; c < first + 256; ++c) {
                // No text holds a surrogate alone or a line break inside a name; U+0000 ends a C string.
                if (QChar::isSurrogate(c) || c == 0 || c == '\n' ||
                    QChar::category(c) == QChar::Other_NotAssigned)
                    continue;
                block << c;
            }
            compare(block);
        }
        // Six code points above U+FFFF, sent as one last block.
        compare({0x1F600, 0x1D400, 0x1D7CE, 0x2F800, 0x10400, 0xE0100});
        // Only the first 30 differences are printed, to keep the failure readable.
        QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 30).join('\n')));

        QVERIFY(query.prepare("SELECT contains_folded(?, ?)"));
        // The stored text goes in raw and the typed text is folded by the program first, as a
        // search would do. "100%" must not match "100 AUTO", so '%' is taken literally and not as
        // a wildcard.
        for (const auto& [stored, typed, found] : {std::tuple{"عَلِيّ بـن أمينة", "امينه", true},
                                                   {"ÉLISE", "elise", true},
                                                   {"100 AUTO", "100%", false}}) {
            query.addBindValue(QString(stored));
            query.addBindValue(store::foldForSearch(typed));
            QVERIFY(query.exec() && query.next());
            QCOMPARE(query.value(0).toBool(), found);
        }
    }

    // A write committed at one counter is told at the other, once a table, and never at the one that wrote
    // it twice; a write rolled back is told nowhere.
    void changesShowAtTheOtherCounter() {
        // Two Base objects on one service stand for two counters.
        const QString service = newBase();
        QVERIFY2(!service.isEmpty(), qPrintable(server_.problem()));
        store::Base front, back;
        QCOMPARE(front.openServer(service), QString());
        QCOMPARE(back.openServer(service), QString());
        // The other counter's spy, which counts what the server tells.
        QSignalSpy told(&back, &store::Base::changed);
        QSignalSpy toldHere(&front, &store::Base::changed);
        {
            // Rolled back by leaving scope, so the other counter must never be told of it.
            store::Transaction abandoned(front);
            QSqlQuery query(front.database());
            QVERIFY(query.exec("INSERT INTO Chauffeur (cod_che, nom_che) VALUES ('C9', 'Nadir')"));
        }
        {
            store::Transaction transaction(front);
            QSqlQuery query(front.database());
            QVERIFY(query.exec("INSERT INTO client (cod_cli, nom) VALUES ('K1', 'Un')"));
            QVERIFY(query.exec("INSERT INTO client (cod_cli, nom) VALUES ('K2', 'Deux')"));
            QVERIFY(query.exec("INSERT INTO vehicule (mate, mode) VALUES ('123-45', 'Clio')"));
            // The three inserts touch two tables. back is expected to be told once per table, so
            // two signals despite two client rows.
            transaction.touches("client");
            QVERIFY(transaction.commit());
        }
        // QTRY polls while processing events, so the server's notices can arrive, waiting up to 10
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(told.count(), 2, 10000);
        // One more write, told after the others: by then, anything else would have been told too.
        QCOMPARE(write(front, "INSERT INTO Tbale_charg (charge) VALUES ('EAU')"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(told.count(), 3, 10000);
        QStringList tables;
        for (const QList<QVariant>& signal : told)
            tables << signal.first().toString();
        // The order of the first two signals is not fixed, so they are sorted before comparing.
        QStringList first = tables.mid(0, 2);
        first.sort();
        QCOMPARE(first, QStringList({"client", "vehicule"}));
        QCOMPARE(tables.at(2), "Tbale_charg");
        // front's count stays at 1, so the server's notice of its own commit, and of the later
        // write, never reaches it.
        QCOMPARE(toldHere.count(), 1); // by its Transaction, which touched only client
    }

    // What the dialect writes for each engine gives the same values on both: each expression over x, a value
    // of the given kind, read on a server base and on an SQLite connection given the search functions.
    void theDialectAgreesOnBothEngines_data() {
        using namespace store::dialect;
        using store::Engine;
        using Expression = std::function<QString(Engine)>;
        QTest::addColumn<Expression>("expression");
        QTest::addColumn<QString>("kind"); // text, real or integer
        QTest::addColumn<QVariant>("x");
        QTest::addColumn<QString>("expected"); // as text; "NULL" for none
        // Wraps a one-argument dialect function that ignores the engine. For example,
        // same(shownDate) yields shownDate("x") for both engines.
        const auto same = [](QString (*write)(const QString&)) {
            return Expression([write](Engine) { return write("x"); });
        };
        const Expression days = [](Engine e) {
            return daysFromTo(e, "'2026-01-01'", "x");
        };
        const Expression wholeDays = [](Engine e) {
            return wholeDaysFromTo(e, "'2026-01-01'", "x");
        };
        const Expression sequence = [](Engine e) {
            return QString("CASE WHEN %1 THEN 'yes' ELSE 'no' END")
                .arg(matches(e, "x", "[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]"));
        };
        const Expression padded = [](Engine) {
            return zeroPadded("x", 4);
        };
        const Expression searched = [](Engine) {
            return QString("CASE WHEN contains_folded(x, '250') THEN 'yes' ELSE 'no' END");
        };
        QTest::newRow("a date shown") << same(shownDate) << "text" << QVariant("2026-03-05") << "05/03/2026";
        QTest::newRow("no date") << same(shownDate) << "text" << QVariant() << "NULL";
        QTest::newRow("whole dinars, two decimals")
            << same(twoDecimals) << "integer" << QVariant(2500) << "2500.00";
        QTest::newRow("a half, two decimals") << same(twoDecimals) << "real" << QVariant(1234.5) << "1234.50";
        QTest::newRow("a debt, two decimals") << same(twoDecimals) << "real" << QVariant(-3.25) << "-3.25";
        QTest::newRow("ten-thousandths") << Expression([](Engine) { return twoDecimals("(x) / 10000.0"); })
                                         << "integer" << QVariant(123456) << "12.35";
        QTest::newRow("whole number cut") << same(wholeNumber) << "real" << QVariant(5.7) << "5";
        // Truncated toward zero, so -5.7 gives -5 rather than -6.
        QTest::newRow("whole number below zero") << same(wholeNumber) << "real" << QVariant(-5.7) << "-5";
        QTest::newRow("four digits") << padded << "integer" << QVariant(7) << "0007";
        QTest::newRow("a fifth digit kept") << padded << "integer" << QVariant(12345) << "12345";
        // January's 31 days plus February's 28 give 59 days from 2026-01-01 to 2026-03-01.
        QTest::newRow("days between") << days << "text" << QVariant("2026-03-01") << "59";
        // 2025-12-25 is 7 days before 2026-01-01, so the result is negative.
        QTest::newRow("days before") << wholeDays << "text" << QVariant("2025-12-25") << "-7";
        QTest::newRow("a well-formed number") << sequence << "text" << QVariant("26/00001") << "yes";
        QTest::newRow("a digit short") << sequence << "text" << QVariant("26/0001") << "no";
        QTest::newRow("a letter") << sequence << "text" << QVariant("2a/00001") << "no";
        // A prefix makes the match fail, so the pattern has to cover the whole value.
        QTest::newRow("something before") << sequence << "text" << QVariant("x26/00001") << "no";
        // The real 2500.0 is searched as text, and contains_folded finds "250" in it.
        QTest::newRow("an amount searched") << searched << "real" << QVariant(2500.0) << "yes";
    }
    void theDialectAgreesOnBothEngines() {
        using Expression = std::function<QString(store::Engine)>;
        QFETCH(Expression, expression);
        QFETCH(QString, kind);
        QFETCH(QVariant, x);
        QFETCH(QString, expected);
        // Made on the first row only; later rows reopen the same base.
        if (serverBase_.isEmpty()) {
            serverBase_ = newBase();
            QVERIFY2(!serverBase_.isEmpty(), qPrintable(server_.problem()));
        }
        store::Base server;
        QCOMPARE(server.openServer(serverBase_), QString());
        // A fresh in-memory SQLite connection per row, removed at the end of the row so the fixed
        // connection name can be reused.
        QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "dialect-sqlite");
        file.setDatabaseName(":memory:");
        QVERIFY(file.open());
        // The search functions are added to the SQLite connection, so rows using contains_folded
        // run on both engines.
        store::ensureSearchFunctions(file);
        for (const auto& [engine, db] : {std::pair{store::Engine::Postgres, server.database()},
                                         std::pair{store::Engine::Sqlite, file}}) {
            const QString type =
                kind == "real" ? (engine == store::Engine::Postgres ? "double precision" : "REAL") : kind;
            QSqlQuery query(db);
            // x is bound and cast in a subquery, so the expression sees a typed column named x.
            // The result is cast to text so both engines are compared as strings.
            QVERIFY(query.prepare(QString("SELECT CAST(%1 AS TEXT) FROM (SELECT CAST(? AS %2) AS x) t")
                                      .arg(expression(engine), type)));
            query.addBindValue(x);
            QVERIFY2(query.exec() && query.next(), qPrintable(query.lastError().text()));
            // A NULL result becomes the text "NULL", matching the rows' expected value for none.
            const QString value = query.value(0).isNull() ? QString("NULL") : query.value(0).toString();
            // SQLite's days are a real number of days.
            QCOMPARE(value.endsWith(".0") && !expected.endsWith(".0") ? value.chopped(2) : value, expected);
        }
        file.close();
        // The handle is dropped before removeDatabase, which wants no copy of the connection left.
        file = QSqlDatabase();
        QSqlDatabase::removeDatabase("dialect-sqlite");
    }

    // A value the base refuses is told in the user's words, and the write is not stored.
    void refusedValuesAreTold_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("told");
        // k0 collides with the K0 written first, so the code check ignores case.
        QTest::newRow("a code taken") << "INSERT INTO client (cod_cli, nom) VALUES ('k0', 'Autre')"
                                      << "une autre fiche porte déjà ce code.";
        // Eight characters, longer than the column allows.
        QTest::newRow("too long")
            << "INSERT INTO client (cod_cli, nom) VALUES ('K1234567', 'Long')"
            << "une valeur ne respecte pas les règles de la base (longueur, date ou plage de valeurs).";
        // February has no 30th, so the date is refused.
        QTest::newRow("no such date")
            << "INSERT INTO CONTRAT_CLI (cod_cont, jou_deb) VALUES ('26/00001', '2026-02-30')"
            << "une valeur ne respecte pas les règles de la base (longueur, date ou plage de valeurs).";
        QTest::newRow("a name missing")
            << "INSERT INTO utilisateur (role, mot_passe, actif) VALUES (0, 'x', 1)"
            << "une valeur obligatoire manque.";
    }
    void refusedValuesAreTold() {
        QFETCH(QString, sql);
        QFETCH(QString, told);
        store::Base base;
        QCOMPARE(openNewBase(base), QString());
        // This write leaves one client and one journal row, and the counts below must stay at 1
        // after the refused write.
        QCOMPARE(write(base, "INSERT INTO client (cod_cli, nom) VALUES ('K0', 'Premier')"), QString());
        QCOMPARE(write(base, sql), told);
        QCOMPARE(valueOf(base.database(), "SELECT count(*) FROM client").toInt(), 1);
        QCOMPARE(valueOf(base.database(), "SELECT count(*) FROM journal").toInt(), 1);
    }

    // The connection lost in the middle of a save: told so, nothing stored; opened again, the base works.
    void aConnectionLostInASave() {
        store::Base base;
        QString service;
        QCOMPARE(openNewBase(base, &service), QString());
        {
            store::Transaction transaction(base);
            QSqlQuery query(base.database());
            QVERIFY(query.exec("INSERT INTO client (cod_cli, nom) VALUES ('K1', 'Perdu')"));
            // Exactly one connection is expected to be dropped, the base's own, so the commit that
            // follows fails.
            QCOMPARE(server_.dropConnections("Tavorin"), 1);
            QVERIFY(!transaction.commit());
            QVERIFY2(transaction.error().contains("la connexion au serveur a été perdue"),
                     qPrintable(transaction.error()));
        }
        // Opening the same service again gives a new connection after the lost one.
        QCOMPARE(base.openServer(service), QString());
        QCOMPARE(valueOf(base.database(), "SELECT count(*) FROM client").toInt(), 0);
        // The client row and its journal row were lost together.
        QCOMPARE(valueOf(base.database(), "SELECT count(*) FROM journal").toInt(), 0);
        QCOMPARE(write(base, "INSERT INTO client (cod_cli, nom) VALUES ('K1', 'Gardé')"), QString());
        QCOMPARE(valueOf(base.database(), "SELECT count(*) FROM client").toInt(), 1);
    }

    // A server that asks for a password: none, or a wrong one, is told; the right one in ~/.pgpass opens.
    void passwords() {
        const QString service = newBase();
        QVERIFY2(!service.isEmpty(), qPrintable(server_.problem()));
        // From here the server needs this password, until trust is restored below.
        QVERIFY2(server_.setAuthentication("scram-sha-256", "s3cret"), qPrintable(server_.problem()));
        QTemporaryDir home;
        const QString passwords = home.filePath("pgpass");
        // Writes one line matching any host, port, database and user. Owner-only permissions are
        // needed because libpq ignores a password file others can read.
        const auto offer = [&](const QString& password) {
            QFile file(passwords);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QStringLiteral("*:*:*:*:%1\n").arg(password).toUtf8());
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        };
        // PGPASSFILE points libpq at this file. On the first attempt it does not exist yet, so no
        // password is offered.
        qputenv("PGPASSFILE", QFile::encodeName(passwords));
        store::Base base;
        QVERIFY(base.openServer(service).contains("le serveur a refusé l'utilisateur ou le mot de passe"));
        offer("wrong");
        QVERIFY(base.openServer(service).contains("le serveur a refusé l'utilisateur ou le mot de passe"));
        offer("s3cret");
        const QString opened = base.openServer(service);
        // The environment and trust are restored before the last comparison, because a failing
        // QCOMPARE returns at once and would leave later cases facing a password.
        qunsetenv("PGPASSFILE");
        QVERIFY2(server_.setAuthentication("trust"), qPrintable(server_.problem()));
        QCOMPARE(opened, QString());
    }
};

// Runs every private slot in declaration order, without a GUI application.
QTEST_GUILESS_MAIN(TestServerBase)
#include "test_server_base.moc"
