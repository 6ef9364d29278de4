/*
 * Records each row write to the base's own tables as SQLite makes it, through the pre-update hook,
 * and later writes the gathered changes into the journal table. attach takes the raw sqlite3
 * handle from the Qt driver, reads every table's column names first, and installs onChange, which
 * filters tables and passes the write to record. record turns the old and new values into JSON
 * objects and a readable key, and queues a RowChange in pending_. write inserts the queue with one
 * timestamp and signer and empties it only when every insert succeeded; detach, also called by the
 * destructor, removes the hook and drops all state.
 */
#include "store/change_log.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>

// The pre-update hook is declared only for a library built with it, as Debian's is.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1
#include <sqlite3.h>

namespace store {

namespace {

// The key columns of each table, by the table's name in lower case.
const QHash<QString, QStringList>& keyColumns() {
    // Tables missing here are keyed by rowid in the journal; the order of each list is the order
    // in which the key's parts are joined.
    static const QHash<QString, QStringList> keys = {
        {QStringLiteral("vehicule"), {QStringLiteral("mate")}},
        {QStringLiteral("client"), {QStringLiteral("cod_cli")}},
        {QStringLiteral("societe"), {QStringLiteral("cod_soc")}},
        {QStringLiteral("contrat_cli"), {QStringLiteral("cod_cont")}},
        {QStringLiteral("contrat_soc"), {QStringLiteral("cod_cont")}},
        {QStringLiteral("chauffeur"), {QStringLiteral("cod_che")}},
        {QStringLiteral("facture"), {QStringLiteral("cod_fac"), QStringLiteral("date_fac")}},
        {QStringLiteral("date_facture"), {QStringLiteral("cod_fac"), QStringLiteral("date_fac")}},
        {QStringLiteral("voiture_consomation"), {QStringLiteral("cod_mat"), QStringLiteral("dat_con")}},
        {QStringLiteral("charge"), {QStringLiteral("NUM_CHA")}},
        {QStringLiteral("tbale_charg"), {QStringLiteral("charge")}},
        {QStringLiteral("reservation"), {QStringLiteral("mate"), QStringLiteral("dat_res")}},
        {QStringLiteral("utilisateur"), {QStringLiteral("nom")}},
    };
    return keys;
}

// What the journal shows of a withheld value: that it is there, never what it is.
const QString withheldMark = QStringLiteral("***");

// Text is read with its byte count rather than up to a terminator; a NULL, or any type not listed,
// becomes JSON null.
QJsonValue jsonOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QJsonValue(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QJsonValue(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QJsonValue(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                                            sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        // A picture says only that it is there and its size: the journal must not double the base.
        return QJsonValue(QStringLiteral("[%1 octets]").arg(sqlite3_value_bytes(value)));
    default:
        return QJsonValue(QJsonValue::Null);
    }
}

// Values of different storage classes never match, so integer 1 against real 1.0 counts as a
// change. Text and blobs are compared byte by byte; two empty ones match without their pointers
// being read.
bool sameValue(sqlite3_value* a, sqlite3_value* b) {
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT:
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const int bytes = sqlite3_value_bytes(a);
        if (bytes != sqlite3_value_bytes(b))
            return false;
        const void* left =
            type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
        const void* right =
            type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
        return bytes == 0 || std::memcmp(left, right, size_t(bytes)) == 0;
    }
    }
}

// A number goes through QVariant because QJsonValue::toString gives an empty string for anything
// that is not a string; a null key value likewise becomes an empty part.
QString textOf(const QJsonValue& value) {
    if (value.isDouble()) {
        const QVariant number = value.toVariant();
        return number.toString();
    }
    return value.toString();
}

} // namespace

// A table without listed keys gives an empty list, which record turns into a rowid key.
QStringList journalKeyColumns(const QString& table) {
    return keyColumns().value(table.toLower());
}

// Only utilisateur.mot_passe is withheld, matched whatever the case of either name.
bool isWithheld(const QString& table, const QString& column) {
    return table.compare(QLatin1String("utilisateur"), Qt::CaseInsensitive) == 0 &&
           column.compare(QLatin1String("mot_passe"), Qt::CaseInsensitive) == 0;
}

// Removes the hook so that SQLite is never left calling into a destroyed object.
ChangeLog::~ChangeLog() {
    detach();
}

bool ChangeLog::attach(const QSqlDatabase& db) {
    // Detaching first keeps a second attach from leaving the hook on the previous connection or
    // stale columns in the cache.
    detach();
    QSqlDriver* driver = db.driver();
    if (!driver)
        return false;
    const QVariant handle = driver->handle();
    // Only the SQLite driver reports its handle as this type; any other driver is declined before
    // the cast.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    connection_ = *static_cast<sqlite3* const*>(handle.data());
    if (!connection_)
        return false;
    // The hook may not run a statement of its own: the columns of every table are read now.
    QSqlQuery tables(db);
    tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QSqlQuery info(db);
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        QStringList names;
        // Rows come in column order, the same index the pre-update functions take; field 1 of each
        // row is the column's name.
        info.exec(QStringLiteral("PRAGMA main.table_info(\"%1\")").arg(table));
        while (info.next())
            names << info.value(1).toString();
        columns_.insert(table.toLower(), names);
    }
    // The hook gets `this`, so the object must stay at this address until detach runs.
    sqlite3_preupdate_hook(connection_, &ChangeLog::onChange, this);
    return true;
}

