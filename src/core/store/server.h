#pragma once

#include "store/base.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// What a base kept on a PostgreSQL server needs that a file does not: the connection by service name, the
// checks of what the database holds, its creation, and the words for the server's errors. Only Base uses it.
namespace store::server {

// Adds the connection `connectionName` to the server base of `service` and opens it, set up as the program
// needs it (the computer's time zone for the journal's times). Empty on success, else why, in the user's
// words; the connection then stays added, closed.
QString connect(const QString& connectionName, const QString& service);

// Checks that the database open on `db` is a base of ours that this program can work on (its tables and their
// columns, its version); the version goes to `version`.
QString inspect(QSqlDatabase& db, const QString& service, int* version, const Base::Progress& progress);

// Whether the account cannot write to the base (a read-only server, or no right to write).
bool cannotWrite(QSqlDatabase& db);

// Makes the schema and its journal in the empty database open on `db`, in one transaction.
QString create(QSqlDatabase& db, const QString& service);

// Marks the transaction open on `db` as the work of `who`: the journal's triggers sign its rows with it.
bool sign(QSqlDatabase& db, const QString& who, QSqlError* error);

// The user's words for an error the server or its client library gave (its SQLSTATE, or the reason a
// connection failed); empty when `error` is none of the server's.
QString explainError(const QSqlError& error);

} // namespace store::server
