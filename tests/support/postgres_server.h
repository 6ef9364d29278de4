#pragma once

#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing {

// A PostgreSQL server of one test program's own: a cluster made by initdb in a temporary folder, listening
// only on a Unix socket in that folder (no TCP port is opened), with one database. Destroying the object
// stops the server and removes the folder, a failed test included; every wait on the server is bounded.
//
// PostgreSQL refuses to run as root. Run as root (as CI runs the tests), the server runs as the system
// account "postgres" that Debian's package makes, and the folder is handed to it; otherwise it runs as the
// user. TAVORIN_POSTGRES_BIN names another folder of server programs than /usr/lib/postgresql/15/bin.
//
// In a test case's initTestCase(): TAVORIN_START_POSTGRES(server_); then server_.connect(name).
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // What this machine lacks to run a server (its programs, Qt's QPSQL driver), empty when nothing: the
    // reason a test is skipped with.
    static QString missing();

    // Makes the cluster, starts the server, waits until it accepts connections and creates the database.
    // False when any step fails, with problem() saying which and why (the server's own log included).
    bool start();
    QString problem() const { return problem_; }

    // A new connection named `connectionName` to the test database, through Qt's QPSQL driver; open, unless
    // the server is not running (see lastError()). The caller removes it with QSqlDatabase::removeDatabase.
    QSqlDatabase connect(const QString& connectionName) const;
    // The same to another database of the server.
    QSqlDatabase connect(const QString& connectionName, const QString& database) const;

    // Creates the empty database `name` (a letter, then letters, digits or "_").
    bool createDatabase(const QString& name);
    // Describes the connection service `service` to `database` in a service file of this server's own, which
    // libpq then reads in this process (PGSERVICEFILE), as the program's users describe theirs in
    // ~/.pg_service.conf. `host` replaces the server's socket folder, to name a server that is not there.
    bool addService(const QString& service, const QString& database, const QString& host = {});
    // Makes the server ask for a password ("scram-sha-256", the user's being `password`) or trust every local
    // connection again ("trust"), as it does once started.
    bool setAuthentication(const QString& method, const QString& password = {});
    // Ends every connection whose application name is `application`, as a server restart or a cut cable
    // would: the number ended, -1 when the server could not be asked.
    int dropConnections(const QString& application);

    QString socketFolder() const { return dir_.path(); }
    int port() const { return port_; }
    static QString databaseName();
    static QString userName();

private:
    // `program` of the server's folder with `arguments`, as the account that runs the server.
    void prepare(QProcess& process, const QString& program, const QStringList& arguments,
                 bool dieWithTest) const;
    // Runs `program` to its end (at most `seconds`); false with problem() set when it fails.
    bool run(const QString& program, const QStringList& arguments, int seconds);
    bool waitUntilReady();
    QSqlDatabase addConnection(const QString& connectionName, const QString& database) const;
    // Runs `statement` on the server's own database "postgres".
    bool execute(const QString& statement, const QVariantList& values = {});
    void stop();
    QString logTail() const;

    QTemporaryDir dir_; // first, so that it goes last: after the server has stopped
    QString binFolder_;
    QString account_; // the account the server runs as, empty for the user running the test
    int port_ = 0;
    QProcess server_;
    QString problem_;
    QStringList services_; // the service file's sections
};

} // namespace testing

// Starts `server` (a PostgresServer) in a test function: skips the test when the machine lacks PostgreSQL or
// Qt's driver for it, and fails it when the server does not start.
#define TAVORIN_START_POSTGRES(server)                                                                       \
    do {                                                                                                     \
        const QString tavorinMissing = testing::PostgresServer::missing();                                   \
        if (!tavorinMissing.isEmpty())                                                                       \
            QSKIP(qPrintable(tavorinMissing));                                                               \
        QVERIFY2((server).start(), qPrintable((server).problem()));                                          \
    } while (false)
