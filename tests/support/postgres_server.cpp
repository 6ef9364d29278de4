/*
 * Runs a throwaway PostgreSQL server for tests, from making its cluster to stopping it. start()
 * checks the prerequisites, chooses the account, then calls run() for initdb, launches the
 * long-lived server_ through prepare(), polls with waitUntilReady() and creates the test database.
 * Every child program goes through prepare(), so all of them run as account_ and inside dir_. The
 * other methods briefly open a connection to the "postgres" database under a unique name and
 * remove it afterwards. problem_ holds the last failure text that callers report.
 */
#include "support/postgres_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

namespace testing {

namespace {

// Generous bounds, so that a loaded machine is not taken for a broken server, and yet no wait is endless.
constexpr int startSeconds = 10;
// Each bound is in seconds and is multiplied by 1000 wherever Qt expects milliseconds.
constexpr int initdbSeconds = 120;
constexpr int readySeconds = 60;
constexpr int stopSeconds = 30;

// An empty or unset TAVORIN_POSTGRES_BIN falls back to the Debian path.
QString binFolder() {
    const QString chosen = qEnvironmentVariable("TAVORIN_POSTGRES_BIN");
    return chosen.isEmpty() ? QStringLiteral("/usr/lib/postgresql/15/bin") : chosen;
}

QString dataFolder(const QString& root) {
    return root + QStringLiteral("/data");
}

QString logFile(const QString& root) {
    return root + QStringLiteral("/server.log");
}

} // namespace

// binFolder_ is read once here, so later changes to the variable do not affect a running object.
PostgresServer::PostgresServer() : binFolder_(binFolder()) {
    // The socket is <folder>/.s.PGSQL.<port>: the folder is the test's alone, so any valid number will do.
    port_ = 40000 + int(QCoreApplication::applicationPid() % 20000);
}

// stop() returns at once when no server is running, so destroying an object that never started
// costs nothing.
PostgresServer::~PostgresServer() {
    stop();
}

// Checks the four programs in order and reports only the first one that is not executable; the
// driver is checked only after all four are found.
QString PostgresServer::missing() {
    const QString folder = binFolder();
    for (const char* program : {"initdb", "postgres", "pg_ctl", "pg_isready"}) {
        const QFileInfo file(folder + QLatin1Char('/') + QLatin1String(program));
        if (!file.isExecutable())
            return QStringLiteral(
                       "PostgreSQL's server programs are not installed: no %1 (Debian's postgresql-15, "
                       "which scripts/setup.sh installs)")
                .arg(file.filePath());
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral(
            "Qt's PostgreSQL driver QPSQL is not installed (Debian's libqt6sql6-psql, which "
            "scripts/setup.sh installs)");
    return {};
}

QString PostgresServer::databaseName() {
    return QStringLiteral("tavorin_test");
}

QString PostgresServer::userName() {
    return QStringLiteral("tavorin");
}

// The checks run from cheapest to costliest, and the first failure sets problem_ and returns false
// before any program has run.
bool PostgresServer::start() {
    if (!dir_.isValid()) {
        problem_ = QStringLiteral("no temporary folder for the server: ") + dir_.errorString();
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        problem_ = QStringLiteral("setpriv (util-linux) is missing: it starts the server");
        return false;
    }
    // Only root needs another account. The temporary folder is handed to it, so initdb, running as
    // that account, can create data/ inside it.
    if (::geteuid() == 0) {
        const passwd* account = ::getpwnam("postgres");
        if (account == nullptr) {
            problem_ =
                QStringLiteral("PostgreSQL refuses to run as root, and there is no account \"postgres\" "
                               "to run it as (Debian's postgresql-15 makes it)");
            return false;
        }
        if (::chown(QFile::encodeName(dir_.path()).constData(), account->pw_uid, account->pw_gid) != 0) {
            problem_ = QStringLiteral("cannot hand %1 to the account postgres").arg(dir_.path());
            return false;
        }
        // From here on, prepare() wraps every program with setpriv so that it runs as this
        // account.
        account_ = QStringLiteral("postgres");
    }

    const QString data = dataFolder(dir_.path());
    if (!run(binFolder_ + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), userName(), QStringLiteral("--auth=trust"),
              QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8"),
              QStringLiteral("--no-sync"), QStringLiteral("--no-instructions")},
             initdbSeconds))
        return false;

