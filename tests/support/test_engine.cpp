#include "support/test_engine.h"

#include "support/postgres_server.h"

#include <QCoreApplication>

#include <memory>

namespace testing {

namespace {

std::unique_ptr<PostgresServer>& server() {
    static std::unique_ptr<PostgresServer> running;
    return running;
}

} // namespace

QString serverMissing() {
    return PostgresServer::missing();
}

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
    const QString name = QStringLiteral("base_%1").arg(++made);
    if (!running->createDatabase(name) || !running->addService(name, name))
        return running->problem();
    if (const QString problem = store::Base::createServer(name); !problem.isEmpty())
        return problem;
    return base.openServer(name);
}

} // namespace testing
