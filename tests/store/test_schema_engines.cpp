// One schema, two engines: a base made from schema_pg.sql on a real PostgreSQL server has schema.sql's tables
// with the same columns in the same order, the same kinds, the same case-insensitive keys and the same
// indexes, and both bases refuse and accept the same values. Each description is read from the engine's own
// catalogue, so that the two files cannot drift apart.
#include "store/schema.h"
#include "support/postgres_server.h"
#include "support/temp_workspace.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

#include <map>
#include <set>

namespace {

// One column as the two engines are compared on: shown() turns it into a line, and two columns
// agree when their lines are equal.
struct Column {
    QString name;
    QString family; // text, integer, real or blob
    // As the engine reports it, except that describeSqlite sets it for a rowid or INTEGER PRIMARY
    // KEY column itself.
    bool notNull = false;
    // Only ever true for a text column whose collation, asked of the engine, makes "a" equal "A".
    bool caseInsensitive = false;
    QStringList rules; // what its checks, or its type, let it hold: "length <= 15", "date", "0 or 1", "a..b"
};

// One index, matched between engines by its lower-case name; shown() compares its keys, its
// uniqueness and whether it has a predicate, not the predicate's text, which partialIndexes()
// tries by its effect instead.
struct Index {
    QStringList keys; // a column's name or an expression, " case-insensitive" after a key compared so
    bool unique = false;
    QString predicate; // as the engine writes it, empty for an index of every row
};

// One table: its columns in declared order and its indexes, including those describeSqlite adds
// for a rowid or INTEGER PRIMARY KEY.
struct Table {
    QList<Column> columns;
    std::map<QString, Index> indexes; // by name in lower case
};

// Tables by name in lower case: PostgreSQL keeps an unquoted name in lower case, SQLite as it was written,
// and both find a table or column spelled either way.
using Description = std::map<QString, Table>;

// Maps each engine's type names onto four families; an unknown type comes back with its name, so
// it never equals a known family on the other side. Example: PostgreSQL's double precision and
// SQLite's REAL both give real.
QString familyOf(const QString& type) {
    const QString lower = type.toLower();
    if (lower == "text")
        return "text";
    if (lower == "integer" || lower == "smallint" || lower == "bigint")
        return "integer";
    if (lower == "real" || lower == "double precision")
        return "real";
    if (lower == "blob" || lower == "bytea")
        return "blob";
    return "unknown type " + type;
}

// What one CHECK of a column says, in words both engines' texts come down to; an unknown check is shown
// whole, so that it differs from anything.
QString ruleOf(const QString& check) {
    static const QRegularExpression length("length\\(\\w+\\)\\s*<=\\s*(\\d+)");
    // SQLite's form compares a value with itself passed through date(), the backreference
    // requiring the same column on both sides; PostgreSQL's calls is_iso_date(). Both give "date".
    static const QRegularExpression date(
        "date\\((\\w+),\\s*'\\+0 days'\\)\\s+IS\\s+\\1|is_iso_date\\(\\w+\\)");
    static const QRegularExpression between("BETWEEN\\s+(-?\\d+)\\s+AND\\s+(-?\\d+)");
    // The form with two comparisons, whose lower bound may be quoted and cast, as in (x >=
    // '-1'::integer) AND (x <= 50), gives the same "a..b" as BETWEEN, so a range written either
    // way compares equal.
    static const QRegularExpression bounds(
        ">=\\s*'?(-?\\d+)'?(?:::\\w+)?\\)\\s*AND\\s*\\(\\w+\\s*<=\\s*(-?\\d+)");
    // IN (...) and = ANY (ARRAY[...]) give the same list; only one of the two captures is filled,
    // so joining them yields it.
    static const QRegularExpression inList(
        "\\bIN\\s*\\(([-\\d,\\s]+)\\)|=\\s*ANY\\s*\\(ARRAY\\[([-\\d,\\s]+)\\]\\)");
    // The optional ")" lets (length(x)) = 19 match as well as length(x) = 19.
    static const QRegularExpression exactLength("length\\(\\w+\\)\\)?\\s*=\\s*(\\d+)");
    static const QRegularExpression notEmpty("<>\\s*''");
    // The patterns are tried in this order and the first that matches names the check, so a check
    // joining several conditions comes down to one rule. Example: "length(mate) <= 15" gives
    // "length <= 15".
    if (const auto match = length.match(check); match.hasMatch())
        return "length <= " + match.captured(1);
    if (const auto match = exactLength.match(check); match.hasMatch())
        return "length = " + match.captured(1);
    if (notEmpty.match(check).hasMatch())
        return "not empty";
    if (const auto match = inList.match(check); match.hasMatch()) {
        QString list = match.captured(1) + match.captured(2);
        list.remove(' ');
        // Spaces go first, so "0, 1" and "0,1" agree; the list 0,1 is named "0 or 1", any other
        // "one of" followed by it, as in "one of 0,1,2".
        return list == "0,1" ? QString("0 or 1") : "one of " + list;
    }
    if (date.match(check).hasMatch())
        return "date";
    for (const QRegularExpression* range : {&between, &bounds}) {
        if (const auto match = range->match(check); match.hasMatch())
            return match.captured(1) + ".." + match.captured(2);
    }
    return "unknown check " + check;
}

// The range a PostgreSQL integer type holds by itself, where SQLite, whose integers all have 64 bits, checks
// it.
QString rangeOfType(const QString& type) {
    if (type == "smallint")
        return "-32768..32767";
    if (type == "integer")
        return "-2147483648..2147483647";
    return {};
}

// A key or an expression as both engines can be compared on: lower case, no spaces, quotes, casts to text,
// byte collations (SQLite's expressions compare bytes without saying so) or parentheses around a single name.
QString normalised(QString key) {
    key = key.toLower();
    key.remove(QRegularExpression("\\s+"));
    key.remove('"');
    key.remove("::text");
    // Runs after spaces and quotes are gone, when COLLATE "C" has become collatec and COLLATE
    // BINARY collatebinary. Example: "Cod_che" COLLATE "C" ends as cod_che.
    key.remove(QRegularExpression("collate(c|binary)\\b"));
    // Takes the parentheses off each single word in one pass over the text.
    key.replace(QRegularExpression("\\((\\w+)\\)"), "\\1");
    return key;
}

// Whether `collation` of the base open on `db` compares "a" and "A" as equal, asked of the engine itself.
bool ignoresCase(QSqlDatabase db, const QString& collation, bool postgres) {
    // Kept for the whole run, per engine and collation name, so each collation is asked once.
    static std::map<QString, bool> known;
    const QString name = (postgres ? "pg:" : "sqlite:") + collation;
    if (const auto found = known.find(name); found != known.end())
        return found->second;
    QSqlQuery query(db);
    // On PostgreSQL the name is quoted as an identifier, which keeps a name such as C as written;
    // SQLite's are used bare.
    const QString quoted = postgres ? '"' + collation + '"' : collation;
    // Failing to ask ends the whole run through qFatal, not just this test.
    if (!query.exec("SELECT 'a' = 'A' COLLATE " + quoted) || !query.next())
        qFatal("cannot ask the collation %s: %s", qPrintable(name), qPrintable(query.lastError().text()));
    return known[name] = query.value(0).toBool();
}

// The key expressions and the condition of an index, from the CREATE INDEX statement SQLite keeps.
QPair<QStringList, QString> partsOfIndex(const QString& statement) {
    // The first "(" opens the key list. depth counts nested parentheses: a comma splits keys only
    // at depth 0, and the ")" met at depth 0 closes the list. Example: "CREATE INDEX x ON
    // t(lower(a), b) WHERE c > 0" gives the keys lower(a) and b and the predicate c > 0.
    const qsizetype open = statement.indexOf('(');
    QStringList keys;
    int depth = 0;
    QString current;
    qsizetype at = open + 1;
    for (; at < statement.size(); ++at) {
        const QChar c = statement.at(at);
        if (c == '(')
            ++depth;
        // The post-decrement tests the depth before lowering it, so an inner ")" stays in its key
        // and only the outer one stops the loop.
        if (c == ')' && depth-- == 0)
            break;
        if (c == ',' && depth == 0) {
            keys << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    keys << current.trimmed();
    // What follows the list is the predicate when it starts with WHERE, that word cut off;
    // otherwise the predicate stays empty and the index holds every row.
    const QString rest = statement.mid(at + 1).trimmed();
    return {keys, rest.startsWith("WHERE", Qt::CaseInsensitive) ? rest.mid(5).trimmed() : QString()};
}

Description describeSqlite(QSqlDatabase db) {
    Description result;
    // The driver's handle is a QVariant holding the sqlite3 pointer, which
    // sqlite3_table_column_metadata needs.
    auto* handle = *static_cast<sqlite3* const*>(db.driver()->handle().constData());
    QSqlQuery tables(db);
    // "_" is a LIKE wildcard, so it is escaped to leave out only the tables whose names start with
    // sqlite_, SQLite's own.
    if (!tables.exec(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\'"))
        qFatal("%s", qPrintable(tables.lastError().text()));
    while (tables.next()) {
        const QString name = tables.value(0).toString();
        // Keyed in lower case like PostgreSQL's unquoted names; the name as written is still used
        // in the statements below.
        Table& table = result[name.toLower()];
        QSqlQuery columns(db);
        if (!columns.exec(QString("PRAGMA table_info(%1)").arg(name)))
            qFatal("%s", qPrintable(columns.lastError().text()));
        while (columns.next()) {
            const QString column = columns.value(1).toString();
            const char* type = nullptr;
            const char* collation = nullptr;
            int notNull = 0, primaryKey = 0, increment = 0;
            // Gives the declared type, the collation (BINARY where none was declared), the
            // not-null flag and whether the column is the primary key.
            if (sqlite3_table_column_metadata(handle, "main", name.toUtf8().constData(),
                                              column.toUtf8().constData(), &type, &collation, &notNull,
                                              &primaryKey, &increment) != SQLITE_OK)
                qFatal("no description of %s.%s", qPrintable(name), qPrintable(column));
            const QString family = familyOf(QString::fromUtf8(type));
            Column description{column.toLower(),
                               family,
                               notNull != 0,
                               family == "text" && ignoresCase(db, QString::fromUtf8(collation), false),
                               {}};
            // Each column of schema.sql is one line, its checks after its type.
            const QRegularExpression line("^\\s*" + column + "\\s+\\w+(.*)$",
                                          QRegularExpression::MultilineOption);
            // Takes the text after the name and its type word on the column's own line of the
            // CREATE TABLE text sqlite_master keeps. Example: a line "mate TEXT ... CHECK
            // (length(mate) <= 15)," leaves one CHECK, giving "length <= 15".
            const QString rest = line.match(tables.value(1).toString()).captured(1);
            // Splitting at CHECK leaves the text before the first one as the first part, which
            // mid(1) drops; each part left is one check.
            for (const QString& check : rest.split("CHECK").mid(1))
                description.rules << ruleOf(check);
            // An INTEGER PRIMARY KEY is the rowid: never none, and its own unique index, as PostgreSQL's
            // primary key is.
            if (primaryKey != 0 && family == "integer") {
                description.notNull = true;
                // Named as PostgreSQL names a primary key's index, the table followed by _pkey, so
                // indexes() finds the two under one name.
                Index& key = table.indexes[name.toLower() + "_pkey"];
                key.unique = true;
                key.keys << column.toLower();
            }
            table.columns << description;
        }
        // A table without an INTEGER PRIMARY KEY has the implicit rowid, which a server base's table holds as
        // its last column, with its unique index.
        if (!table.indexes.contains(name.toLower() + "_pkey")) {
            table.columns << Column{"rowid", "integer", true, false, {}};
            Index& rowid = table.indexes[name.toLower() + "_rowid"];
            rowid.unique = true;
            rowid.keys << "rowid";
        }
        QSqlQuery indexes(db);
        // sqlite_master holds no index for an INTEGER PRIMARY KEY, which is the rowid itself; that
        // is why its index was added above.
        if (!indexes.exec(
                QString("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1'")
                    .arg(name)))
            qFatal("%s", qPrintable(indexes.lastError().text()));
        while (indexes.next()) {
            const QString indexName = indexes.value(0).toString();
            const auto [expressions, predicate] = partsOfIndex(indexes.value(1).toString());
            Index& index = table.indexes[indexName.toLower()];
            index.predicate = predicate;
            QSqlQuery keys(db);
            // index_xinfo gives one row per key: its position (0), its column's name (2), null for
            // an expression, its collation (4) and whether it is a key (5). An expression's text
            // is taken from the CREATE INDEX statement at the same position.
            if (!keys.exec(QString("PRAGMA index_xinfo(%1)").arg(indexName)))
                qFatal("%s", qPrintable(keys.lastError().text()));
            while (keys.next()) {
                if (!keys.value(5).toBool()) // the rowid every SQLite index ends with
                    continue;
                const int position = keys.value(0).toInt();
                QString key = keys.value(2).isNull() ? expressions.value(position) : keys.value(2).toString();
                // The key's own collation sets the case flag, so an index with its own COLLATE is
                // judged by it, not by its column's.
                index.keys << normalised(key) + (ignoresCase(db, keys.value(4).toString(), false)
                                                     ? " case-insensitive"
                                                     : "");
            }
            QSqlQuery unique(db);
            if (!unique.exec(QString("SELECT \"unique\" FROM pragma_index_list('%1') WHERE name = '%2'")
                                 .arg(name, indexName)) ||
                !unique.next())
                qFatal("%s", qPrintable(unique.lastError().text()));
            index.unique = unique.value(0).toBool();
        }
    }
    return result;
}

Description describePostgres(QSqlDatabase db) {
    Description result;
    QSqlQuery columns(db);
    // Reads each column of the ordinary tables of the current schema, system columns (attnum <= 0)
    // and dropped ones left out, in table and declared order; format_type with no modifier gives
    // the bare type name familyOf and rangeOfType know.
    if (!columns.exec("SELECT c.relname, a.attname, format_type(a.atttypid, NULL), a.attnotnull, "
                      "coalesce(l.collname, '') "
                      "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                      "JOIN pg_attribute a ON a.attrelid = c.oid "
                      "LEFT JOIN pg_collation l ON l.oid = a.attcollation "
                      "WHERE n.nspname = current_schema() AND c.relkind = 'r' AND a.attnum > 0 "
                      "AND NOT a.attisdropped ORDER BY c.relname, a.attnum"))
        qFatal("%s", qPrintable(columns.lastError().text()));
    while (columns.next()) {
        const QString family = familyOf(columns.value(2).toString());
        const QString collation = columns.value(4).toString();
        // relname keeps an unquoted name in lower case, matching describeSqlite's keys; the range
        // the type holds by itself is the column's first rule.
        result[columns.value(0).toString()].columns
            << Column{columns.value(1).toString(),
                      family,
                      columns.value(3).toBool(),
                      family == "text" && !collation.isEmpty() && ignoresCase(db, collation, true),
                      {rangeOfType(columns.value(2).toString())}};
    }
    // A check replaces the range the type holds by itself: SQLite has that check, or a narrower one.
    std::set<std::pair<QString, QString>> checked;
    QSqlQuery checks(db);
    // One row per check and per column it names, so a check over two columns counts for each.
    if (!checks.exec("SELECT c.relname, a.attname, pg_get_constraintdef(k.oid) "
                     "FROM pg_constraint k JOIN pg_class c ON c.oid = k.conrelid "
                     "JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = ANY (k.conkey) "
                     "WHERE n.nspname = current_schema() AND k.contype = 'c'"))
        qFatal("%s", qPrintable(checks.lastError().text()));
    while (checks.next()) {
        for (Column& column : result[checks.value(0).toString()].columns) {
            if (column.name != checks.value(1).toString())
                continue;
            // insert reports true only the first time, which is when the seeded range is dropped.
            if (checked.insert({checks.value(0).toString(), column.name}).second)
                column.rules.clear();
            column.rules << ruleOf(checks.value(2).toString());
        }
    }
    // Drops the empty text rangeOfType gave a type with no range of its own, which would otherwise
    // show as a rule.
    for (auto& [name, table] : result) {
        for (Column& column : table.columns)
            column.rules.removeAll(QString());
    }
    QSqlQuery keys(db);
    // One row per key of each index: k runs over the key columns only, indnkeyatts leaving out
    // INCLUDE columns; pg_get_indexdef with k gives that key's text, and indcollation, counted
    // from 0, its collation at k - 1. The ORDER BY keeps the keys in position order.
    if (!keys.exec(
            "SELECT t.relname, i.relname, x.indisunique, coalesce(pg_get_expr(x.indpred, x.indrelid), ''), "
            "pg_get_indexdef(x.indexrelid, k, true), "
            "coalesce((SELECT collname FROM pg_collation WHERE oid = x.indcollation[k - 1]), '') "
            "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid "
            "JOIN pg_class t ON t.oid = x.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
            "CROSS JOIN LATERAL generate_series(1, x.indnkeyatts) AS k "
            "WHERE n.nspname = current_schema() ORDER BY t.relname, i.relname, k"))
        qFatal("%s", qPrintable(keys.lastError().text()));
    while (keys.next()) {
        // Uniqueness and predicate are the same on each row of an index, so setting them again
        // changes nothing; only the keys add up.
        Index& index = result[keys.value(0).toString()].indexes[keys.value(1).toString()];
        index.unique = keys.value(2).toBool();
        index.predicate = keys.value(3).toString();
        const QString collation = keys.value(5).toString();
        index.keys << normalised(keys.value(4).toString()) +
                          (!collation.isEmpty() && ignoresCase(db, collation, true) ? " case-insensitive"
                                                                                    : "");
    }
    return result;
}

// Example: a required, case-insensitive text column limited to 15 shows as "mate text not null
// case-insensitive [length <= 15]"; columns() compares these lines.
QString shown(const Column& column) {
    return QString("%1 %2%3%4%5")
        .arg(column.name, column.family, column.notNull ? " not null" : "",
             column.caseInsensitive ? " case-insensitive" : "",
             column.rules.isEmpty() ? QString() : " [" + column.rules.join(", ") + "]");
}

// The name is left out, as indexes() already matches by it, and the predicate is shown only as
// "partial": its text is not compared.
QString shown(const Index& index) {
    return QString("%1(%2)%3")
        .arg(index.unique ? "unique " : "", index.keys.join(", "),
             index.predicate.isEmpty() ? "" : " partial");
}

QString shownValue(const QVariant& value) {
    if (!value.isValid())
        return "NULL";
    const QString text = value.toString();
    // At most 20 characters are shown, "..." marking a cut, so a 5000-character probe keeps a
    // failure message short.
    return '\'' + text.left(20) + (text.size() > 20 ? "...'" : "'");
}

// The outcome of storing `value` in `table`.`column` where `existing` (when valid) was stored first:
// "stored", "refused", or whether `condition` holds for the stored row ("true", "false"). Nothing stays in
// the base.
QString outcomeOf(QSqlDatabase db, const QString& table, const QString& column, const QVariant& existing,
                  const QVariant& value, const QString& condition = {}) {
    // Everything runs in one transaction rolled back at the end, so no row stays and the same key
    // can be probed by call after call.
    if (!db.transaction())
        qFatal("no transaction: %s", qPrintable(db.lastError().text()));
    QString outcome = "refused";
    QSqlQuery first(db);
    QSqlQuery insert(db);
    QSqlQuery check(db);
    const QString statement = QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, column);
    // The existing row goes in first; its failure ends the run, as the outcome would then say
    // nothing about the value.
    if (existing.isValid()) {
        first.prepare(statement);
        first.addBindValue(existing);
        if (!first.exec())
            qFatal("the row before could not be stored: %s", qPrintable(first.lastError().text()));
    }
    insert.prepare(statement);
    insert.addBindValue(value);
    // On PostgreSQL a failed statement leaves the transaction aborted until rollback, so nothing
    // more runs after a refusal; the condition is read only after a success.
    if (insert.exec()) {
        outcome = "stored";
        if (!condition.isEmpty()) {
            // Evaluated over the table and only its first row read; callers pass a condition only
            // without an existing row, so that row is the value just stored.
            if (!check.exec(QString("SELECT CASE WHEN %1 THEN 1 ELSE 0 END FROM %2").arg(condition, table)) ||
                !check.next())
                qFatal("%s: %s", qPrintable(condition), qPrintable(check.lastError().text()));
            outcome = check.value(0).toInt() == 1 ? "true" : "false";
            // The reading statement is finished before the rollback, so none is left open on the
            // transaction.
            check.finish();
        }
    }
    if (!db.rollback())
        qFatal("no rollback: %s", qPrintable(db.lastError().text()));
    return outcome;
}

} // namespace

// The server is the first member, so it is built before and destroyed after the workspace and the
// connections; both bases are set up once in initTestCase and their descriptions kept for every
// test.
class TestSchemaEngines : public QObject {
    Q_OBJECT

    testing::PostgresServer server_;
    testing::TempWorkspace folder_;
    QSqlDatabase sqlite_;
    QSqlDatabase postgres_;
    Description sqliteTables_;
    Description postgresTables_;

private slots:
    void initTestCase() {
        sqlite_ = QSqlDatabase::addDatabase("QSQLITE", "engines-sqlite");
        sqlite_.setDatabaseName(folder_.addBase("probe"));
        QVERIFY2(sqlite_.open(), qPrintable(sqlite_.lastError().text()));

        TAVORIN_START_POSTGRES(server_);
        postgres_ = server_.connect("engines-postgres");
        QVERIFY2(postgres_.isOpen(), qPrintable(postgres_.lastError().text()));
        // The server schema is made in one transaction, so a statement that fails leaves no
        // half-made base.
        QVERIFY(postgres_.transaction());
        QSqlQuery query(postgres_);
        for (const QString& statement : store::schema::statementsOf(store::schema::postgresSql()))
            QVERIFY2(query.exec(statement), qPrintable(statement + "\n" + query.lastError().text()));
        QVERIFY2(postgres_.commit(), qPrintable(postgres_.lastError().text()));

        // Described once; each test below reads these two descriptions.
        sqliteTables_ = describeSqlite(sqlite_);
        postgresTables_ = describePostgres(postgres_);
    }

    void cleanupTestCase() {
        // Each handle is closed and emptied before its connection is removed by name, as
        // removeDatabase warns of a connection still referred to.
        for (QSqlDatabase* db : {&sqlite_, &postgres_}) {
            db->close();
            *db = {};
        }
        QSqlDatabase::removeDatabase("engines-sqlite");
        QSqlDatabase::removeDatabase("engines-postgres");
    }

    void sameTablesAndVersion() {
        QStringList expected;
        // Lower case, as the descriptions' keys are; std::map gives its keys in the code-unit
        // order QStringList::sort uses, so the lists line up.
        for (const QString& table : store::schema::tableNames())
            expected << table.toLower();
        expected.sort();
        QStringList inSqlite, inPostgres;
        for (const auto& [name, table] : sqliteTables_)
            inSqlite << name;
        for (const auto& [name, table] : postgresTables_)
            inPostgres << name;
        QCOMPARE(inSqlite, expected);
        // PostgreSQL has no user_version: its version is the one row of tavorin_schema.
        expected << "tavorin_schema";
        expected.sort();
        QCOMPARE(inPostgres, expected);

        QSqlQuery version(postgres_);
        QVERIFY(version.exec("SELECT version FROM tavorin_schema"));
        QVERIFY(version.next());
        QCOMPARE(version.value(0).toInt(), store::schema::version());
        QVERIFY(!version.next());
        // The version table must keep to one row: a second insert is refused.
        QVERIFY2(!version.exec("INSERT INTO tavorin_schema (version) VALUES (1)"), "a second version row");
    }

    void columns_data() {
        QTest::addColumn<QString>("table");
        for (const QString& table : store::schema::tableNames())
            QTest::newRow(qPrintable(table)) << table.toLower();
    }

    void columns() {
        QFETCH(QString, table);
        const QList<Column>& inSqlite = sqliteTables_[table].columns;
        const QList<Column>& inPostgres = postgresTables_[table].columns;
        QStringList differences;
        // Columns are compared by position up to the longer list, the side that runs out showing
        // "nothing", and every difference is gathered before failing, so one run reports them all.
        for (qsizetype i = 0; i < std::max(inSqlite.size(), inPostgres.size()); ++i) {
            const QString a = i < inSqlite.size() ? shown(inSqlite[i]) : "nothing";
            const QString b = i < inPostgres.size() ? shown(inPostgres[i]) : "nothing";
            if (a != b)
                differences
                    << QString("%1, column %2: SQLite has %3, PostgreSQL %4").arg(table).arg(i + 1).arg(a, b);
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
        // Without this a table missing from both engines would pass, operator[] having given each
        // side an empty one.
        QVERIFY(!inSqlite.isEmpty());
    }

    // The same rows as columns(), one per table.
    void indexes_data() { columns_data(); }

    void indexes() {
        QFETCH(QString, table);
        const auto& inSqlite = sqliteTables_[table].indexes;
        const auto& inPostgres = postgresTables_[table].indexes;
        QStringList differences;
        // Each SQLite index must exist on the server under the same lower-case name and show the
        // same, and the loop after it reports each server index SQLite lacks, so neither engine
        // has one the other does not.
        for (const auto& [name, index] : inSqlite) {
            const auto other = inPostgres.find(name);
            if (other == inPostgres.end())
                differences << QString("%1: the index %2 %3 is missing from PostgreSQL")
                                   .arg(table, name, shown(index));
            else if (shown(index) != shown(other->second))
                differences << QString("%1: the index %2 is %3 in SQLite, %4 in PostgreSQL")
                                   .arg(table, name, shown(index), shown(other->second));
        }
        for (const auto& [name, index] : inPostgres) {
            if (!inSqlite.contains(name))
                differences
                    << QString("%1: the index %2 %3 is PostgreSQL's alone").arg(table, name, shown(index));
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join('\n')));
    }

    // A partial index holds the same rows on both engines: each condition, as the engine itself keeps it, is
    // tried on the same values.
    void partialIndexes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("column");
        // One row for each partial index of SQLite and each column its predicate names as a whole
        // word, in any case.
        for (const auto& [table, description] : sqliteTables_) {
            for (const auto& [name, index] : description.indexes) {
                if (index.predicate.isEmpty())
                    continue;
                for (const Column& column : description.columns) {
                    if (index.predicate.contains(QRegularExpression(
                            "\\b" + column.name + "\\b", QRegularExpression::CaseInsensitiveOption)))
                        QTest::newRow(qPrintable(name + " " + column.name)) << table << name << column.name;
                }
            }
        }
    }

    void partialIndexes() {
        QFETCH(QString, table);
        QFETCH(QString, index);
        QFETCH(QString, column);
        const QString inSqlite = sqliteTables_[table].indexes[index].predicate;
        const QString inPostgres = postgresTables_[table].indexes[index].predicate;
        // The server's index must have a predicate too; its text is never compared, only what it
        // gives for each probe.
        QVERIFY2(!inPostgres.isEmpty(), "PostgreSQL's index holds every row");
        // The probes stay near the shape of 26/00001 and differ from it by a digit too many or too
        // few, a letter, the separator, a trailing space, digits of another script, an empty text
        // or a wildcard, so each predicate must agree on each.
        for (const char* probe : {"26/00001", "99/99999", "26/0001", "2600001", "26/0000a", "ab/00001",
                                  "26-00001", "6/000012", "26/00001 ", "\u0662\u0666/00001", "", "*"}) {
            const QString value = QString::fromUtf8(probe);
            // The column is stored alone and each engine's own predicate is read on that row,
            // giving "true" or "false", or "refused" where the base refuses the value.
            const QString a = outcomeOf(sqlite_, table, column, {}, value, inSqlite);
            const QString b = outcomeOf(postgres_, table, column, {}, value, inPostgres);
            QVERIFY2(
                a == b,
                qPrintable(QString("%1 = '%2': %3 in SQLite, %4 in PostgreSQL").arg(column, value, a, b)));
        }
    }

    // The base itself refuses what does not fit a column, and accepts what does, on both engines.
    void checks_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("existing"); // stored first when valid
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        const QVariant none;
        auto row = [&](const char* name, const char* table, const char* column, const QVariant& existing,
                       const QVariant& value, bool accepted) {
            QTest::newRow(name) << table << column << existing << value << accepted;
        };
        // Fifteen two-byte letters go in: the limit counts characters.
        row("registration of 15", "vehicule", "mate", none, QString(15, QChar(0x0628)), true);
        row("registration of 16", "vehicule", "mate", none, QString(16, 'X'), false);
        row("memo of any length", "vehicule", "OBS", none, QString(5000, 'x'), true);
        row("leap day", "CONTRAT_CLI", "jou_deb", none, "2024-02-29", true);
        row("leap day of 2000", "CONTRAT_CLI", "jou_deb", none, "2000-02-29", true);
        row("no date", "CONTRAT_CLI", "jou_deb", none, none, true);
        row("impossible 30 February", "CONTRAT_CLI", "jou_deb", none, "2026-02-30", false);
        row("29 February of 2023", "CONTRAT_CLI", "jou_deb", none, "2023-02-29", false);
        row("29 February of 1900", "CONTRAT_CLI", "jou_deb", none, "1900-02-29", false);
        row("31 April", "Facture", "date_fac", none, "2026-04-31", false);
        row("month 13", "Charge", "DAT_charg", none, "2026-13-01", false);
        row("day 0", "client", "dat_pas", none, "2026-01-00", false);
        row("month of one digit", "reservation", "dat_res", none, "2026-2-01", false);
        row("date as shown", "reservation", "dat_fin", none, "12/12/2026", false);
        row("date with a space", "vehicule", "da_fi_as", none, "2026-01-01 ", false);
        row("date with a time", "vehicule", "da_fi_sc", none, "2026-01-01 10:00", false);
        row("date in Arabic digits", "Date_facture", "date_fac", none, "\u0662\u0660\u0662\u0666-01-01",
            false);
        row("empty date", "Voiture_consomation", "dat_con", none, "", false);
        row("yes", "vehicule", "despo", none, 1, true);
        row("yes/no of 2", "vehicule", "despo", none, 2, false);
        row("yes/no of -1", "Agence", "orth_mont", none, -1, false);
        row("yes/no as a word", "vehicule", "choix", none, "oui", false);
        row("short at its end", "vehicule", "forc", none, -32768, true);
        row("short beyond", "vehicule", "forc", none, 32768, false);
        row("long at its end", "vehicule", "JOU", none, 2147483647LL, true);
        row("long beyond", "vehicule", "JOU", none, 2147483648LL, false);
        row("long below", "CONTRAT_CLI", "joure", none, -2147483649LL, false);
        row("whole number as text", "Charge", "NUM_CHA", none, "abc", false);
        row("decimal beyond 32 bits", "Facture", "total", none, 123456789012345LL, true);
        row("double", "vehicule", "z_kelo_ini", none, 1.25, true);
        row("double as text", "vehicule", "z_kelo_ini", none, "abc", false);
        row("photo", "vehicule", "PHOTO", none, QByteArray("\x89PNG\0\x01", 6), true);
        // A row given an existing value stores it first, so these try uniqueness: a key differing
        // only in case is refused, another key or an accented letter goes in, and Facture's
        // cod_fac takes one value twice, so it has no unique index.
        row("registration in another case", "vehicule", "mate", "ab-123-16", "AB-123-16", false);
        row("another registration", "vehicule", "mate", "ab-123-16", "ab-123-17", true);
        row("registration with an accent", "vehicule", "mate", "E-1", "\u00c9-1", true);
        row("Arabic registration twice", "vehicule", "mate", "\u0628-1", "\u0628-1", false);
        row("driver code in another case", "Chauffeur", "cod_che", "a1", "A1", false);
        row("client code in another case", "client", "cod_cli", "c001x", "C001X", false);
        row("company code in another case", "Societe", "cod_soc", "s1", "S1", false);
        row("contract number in another case", "contrat_soc", "cod_cont", "ab/00001", "AB/00001", false);
        row("charge number twice", "Charge", "NUM_CHA", 5, 5, false);
        row("invoice line number twice", "Facture", "cod_fac", "F1", "F1", true);
    }

    void checks() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, existing);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        const QString expected = accepted ? "stored" : "refused";
        // Each row runs on both engines in turn; a failure names the engine, as in "SQLite:
        // vehicule.mate = 'XXXXXXXXXXXXXXXX' stored, expected refused".
        for (const auto& [engine, db] : {std::pair{"SQLite", sqlite_}, std::pair{"PostgreSQL", postgres_}}) {
            const QString outcome = outcomeOf(db, table, column, existing, value);
            QVERIFY2(outcome == expected,
                     qPrintable(QString("%1: %3.%4 = %5 %2, expected %6")
                                    .arg(engine, outcome, table, column, shownValue(value), expected)));
        }
    }

    // A key is found whatever the case it is typed in; a plain text column is not.
    void equality_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sought");
        QTest::addColumn<bool>("found");
        QTest::newRow("registration") << "vehicule"
                                      << "mate"
                                      << "ab-123-16"
                                      << "AB-123-16" << true;
        QTest::newRow("contract number") << "CONTRAT_CLI"
                                         << "cod_cont"
                                         << "ab/00001"
                                         << "Ab/00001" << true;
        // É is not folded to E, so the accent keeps the two apart even in a case-insensitive key.
        QTest::newRow("accent kept") << "vehicule"
                                     << "mate"
                                     << "E-1"
                                     << "\u00c9-1" << false;
        QTest::newRow("name") << "client"
                              << "nom"
                              << "benali"
                              << "BENALI" << false;
        QTest::newRow("invoice number") << "Facture"
                                        << "cod_fac"
                                        << "f1"
                                        << "F1" << false;
    }

    void equality() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, sought);
        QFETCH(bool, found);
        // Written out, as a search's own constant would be: the comparison takes the column's collation.
        const QString condition = QString("%1 = '%2'").arg(column, sought);
        // Example: mate stored as ab-123-16 and sought as AB-123-16 reads "true" on both engines;
        // cod_fac stored as f1 and sought as F1 reads "false".
        const QString expected = found ? "true" : "false";
        QCOMPARE(outcomeOf(sqlite_, table, column, {}, stored, condition), expected);
        QCOMPARE(outcomeOf(postgres_, table, column, {}, stored, condition), expected);
    }
};

QTEST_GUILESS_MAIN(TestSchemaEngines)
#include "test_schema_engines.moc"
