#pragma once

// The same statements as the program runs them, straight through SQLite's C API: the yardstick every case of
// the benchmark is measured against.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

struct sqlite3;
struct sqlite3_stmt;
class QSqlDatabase;

namespace bench::raw {

struct Value {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes; // UTF-8 text or blob

    static Value text(const QString& text) { return {Kind::Text, 0, 0, text.toUtf8()}; }
    static Value whole(qint64 value) { return {Kind::Integer, value, 0, {}}; }
};

// One statement as the program ran it: its text with placeholders, the values bound to its parameters (the
// first is parameter 1) and how many rows were read; -1 reads to the end.
struct Statement {
    QByteArray sql;
    QList<Value> values;
    qint64 rows = -1;
};
using Script = QList<Statement>;

// A connection of our own to a base file.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens `path` with the program's journal and sync settings, so that writes cost what the program's do.
    QString open(const QString& path, bool writable);
    void close();
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The sqlite3 handle under one of Qt's QSQLITE connections; null when the driver is not SQLite.
sqlite3* handleOf(const QSqlDatabase& database);

// Runs the statements in order: prepare, bind, step through their rows reading every column, finalize; as a
// one-off statement of the program does. A failure inside an open transaction rolls it back. Returns the
// error, empty on success.
QString run(sqlite3* db, const Script& script);
// Every row of a query, for setting a case up.
QList<QList<Value>> rows(sqlite3* db, const QByteArray& sql, const QList<Value>& values, QString* problem);
// The statement that stores `row` as a new row of `table`, every column in the table's order.
Statement insertRow(const QByteArray& table, const QList<Value>& row);
// EXPLAIN QUERY PLAN of the statement with its values, one line a step, indented by depth.
QStringList queryPlan(sqlite3* db, const Statement& statement);
// What each case runs, with the plan of every statement (once each; a SCAN marked "!"), as the benchmark's
// report lists them.
QStringList planLines(sqlite3* db, const QList<std::pair<QString, Script>>& recorded);

// Records what the program runs on a connection, while it lives: each statement's text, the values bound to
// it (read back from sqlite3_expanded_sql) and the rows it gave.
class Recorder {
public:
    explicit Recorder(sqlite3* db);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    Script script() const { return script_; }
    // Why a statement's values could not be read back; empty when all were.
    QString problem() const { return problem_; }

private:
    static int trace(unsigned type, void* context, void* statement, void* detail);

    sqlite3* db_;
    Script script_;
    QHash<sqlite3_stmt*, qsizetype> running_;
    QString problem_;
};

} // namespace bench::raw
