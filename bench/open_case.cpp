/*
 * Provides the two openings that one benchmark compares: the program's own Base::open, and a bare
 * SQLite connection that only runs quick_check. Each returns the problem text, which is empty on
 * success.
 */
#include "open_case.h"

#include "store/base.h"

#include <QFile>

#include <sqlite3.h>

namespace bench {

QString openAsTheProgramDoes(const QString& path) {
    store::Base base;
    return base.open(path);
}

QString quickCheckThroughSqlite(const QString& path) {
    sqlite3* db = nullptr;
    QString problem;
    // Read-write without SQLITE_OPEN_CREATE, so a missing file fails instead of being created.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        problem = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
            problem = QString::fromUtf8(sqlite3_errmsg(db));
        } else {
            int rc = sqlite3_step(statement);
            // A sound file gives the single row "ok". Otherwise the first row is reported as the
            // problem.
            if (rc == SQLITE_ROW &&
                qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") != 0)
                problem = QStringLiteral("quick_check: %1")
                              .arg(QString::fromUtf8(
                                  reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
            // The remaining rows are stepped to finish the check, but they are not reported.
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(statement);
            // A stepping error is reported only if no quick_check problem was found first.
            if (rc != SQLITE_DONE && problem.isEmpty())
                problem = QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(statement);
    }
    // Closed even after a failed open, since SQLite still gives a handle that must be freed.
    sqlite3_close(db);
    return problem;
}

} // namespace bench
