#pragma once

#include <QString>

namespace bench {

// Opening a base: the program's open (a connection of its own, a hot journal rolled back, quick_check, every
// table's columns against the schema, the read-only probe) against SQLite's quick_check of the same file on a
// fresh connection through the C API. Each returns the problem, empty on success.
QString openAsTheProgramDoes(const QString& path);
QString quickCheckThroughSqlite(const QString& path);

} // namespace bench