    // Only the socket in the private folder: no TCP port, nothing another program on the machine could reach
    // or collide with. The cluster is thrown away at the end, so it need not survive a power cut.
    prepare(server_, binFolder_ + QStringLiteral("/postgres"),
            {QStringLiteral("-D"), data, QStringLiteral("-k"), dir_.path(), QStringLiteral("-c"),
             QStringLiteral("listen_addresses="), QStringLiteral("-p"), QString::number(port_),
             QStringLiteral("-c"), QStringLiteral("unix_socket_permissions=0700"), QStringLiteral("-c"),
             QStringLiteral("fsync=off")},
            true);
    // Output goes to server.log rather than a pipe; logTail() later quotes it and nothing here has
    // to read it.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.setStandardOutputFile(logFile(dir_.path()));
    server_.start();
    if (!server_.waitForStarted(startSeconds * 1000)) {
        problem_ = QStringLiteral("the server did not start: ") + server_.errorString();
        return false;
    }
    // The database is created only once the server accepts connections, because && stops at the
    // first false.
    return waitUntilReady() && createDatabase(databaseName());
}

// The "--" ends setpriv's own options, so the program's arguments are never read as setpriv's.
void PostgresServer::prepare(QProcess& process, const QString& program, const QStringList& arguments,
                             bool dieWithTest) const {
    QStringList wrapped;
    if (!account_.isEmpty())
        wrapped << QStringLiteral("--reuid") << account_ << QStringLiteral("--regid") << account_
                << QStringLiteral("--init-groups");
    // A test that crashes takes its server with it (a fast shutdown), rather than leaving it running.
    if (dieWithTest)
        wrapped << QStringLiteral("--pdeathsig") << QStringLiteral("INT");
    wrapped << QStringLiteral("--") << program << arguments;
    // The program is always setpriv, even when account_ is empty, so that the death signal and the
    // working folder apply the same way.
    process.setProgram(QStandardPaths::findExecutable(QStringLiteral("setpriv")));
    process.setArguments(wrapped);
    process.setWorkingDirectory(dir_.path());
}

