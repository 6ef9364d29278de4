/*
 * Provides the PostgreSQL side of tests that run on both engines. All calls in a test program
 * share one PostgresServer, which starts lazily and stops when the application ends. Each opened
 * base gets its own database and a service of the same name. refuseWrites() and stopRefusing()
 * make a table reject writes and then accept them again.
 */
#include "support/test_engine.h"

#include "support/postgres_server.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <memory>

namespace testing {

namespace {

// A function-local static means the server is created on first use, not at program load.
std::unique_ptr<PostgresServer>& server() {
    static std::unique_ptr<PostgresServer> running;
    return running;
}

} // namespace

QString serverMissing() {
    return PostgresServer::missing();
}

// A failed start returns the problem, but the object is kept, so later calls do not retry the
// start.
QString openServerBase(store::Base& base) {
    static int made = 0;
    std::unique_ptr<PostgresServer>& running = server();
    if (!running) {
        running = std::make_unique<PostgresServer>();
        if (!running->start())
            return running->problem();
        // Stopped with the application, while it can still run pg_ctl.
        qAddPostRoutine([] { server().reset(); });
    }
    // The counter makes each call's database and service names distinct: the first call gives
    // base_1, the next base_2.
    const QString name = QStringLiteral("base_%1").arg(++made);
    if (!running->createDatabase(name) || !running->addService(name, name))
        return running->problem();
    if (const QString problem = store::Base::createServer(name); !problem.isEmpty())
        return problem;
    return base.openServer(name);
}

bool refuseWrites(const store::Base& base, const QString& table, const QString& operation) {
    QSqlQuery query(base.database());
    if (base.engine() == store::Engine::Sqlite)
        // A temporary trigger: the base's file stays as the program made it.
        return query.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE %1 ON main.%2 BEGIN SELECT "
                                         "RAISE(ABORT, 'disque plein'); END")
                              .arg(operation, table));
    // On PostgreSQL the trigger raises the same message for every row. CREATE OR REPLACE lets a
    // later call reuse the function, which stopRefusing() does not drop.
    return query.exec(
               QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$BEGIN RAISE EXCEPTION 'disque plein'; END$$")) &&
           query.exec(
               QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION refuse()")
                   .arg(operation, table));
}

bool stopRefusing(const store::Base& base, const QString& table) {
    QSqlQuery query(base.database());
    return query.exec(base.engine() == store::Engine::Sqlite
                          ? QStringLiteral("DROP TRIGGER temp.refuse")
                          : QStringLiteral("DROP TRIGGER refuse ON %1").arg(table));
}

} // namespace testing
