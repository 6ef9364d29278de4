#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace store {

// What a write did to one row.
enum class Operation { Added = 0, Changed = 1, Removed = 2 };

// One row a write added, changed or removed, as the journal keeps it.
struct RowChange {
    QString table; // as the schema spells it
    QString key;   // the row's key as the journal shows it
    Operation operation = Operation::Added;
    QJsonObject before; // the whole row removed; the changed columns' old values
    QJsonObject after;  // the whole row added; the changed columns' new values
};

// The key columns by which the journal names a row of `table`; empty for a table whose rows have no key of
// their own (they are named by their place, "#12").
QStringList journalKeyColumns(const QString& table);
// What the journal keeps of a column's value when it must not be kept itself (a password hash), else empty.
bool isWithheld(const QString& table, const QString& column);

// Every row the base's one connection changes, gathered while a transaction runs and written into the table
// journal just before it commits, so that the journal and the change are stored together or not at all.
// SQLite tells each row before it changes (its pre-update hook): no write of the program can go unrecorded,
// whichever statement makes it. A server base records its rows by a trigger of its own instead.
class ChangeLog {
public:
    ChangeLog() = default;
    ~ChangeLog();
    ChangeLog(const ChangeLog&) = delete;
    ChangeLog& operator=(const ChangeLog&) = delete;

    // Starts listening to the connection behind `db`; false when it is no SQLite connection.
    bool attach(const QSqlDatabase& db);
    void detach();

    // A transaction began: what was gathered before belongs to nobody.
    void begin() { pending_.clear(); }
    // Writes what was gathered as journal rows signed by `who`, in the transaction still open on `db`.
    // Returns false with the query's error in `error` when a row could not be written.
    bool write(QSqlDatabase db, const QString& who, QSqlError* error);
    // The transaction was rolled back: nothing it gathered happened.
    void discard() { pending_.clear(); }

    const QList<RowChange>& pending() const { return pending_; }

private:
    static void onChange(void* self, sqlite3* db, int operation, const char* database, const char* table,
                         qint64 oldRowid, qint64 newRowid);
    void record(sqlite3* db, int operation, const QString& table, qint64 oldRowid, qint64 newRowid);
    const QStringList& columnsOf(const QString& table) const;

    sqlite3* connection_ = nullptr;
    QHash<QString, QStringList> columns_; // by table name in lower case
    QList<RowChange> pending_;
    QSet<QString> unjournaled_; // tables written outside a transaction, already told of
};

} // namespace store