// Unlike server_, a short-lived program does not get the death signal: it is waited for here and
// killed on timeout.
bool PostgresServer::run(const QString& program, const QStringList& arguments, int seconds) {
    QProcess process;
    prepare(process, program, arguments, false);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    const QString name = QFileInfo(program).fileName();
    if (!process.waitForStarted(startSeconds * 1000)) {
        problem_ = QStringLiteral("%1 did not start: %2").arg(name, process.errorString());
        return false;
    }
    // On timeout the process is killed, then waited on again to reap it, and whatever it printed
    // up to then goes into problem_.
    if (!process.waitForFinished(seconds * 1000)) {
        process.kill();
        process.waitForFinished(startSeconds * 1000);
        problem_ = QStringLiteral("%1 did not finish within %2 s:\n%3")
                       .arg(name)
                       .arg(seconds)
                       .arg(QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    // A crash counts as a failure even when the exit code is zero.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        problem_ = QStringLiteral("%1 failed (exit code %2):\n%3")
                       .arg(name)
                       .arg(process.exitCode())
                       .arg(QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

// Polls until pg_isready succeeds, the server process exits, or readySeconds (60 s) pass.
bool PostgresServer::waitUntilReady() {
    const QDeadlineTimer deadline(readySeconds * 1000);
    while (!deadline.hasExpired()) {
        if (server_.state() == QProcess::NotRunning) {
            problem_ = QStringLiteral("the server stopped while starting:\n") + logTail();
            return false;
        }
        QProcess probe;
        // pg_isready is started directly, as the test's user, not through prepare(). It connects
        // through the socket folder given as -h, and its own -t 2 bounds each attempt.
        probe.start(binFolder_ + QStringLiteral("/pg_isready"),
                    {QStringLiteral("-q"), QStringLiteral("-h"), dir_.path(), QStringLiteral("-p"),
                     QString::number(port_), QStringLiteral("-U"), userName(), QStringLiteral("-d"),
                     QStringLiteral("postgres"), QStringLiteral("-t"), QStringLiteral("2")});
        if (probe.waitForFinished(startSeconds * 1000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return true;
        // A probe that hangs is killed and reaped before the next try, so probes never pile up.
        if (probe.state() != QProcess::NotRunning) {
            probe.kill();
            probe.waitForFinished(startSeconds * 1000);
        }
        // Waiting for the server to finish gives a 100 ms pause that ends early if the server
        // dies; the next pass then reports it through the NotRunning check.
        server_.waitForFinished(100); // a pause, cut short if the server dies
    }
    problem_ =
        QStringLiteral("the server did not accept connections within %1 s:\n").arg(readySeconds) + logTail();
    return false;
}

// A UUID makes the connection name unique, so it never takes over a connection that a test opened
// under its own name.
bool PostgresServer::execute(const QString& statement, const QVariantList& values) {
    const QString connection = QStringLiteral("postgres-server-") + QUuid::createUuid().toString();
    {
        // The QSqlDatabase handle lives only inside this block, so no copy is left when
        // removeDatabase() runs below.
        QSqlDatabase db = addConnection(connection, QStringLiteral("postgres"));
        if (!db.open()) {
            problem_ = QStringLiteral("no connection to the server: ") + db.lastError().text();
        } else {
            QSqlQuery query(db);
            // A statement such as CREATE DATABASE cannot be prepared: prepared only when it has values.
            bool done = false;
            // With no values, the statement is executed as plain text; with values, they are bound
            // in order to its "?" placeholders.
            if (values.isEmpty()) {
                done = query.exec(statement);
            } else {
                query.prepare(statement);
                for (const QVariant& value : values)
                    query.addBindValue(value);
                done = query.exec();
            }
            if (!done)
                problem_ = QStringLiteral("%1 failed: %2").arg(statement, query.lastError().text());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return problem_.isEmpty();
}

// The name is joined into the SQL without quotes, so only lowercase names are accepted: "base_1"
// passes, while "Base", "1base" or "a-b" set problem_ and return false.
bool PostgresServer::createDatabase(const QString& name) {
    static const QRegularExpression valid(QStringLiteral("^[a-z][a-z0-9_]*$"));
    if (!valid.match(name).hasMatch()) {
        problem_ = QStringLiteral("not a database name: ") + name;
        return false;
    }
    return execute(QStringLiteral("CREATE DATABASE ") + name);
}

// Every call adds a section to services_ and rewrites the whole file. After two calls the file
// holds two sections separated by a blank line, each with host, port, user and dbname.
bool PostgresServer::addService(const QString& service, const QString& database, const QString& host) {
    services_ << QStringLiteral("[%1]\nhost=%2\nport=%3\nuser=%4\ndbname=%5\n")
                     .arg(service, host.isEmpty() ? dir_.path() : host)
                     .arg(port_)
                     .arg(userName(), database);
    const QString path = dir_.filePath(QStringLiteral("pg_service.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(services_.join(QLatin1Char('\n')).toUtf8()) < 0) {
        problem_ = QStringLiteral("the service file %1 was not written: %2").arg(path, file.errorString());
        return false;
    }
    // Sets the variable in this process's environment, so libpq connections made afterwards read
    // these services.
    qputenv("PGSERVICEFILE", QFile::encodeName(path));
    return true;
}

bool PostgresServer::setAuthentication(const QString& method, const QString& password) {
    // Any single quote in the password is doubled inside the SQL literal, so "it's" becomes
    // 'it''s'. With no password, only the rules are changed.
    if (!password.isEmpty() &&
        !execute(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'")
                     .arg(userName(), QString(password).replace(QLatin1Char('\''), QStringLiteral("''")))))
        return false;
    // Replaces the whole rules file with a single line that applies `method` to every local
    // connection.
    QFile rules(dataFolder(dir_.path()) + QStringLiteral("/pg_hba.conf"));
    if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        rules.write(QStringLiteral("local all all %1\n").arg(method).toUtf8()) < 0) {
        problem_ = QStringLiteral("pg_hba.conf was not written: ") + rules.errorString();
        return false;
    }
    rules.close();
    // A signal, not a connection: the rules may already refuse one without a password.
    if (!run(binFolder_ + QStringLiteral("/pg_ctl"),
             {QStringLiteral("reload"), QStringLiteral("-D"), dataFolder(dir_.path())}, startSeconds))
        return false;
    // The server reads its rules again in its own time: until a connection without a password is treated
    // as the new rules say.
    const bool trusted = method == QLatin1String("trust");
    // addConnection() never sets a password. Under "trust" the wait ends once such a connection
    // opens; under any other method it ends once one is refused.
    const QDeadlineTimer deadline(readySeconds * 1000);
    while (!deadline.hasExpired()) {
        // Each try uses a fresh connection name, so a failed open leaves nothing behind for the
        // next try.
        const QString connection = QStringLiteral("postgres-server-") + QUuid::createUuid().toString();
        bool opened = false;
        {
            QSqlDatabase db = addConnection(connection, QStringLiteral("postgres"));
            opened = db.open();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        if (opened == trusted)
            return true;
        QThread::msleep(100);
    }
    problem_ =
        QStringLiteral("the server did not take the rules \"%1\" within %2 s").arg(method).arg(readySeconds);
    return false;
}

// Returns -1 when the connection or the query fails; otherwise it returns the number of rows
// counted, one per matching backend.
int PostgresServer::dropConnections(const QString& application) {
    const QString connection = QStringLiteral("postgres-server-") + QUuid::createUuid().toString();
    int ended = -1;
    {
        QSqlDatabase db = addConnection(connection, QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery query(db);
            // The 5000 ms timeout makes pg_terminate_backend wait for each backend to end.
            query.prepare(
                QStringLiteral("SELECT count(pg_terminate_backend(pid, 5000)) FROM pg_stat_activity "
                               "WHERE application_name = ?"));
            query.addBindValue(application);
            if (query.exec() && query.next())
                ended = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ended;
}

// Adds the connection but does not open it. Callers open it, and each must eventually remove it by
// name.
QSqlDatabase PostgresServer::addConnection(const QString& connectionName, const QString& database) const {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // Because there is no TCP listener, the socket folder stands in for the host.
    db.setHostName(dir_.path()); // a folder: libpq takes it for the folder of a Unix socket
    db.setPort(port_);
    db.setUserName(userName());
    db.setDatabaseName(database);
    db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(startSeconds));
    return db;
}

QSqlDatabase PostgresServer::connect(const QString& connectionName) const {
    return connect(connectionName, databaseName());
}

// When the server is not running, the connection is returned closed, so the caller sees the
// failure in lastError() or when it opens it itself.
QSqlDatabase PostgresServer::connect(const QString& connectionName, const QString& database) const {
    QSqlDatabase db = addConnection(connectionName, database);
    if (server_.state() == QProcess::Running)
        db.open();
    return db;
}

void PostgresServer::stop() {
    if (server_.state() == QProcess::NotRunning)
        return;
    // pg_ctl's own -t gives up after stopSeconds; run() allows it startSeconds more, so pg_ctl's
    // timeout is reached first.
    run(binFolder_ + QStringLiteral("/pg_ctl"),
        {QStringLiteral("stop"), QStringLiteral("-D"), dataFolder(dir_.path()), QStringLiteral("-m"),
         QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("-t"), QString::number(stopSeconds)},
        stopSeconds + startSeconds);
    // If the fast shutdown fails or times out, the process is killed and then reaped.
    if (!server_.waitForFinished(stopSeconds * 1000)) {
        server_.kill();
        server_.waitForFinished(startSeconds * 1000);
    }
}

// Returns at most the last 4000 bytes of the log: for a 10000-byte log, reading starts at byte
// 6000.
QString PostgresServer::logTail() const {
    QFile log(logFile(dir_.path()));
    if (!log.open(QIODevice::ReadOnly))
        return QStringLiteral("(no server log)");
    constexpr qint64 tail = 4000;
    if (log.size() > tail)
        log.seek(log.size() - tail);
    return QString::fromLocal8Bit(log.readAll());
}

} // namespace testing
