#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace store::schema {

// The statements of schema.sql, compiled into the program.
QString sql();
// The same tables for a base kept on a PostgreSQL server: schema_pg.sql, compiled into the program.
// Its version is the one row of its table tavorin_schema, PostgreSQL having no user_version.
QString postgresSql();
// The statements of schema.sql or schema_pg.sql without their comment lines, one per element; a ";" between
// two "$$" (the body of a function) does not end a statement.
QStringList statementsOf(const QString& text);
// What a server base keeps its journal with: for each table but the journal, a function and the trigger
// that runs it after every row written, adding the journal row the same write would add on a file (the
// row's key, the whole row added or removed, the old and new values of the columns changed, a picture as
// its size, a password hash withheld), signed by the transaction's user (server::sign), and the table's name
// told on the channel tavorin_changed when the write commits (once, however many rows). Made from the
// columns of schema.sql, so that both engines journal the same columns under the same names.
QStringList postgresJournal();
// What a server base's searches call, as an SQLite connection gets them from addSearchFunctions():
// fold(text), the searches' folding (foldForSearch) in SQL, contains_folded(text, part), and what a search
// compares of a column: shown_date(), two_decimals(), whole_number(). The marks fold() drops are Qt's own
// list, written into the function, so that both engines fold every character alike.
QStringList postgresSearch();
// The version a base of this program carries in PRAGMA user_version.
int version();
// The eighteen tables, spelled as the schema spells them.
QStringList tableNames();

// The most characters a text column holds (its length check), 0 for a column without one. Screens size their
// fields with it and logic checks values against it, so the schema stays the one place that says it.
int textLimit(const QString& table, const QString& column);

// A column as schema.sql declares it.
struct Column {
    QString name;
    QString type; // as declared: TEXT, INTEGER, REAL, BLOB
};
// The version whose upgrade made `table`, 0 for a table every version has had: a base older than that lacks
// it until it is upgraded.
int tableAddedIn(const QString& table);
// The columns of `table` in the schema's order, empty for a table it does not have. Opening a base compares
// every table with them, so that a base that lost a column is refused rather than failing at every save.
QList<Column> columns(const QString& table);
// The version whose upgrade added `column` to `table` in place, 0 for a column every version has had: a base
// older than that lacks it until it is upgraded.
int columnAddedIn(const QString& table, const QString& column);

// What the base open on `db` holds that schema.sql does not make, each named for the user ("le déclencheur
// vider"): a trigger, a view, a table or index that is not ours, a table of ours defined otherwise (a check
// removed), an index of ours defined otherwise. SQLite's own statistics are no object of anyone's. An older
// base may lack the indexes a later version added: opening adds them. Empty when everything is ours; a
// failed reading goes to `error`.
QStringList foreignObjects(QSqlDatabase db, QSqlError* error);

// Brings the base open on `db` from the version it carries up to version(), in one transaction: every step
// is stored or none, and on failure the base keeps its version. Nothing happens to a base already at
// version(). Returns an explanation on failure, empty on success.
QString upgrade(QSqlDatabase db);

// Builds an empty base at `path` from the schema. The file appears complete or not at all; an existing file
// is never touched. Returns an explanation on failure, empty on success.
QString createEmptyBase(const QString& path);

} // namespace store::schema