// Clearing unjournaled_ lets the outside-transaction warning be given again after the next attach.
void ChangeLog::detach() {
    if (connection_)
        sqlite3_preupdate_hook(connection_, nullptr, nullptr);
    connection_ = nullptr;
    columns_.clear();
    unjournaled_.clear();
    pending_.clear();
}

void ChangeLog::onChange(void* self, sqlite3* db, int operation, const char* database, const char* table,
                         qint64 oldRowid, qint64 newRowid) {
    // Only the base's own tables: not a temporary table, not a copy VACUUM makes, not the journal itself.
    if (qstrcmp(database, "main") != 0 || qstrnicmp(table, "sqlite_", 7) == 0 ||
        qstricmp(table, "journal") == 0)
        return;
    // The cast is sound only because attach registered this very object as the hook's argument.
    static_cast<ChangeLog*>(self)->record(db, operation, QString::fromUtf8(table), oldRowid, newRowid);
}

const QStringList& ChangeLog::columnsOf(const QString& table) const {
    static const QStringList none;
    const auto found = columns_.constFind(table.toLower());
    return found == columns_.constEnd() ? none : *found;
}

void ChangeLog::record(sqlite3* db, int operation, const QString& table, qint64 oldRowid, qint64 newRowid) {
    // Every write of the program runs in a Transaction, which writes the journal before it commits; one in
    // SQLite's own statement transaction would go unrecorded (said once a table, for the log).
    if (sqlite3_get_autocommit(db) && !unjournaled_.contains(table)) {
        unjournaled_.insert(table);
        qWarning("A write to %s outside a transaction leaves no journal row", qPrintable(table));
    }
    const QStringList& columns = columnsOf(table);
    // The loop stops at the shorter of SQLite's column count and the cached list, so a column
    // missing from the cache is skipped rather than misnamed.
    const int count = sqlite3_preupdate_count(db);
    RowChange change;
    change.table = table;
    const QStringList keys = journalKeyColumns(table);
    QStringList keyParts(keys.size());
    const auto keep = [&](QJsonObject& row, const QString& column, sqlite3_value* value) {
        QJsonValue json = jsonOf(value);
        if (isWithheld(table, column) && !json.isNull())
            json = withheldMark;
        row.insert(column, json);
    };
    const auto noteKey = [&](const QString& column, sqlite3_value* value) {
        if (const qsizetype at = keys.indexOf(column); at >= 0)
            keyParts[at] = textOf(jsonOf(value));
    };
    for (int i = 0; i < count && i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        sqlite3_value* before = nullptr;
        sqlite3_value* after = nullptr;
        // Old values exist only for an update or a delete, new values only for an insert or an
        // update.
        if (operation != SQLITE_INSERT)
            sqlite3_preupdate_old(db, i, &before);
        if (operation != SQLITE_DELETE)
            sqlite3_preupdate_new(db, i, &after);
        // The key as the row is named after the write, or before it when it is removed.
        noteKey(column, after ? after : before);
        switch (operation) {
        case SQLITE_INSERT:
            // An insert or a delete keeps only its non-null columns, which keeps each journal row
            // short.
            if (sqlite3_value_type(after) != SQLITE_NULL)
                keep(change.after, column, after);
            break;
        case SQLITE_DELETE:
            if (sqlite3_value_type(before) != SQLITE_NULL)
                keep(change.before, column, before);
            break;
        default:
            // An update keeps both sides, and only of the columns whose value differs.
            if (!sameValue(before, after)) {
                keep(change.before, column, before);
                keep(change.after, column, after);
            }
            break;
        }
    }
    switch (operation) {
    case SQLITE_INSERT:
        change.operation = Operation::Added;
        break;
    case SQLITE_DELETE:
        change.operation = Operation::Removed;
        break;
    default:
        // A write that leaves the row as it was changed nothing.
        if (change.after.isEmpty() && oldRowid == newRowid)
            return;
        change.operation = Operation::Changed;
        break;
    }
    // Without key columns the key is "#" and the rowid, the old one for a delete; otherwise the
    // parts are joined in list order, so cod_fac 12 and date_fac "A" give "12 · A", cut to 100
    // characters.
    change.key = keys.isEmpty() ? QStringLiteral("#%1").arg(operation == SQLITE_DELETE ? oldRowid : newRowid)
                                : keyParts.join(QStringLiteral(" · ")).left(100);
    pending_.append(std::move(change));
}

bool ChangeLog::write(QSqlDatabase db, const QString& who, QSqlError* error) {
    if (pending_.isEmpty())
        return true;
    // One local timestamp, with no time zone, marks the whole batch.
    const QString when = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO journal (quand, qui, tabl, cle, operation, avant, apres) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const auto json = [](const QJsonObject& row) {
        return row.isEmpty() ? QVariant()
                             : QVariant(QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact)));
    };
    // An empty signer is stored as NULL, not as an empty string.
    const QVariant signer = who.isEmpty() ? QVariant() : QVariant(who);
    for (const RowChange& change : std::as_const(pending_)) {
        insert.addBindValue(when);
        insert.addBindValue(signer);
        insert.addBindValue(change.table);
        insert.addBindValue(change.key);
        // The operation is stored as the integer value of the enum.
        insert.addBindValue(int(change.operation));
        insert.addBindValue(json(change.before));
        insert.addBindValue(json(change.after));
        // On failure pending_ is kept whole, including the changes already inserted in this call.
        if (!insert.exec()) {
            if (error)
                *error = insert.lastError();
            return false;
        }
    }
    pending_.clear();
    return true;
}

} // namespace store
