#pragma once

#include "store/base.h"
#include "support/temp_workspace.h"

#include <QString>

// The engine a test program runs its cases on. A suite is written once and built twice: as itself, on SQLite
// files, and with TAVORIN_TEST_ON_SERVER defined (tavorin_add_server_test in tests/CMakeLists.txt), on a
// PostgreSQL server that the program starts on its first base and stops when it ends.
namespace testing {

// Why the server cannot be tested on this machine (see PostgresServer::missing()), empty when it can.
QString serverMissing();
// Opens in `base` a new empty base made on the test program's server; the problem, empty on success.
QString openServerBase(store::Base& base);
// Makes every `operation` (INSERT, UPDATE or DELETE) on `table` of the open base fail, as a full disk would,
// in the words of the base's engine; false when the trigger could not be made.
bool refuseWrites(const store::Base& base, const QString& table, const QString& operation);
// Takes that trigger away.
bool stopRefusing(const store::Base& base, const QString& table);

#ifdef TAVORIN_TEST_ON_SERVER
constexpr store::Engine testedEngine = store::Engine::Postgres;
#else
constexpr store::Engine testedEngine = store::Engine::Sqlite;
#endif

// Opens in `base` a new empty base: data/<name>.tvb of `folder`, or one on the server.
inline QString openFreshBase(store::Base& base, const TempWorkspace& folder, const QString& name) {
    if constexpr (testedEngine == store::Engine::Postgres)
        return openServerBase(base);
    return base.open(folder.addBase(name));
}

} // namespace testing

// Opens a new empty base in `base` on the engine the test program was built for, in a test function; skips
// the test when that engine is a server this machine lacks.
#define TAVORIN_OPEN_FRESH_BASE(base, folder, name)                                                          \
    do {                                                                                                     \
        if (testing::testedEngine == store::Engine::Postgres) {                                              \
            const QString tavorinMissing = testing::serverMissing();                                         \
            if (!tavorinMissing.isEmpty())                                                                   \
                QSKIP(qPrintable(tavorinMissing));                                                           \
        }                                                                                                    \
        QCOMPARE(testing::openFreshBase((base), (folder), (name)), QString());                               \
    } while (false)
