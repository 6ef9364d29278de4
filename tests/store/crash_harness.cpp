#include "crash_harness.h"

#include "store/catalogue.h"
#include "store/schema.h"
#include "store/workspace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>

#include <optional>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace crash {

namespace {

// What the base is filled with: contracts of every vehicle spread over every page, so that a rename or a
// delete touches many pages and takes a while to commit.
constexpr int vehicleCount = 20;
constexpr int clientCount = 40;
constexpr int clientContracts = 3000;
constexpr int companyContracts = 600;
constexpr int expenses = 400;
constexpr int subjectContracts = 40;

QString mateOf(int vehicle) {
    if (vehicle == 0)
        return renamedMate(0);
    if (vehicle == 1)
        return freedVehicle;
    return QStringLiteral("1%1-100-16").arg(vehicle, 4, 10, QLatin1Char('0'));
}

QString runSql(QSqlQuery& query, const QString& sql, const QVariantList& values = {}) {
    if (!query.prepare(sql))
        return query.lastError().text();
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() ? QString() : sql + QStringLiteral(": ") + query.lastError().text();
}

qint64 count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    if (!runSql(query, sql, values).isEmpty() || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

QString fill(const QString& path) {
    const QString connection = QStringLiteral("fill-") + QUuid::createUuid().toString();
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        db.transaction();
        QSqlQuery query(db);
        for (int v = 0; v < vehicleCount && problem.isEmpty(); ++v)
            problem = runSql(query,
                             QStringLiteral("INSERT INTO vehicule (mate, mode, coul, choix, despo) "
                                            "VALUES (?, 'CLIO', '0', 1, 1)"),
                             {mateOf(v)});
        for (int c = 1; c <= clientCount && problem.isEmpty(); ++c)
            problem = runSql(query, QStringLiteral("INSERT INTO client (cod_cli, nom) VALUES (?, ?)"),
                             {QStringLiteral("P\\%1").arg(c, 4, 10, QLatin1Char('0')),
                              QStringLiteral("CLIENT %1").arg(c)});
        const QString filler(200, QLatin1Char('x'));
        for (int k = 0; k < clientContracts && problem.isEmpty(); ++k)
            problem = runSql(
                query,
                QStringLiteral("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, jou_deb, kelo_arr, obs) "
                               "VALUES (?, ?, ?, '2025-01-01', 1000, ?)"),
                {QStringLiteral("C%1").arg(k, 5, 10, QLatin1Char('0')), mateOf(k % vehicleCount),
                 QStringLiteral("P\\%1").arg(k % clientCount + 1, 4, 10, QLatin1Char('0')), filler});
        for (int k = 0; k < companyContracts && problem.isEmpty(); ++k)
            problem = runSql(
                query,
                QStringLiteral("INSERT INTO contrat_soc (cod_cont, mate, cod_soc, kelo_arr, obs) "
                               "VALUES (?, ?, 'S\\0001', 1000, ?)"),
                {QStringLiteral("S%1").arg(k, 5, 10, QLatin1Char('0')), mateOf(k % vehicleCount), filler});
        for (int k = 0; k < expenses && problem.isEmpty(); ++k)
            problem = runSql(query,
                             QStringLiteral("INSERT INTO Voiture_consomation (cod_mat, typ_con, pri_con) "
                                            "VALUES (?, 'vidange', ?)"),
                             {mateOf(k % vehicleCount), k});
        query.finish();
        if (problem.isEmpty() && !db.commit())
            problem = db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return problem;
}

// What the base holds after the writer's kill, as far as the writes it was doing go.
struct State {
    int step = -1;  // the last whole write found, -1 when the content cannot tell
    QString broken; // how the content is not that of whole writes
};

State stateOf(const QSqlDatabase& db, Operation operation, const QString& filledDigest) {
    State state;
    const auto expect = [&](const QString& what, qint64 found, qint64 wanted) {
        if (state.broken.isEmpty() && found != wanted)
            state.broken = QStringLiteral("%1: %2 instead of %3").arg(what).arg(found).arg(wanted);
    };
    switch (operation) {
    case Operation::Rename: {
        QSqlQuery query(db);
        runSql(query, QStringLiteral("SELECT mate, coul FROM vehicule WHERE mate IN (?, ?)"),
               {renamedMate(0), renamedMate(1)});
        QStringList found;
        while (query.next()) {
            found << query.value(0).toString();
            state.step = query.value(1).toInt();
        }
        if (found.size() != 1)
            return {-1, QStringLiteral("the renamed vehicle is there %1 times").arg(found.size())};
        const QString mate = found.first();
        if (mate != renamedMate(state.step))
            state.broken =
                QStringLiteral("registration %1 with the colour of step %2").arg(mate).arg(state.step);
        const QString other = renamedMate(state.step + 1);
        const struct {
            const char* table;
            const char* column;
            int rows;
        } carried[] = {{"CONTRAT_CLI", "mate", clientContracts},
                       {"contrat_soc", "mate", companyContracts},
                       {"Voiture_consomation", "cod_mat", expenses}};
        for (const auto& c : carried) {
            const QString table = QLatin1String(c.table), column = QLatin1String(c.column);
            const QString where = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, column);
            expect(table + QStringLiteral(" rows of ") + mate, count(db, where, {mate}),
                   c.rows / vehicleCount);
            expect(table + QStringLiteral(" rows of ") + other, count(db, where, {other}), 0);
            expect(table + QStringLiteral(" rows"),
                   count(db, QStringLiteral("SELECT count(*) FROM ") + table), c.rows);
        }
        expect(QStringLiteral("vehicles"), count(db, QStringLiteral("SELECT count(*) FROM vehicule")),
               vehicleCount);
        return state;
    }
    case Operation::Remove: {
        QSqlQuery query(db);
        runSql(query, QStringLiteral("SELECT nom FROM client WHERE cod_cli = ?"), {subjectClient});
        const bool present = query.next();
        const qint64 contracts =
            count(db, QStringLiteral("SELECT count(*) FROM CONTRAT_CLI WHERE cod_cli = ?"), {subjectClient});
        const qint64 available =
            count(db, QStringLiteral("SELECT despo FROM vehicule WHERE mate = ?"), {freedVehicle});
        if (present) {
            const QString name = query.value(0).toString();
            state.step = name.section(QLatin1Char(' '), 1).toInt();
            if (!name.startsWith(QLatin1String("STEP ")) || state.step % 2 != 1)
                state.broken = QStringLiteral("the client is named %1").arg(name);
        }
        expect(QStringLiteral("contracts of the client"), contracts, present ? subjectContracts : 0);
        expect(QStringLiteral("availability of the vehicle"), available, present ? 0 : 1);
        expect(QStringLiteral("clients"), count(db, QStringLiteral("SELECT count(*) FROM client")),
               clientCount + (present ? 1 : 0));
        expect(QStringLiteral("contracts"), count(db, QStringLiteral("SELECT count(*) FROM CONTRAT_CLI")),
               clientContracts + (present ? subjectContracts : 0));
        return state;
    }
    case Operation::Duplicate:
        if (digest(db) != filledDigest)
            state.broken = QStringLiteral("the duplicated base changed");
        return state;
    }
    return state;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Setup {
    Operation operation;
    store::Workspace workspace;
    QString base;
    int next = 1; // the writer's next step
    QString filledDigest;
};

class Round {
public:
    Round(Setup& setup, Figures& figures) : s_(setup), f_(figures), catalogue_(setup.workspace) {}

    QString run(int round, QRandomGenerator& random);

private:
    void fault(int* bucket, const QString& what) {
        if (bucket)
            ++*bucket;
        f_.faults << QStringLiteral("%1, kill %2: %3").arg(nameOf(s_.operation)).arg(f_.kills).arg(what);
    }
    bool duplicateForCheck();
    bool renameBase();
    // Opens the base at `path` as the program does and checks it; its digest goes to `digestOut`.
    std::optional<State> openAndCheck(const QString& path, const QString& what, QString* digestOut);

    Setup& s_;
    Figures& f_;
    store::Catalogue catalogue_;
};

bool Round::duplicateForCheck() {
    const auto outcome = catalogue_.duplicate(s_.base, QStringLiteral("verif"));
    if (!outcome.ok())
        fault(&f_.refused, QStringLiteral("duplicate refused: ") + outcome.message);
    return outcome.ok();
}

bool Round::renameBase() {
    const QString old = s_.base;
    const QString name = QFileInfo(old).completeBaseName() == QLatin1String("agence")
                             ? QStringLiteral("agence-bis")
                             : QStringLiteral("agence");
    const auto outcome = catalogue_.rename(old, name);
    if (!outcome.ok()) {
        fault(&f_.refused, QStringLiteral("rename refused: ") + outcome.message);
        return false;
    }
    s_.base = outcome.path;
    for (const char* ending : {"-journal", "-wal"}) {
        if (QFileInfo::exists(old + QLatin1String(ending)))
            fault(&f_.corrupt,
                  QStringLiteral("the base was renamed without its %1").arg(QLatin1String(ending)));
    }
    return true;
}

std::optional<State> Round::openAndCheck(const QString& path, const QString& what, QString* digestOut) {
    store::Base base;
    if (const QString problem = base.open(path); !problem.isEmpty()) {
        fault(&f_.refused, what + QStringLiteral(" refused: ") + problem);
        return std::nullopt;
    }
    if (!base.notice().isEmpty())
        fault(nullptr, what + QStringLiteral(" opened with a notice: ") + base.notice());
    if (const QString found = integrity(base.database()); found != QLatin1String("ok"))
        fault(&f_.corrupt, what + QStringLiteral(" fails its integrity check: ") + found);
    const State state = stateOf(base.database(), s_.operation, s_.filledDigest);
    if (!state.broken.isEmpty())
        fault(&f_.corrupt, what + QStringLiteral(" holds half a write: ") + state.broken);
    *digestOut = digest(base.database());
    return state;
}

QString Round::run(int round, QRandomGenerator& random) {
    QStringList args{nameOf(s_.operation)};
    if (s_.operation == Operation::Duplicate)
        args << s_.workspace.root() << s_.base << QStringLiteral("1");
    else
        args << s_.base << QString::number(s_.next);
    QProcess writer;
    writer.start(QStringLiteral(TAVORIN_CRASH_WRITER), args);
    if (!writer.waitForStarted(10000))
        return QStringLiteral("the writer did not start: ") + writer.errorString();
    QByteArray out;
    while (!out.contains("ready\n") && !out.contains("refused ") && !out.contains("error ")) {
        if (!writer.waitForReadyRead(30000) && writer.state() != QProcess::Running)
            break;
        out += writer.readAllStandardOutput();
    }
    if (!out.contains("ready\n") && !out.contains("refused "))
        return QStringLiteral("the writer did not get ready: ") +
               QString::fromUtf8(out + writer.readAllStandardError());
    // A random moment of its writing, then death without a chance to tidy up.
    QThread::msleep(random.bounded(250));
    writer.kill();
    writer.waitForFinished(10000);
    ++f_.kills;
    out += writer.readAllStandardOutput();

    int reported = s_.next - 1;
    for (const QByteArray& line : out.split('\n')) {
        if (line.startsWith("done "))
            reported = line.mid(5).toInt();
        else if (line.startsWith("refused "))
            fault(&f_.refused,
                  QStringLiteral("the writer could not open the base: ") + QString::fromUtf8(line.mid(8)));
        else if (line.startsWith("error "))
            fault(nullptr, QStringLiteral("a write failed: ") + QString::fromUtf8(line.mid(6)));
    }
    if (QFileInfo::exists(s_.base + QStringLiteral("-journal")))
        ++f_.journalsLeft;

    // The catalogue first, while a hot journal may still be there: a copy first in one round, a rename first
    // in the next.
    bool duplicated = false;
    if (round % 2 == 0) {
        duplicated = duplicateForCheck();
        renameBase();
    } else {
        renameBase();
        duplicated = duplicateForCheck();
    }
    const QString check = s_.workspace.basePath(QStringLiteral("verif"));
    const QStringList leftovers =
        QDir(s_.workspace.dataFolder()).entryList({QStringLiteral(".tavorin-*")}, QDir::Files | QDir::Hidden);
    if (!leftovers.isEmpty())
        fault(nullptr, QStringLiteral("temporary files left: ") + leftovers.join(QLatin1String(", ")));
    for (const store::Catalogue::Entry& entry : catalogue_.entries()) {
        if (entry.name.contains(QLatin1String("-journal")) || entry.name.startsWith(QLatin1Char('.')))
            fault(nullptr, QStringLiteral("listed: ") + entry.name);
    }

    QString baseDigest;
    const std::optional<State> state = openAndCheck(s_.base, QStringLiteral("the base"), &baseDigest);
    if (state && state->step >= 0) {
        if (state->step < reported)
            fault(&f_.lost, QStringLiteral("step %1 was committed, the base is at step %2")
                                .arg(reported)
                                .arg(state->step));
        else if (state->step > reported + 1)
            fault(&f_.corrupt,
                  QStringLiteral("the base is at step %1, beyond %2").arg(state->step).arg(reported + 1));
    }
    if (duplicated) {
        QString copyDigest;
        if (openAndCheck(check, QStringLiteral("its duplicate"), &copyDigest) && state &&
            copyDigest != baseDigest)
            fault(&f_.corrupt, QStringLiteral("the duplicate differs from its base"));
        for (const QString& path : {check, s_.workspace.dataFolder() + QStringLiteral("/verif")}) {
            if (const auto outcome = catalogue_.remove(path); !outcome.ok())
                fault(nullptr, outcome.message);
        }
    }

    if (s_.operation == Operation::Duplicate) {
        // The writer's own pair: the base appears last, so a listed copy always has its spare, both whole.
        const QString copy = s_.workspace.basePath(copyName);
        const QString spare = s_.workspace.dataFolder() + QLatin1Char('/') + copyName;
        if (QFileInfo::exists(copy)) {
            const QByteArray original = bytesOf(s_.base);
            if (bytesOf(copy) != original)
                fault(&f_.corrupt, QStringLiteral("the duplicate is not a whole copy"));
            if (!QFileInfo::exists(spare) || bytesOf(spare) != original)
                fault(&f_.corrupt, QStringLiteral("the duplicate has no whole spare copy"));
        }
        for (const QString& path : {copy, spare}) {
            if (QFileInfo::exists(path))
                catalogue_.remove(path);
        }
        s_.next = 1;
    } else if (state) {
        if (state->step >= 0)
            s_.next = state->step + 1;
        else // the client is absent: the last whole write is a delete
            s_.next = reported % 2 == 0 ? reported + 1 : reported + 2;
    }
    return {};
}

} // namespace

QString renamedMate(int step) {
    return step % 2 == 0 ? QStringLiteral("11111-111-16") : QStringLiteral("22222-222-16");
}

QString addSubjectClient(store::Base& base, int step) {
    store::Transaction write(base);
    if (!write.isActive())
        return write.error();
    QSqlQuery query(base.database());
    QString problem = runSql(query, QStringLiteral("INSERT INTO client (cod_cli, nom) VALUES (?, ?)"),
                             {subjectClient, QStringLiteral("STEP %1").arg(step)});
    for (int i = 0; i < subjectContracts && problem.isEmpty(); ++i) {
        const bool open = i == 0; // the vehicle is still out with him
        problem =
            runSql(query,
                   QStringLiteral("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, jou_deb, kelo_arr) "
                                  "VALUES (?, ?, ?, '2026-03-01', ?)"),
                   {QStringLiteral("Z%1").arg(i, 5, 10, QLatin1Char('0')),
                    open ? freedVehicle : mateOf(2 + i % (vehicleCount - 2)), subjectClient,
                    open ? QVariant(QMetaType(QMetaType::Double)) : QVariant(1000.0)});
    }
    if (problem.isEmpty())
        problem =
            runSql(query, QStringLiteral("UPDATE vehicule SET despo = 0 WHERE mate = ?"), {freedVehicle});
    query.finish();
    if (problem.isEmpty() && !write.commit())
        problem = write.error();
    return problem;
}

const QList<Operation>& operations() {
    static const QList<Operation> all = {Operation::Rename, Operation::Remove, Operation::Duplicate};
    return all;
}

QString nameOf(Operation operation) {
    switch (operation) {
    case Operation::Rename:
        return QStringLiteral("rename");
    case Operation::Remove:
        return QStringLiteral("remove");
    case Operation::Duplicate:
        return QStringLiteral("duplicate");
    }
    return {};
}

QString run(const QString& folder, Operation operation, int rounds, QRandomGenerator& random,
            Figures& figures) {
    Setup setup{operation, store::Workspace(folder + QLatin1Char('/') + nameOf(operation)), {}, 1, {}};
    if (!setup.workspace.ensureDataFolder())
        return QStringLiteral("no working folder in ") + folder;
    if (const QString problem = store::schema::createEmptyBase(setup.workspace.templateBase());
        !problem.isEmpty())
        return problem;
    const auto created = store::Catalogue(setup.workspace).create(QStringLiteral("agence"));
    if (!created.ok())
        return created.message;
    setup.base = created.path;
    if (const QString problem = fill(setup.base); !problem.isEmpty())
        return problem;
    {
        store::Base base;
        if (const QString problem = base.open(setup.base); !problem.isEmpty())
            return problem;
        setup.filledDigest = digest(base.database());
    }
    for (int round = 0; round < rounds; ++round) {
        if (const QString problem = Round(setup, figures).run(round, random); !problem.isEmpty())
            return problem;
    }
    return {};
}

QString interruptWrite(const QString& path) {
    QProcess writer;
    writer.start(QStringLiteral(TAVORIN_CRASH_WRITER), {QStringLiteral("hold"), path});
    if (!writer.waitForStarted(10000))
        return QStringLiteral("the writer did not start: ") + writer.errorString();
    QByteArray out;
    while (!out.contains("held\n")) {
        if (!writer.waitForReadyRead(30000) && writer.state() != QProcess::Running)
            return QStringLiteral("the writer stopped: ") +
                   QString::fromUtf8(out + writer.readAllStandardOutput() + writer.readAllStandardError());
        out += writer.readAllStandardOutput();
    }
    writer.kill();
    writer.waitForFinished(10000);
    if (!QFileInfo::exists(path + QStringLiteral("-journal")))
        return QStringLiteral("the killed write left no journal");
    return {};
}

QString writerProgram() {
    return QStringLiteral(TAVORIN_CRASH_WRITER);
}

namespace {

bool setImmutable(const QString& path, bool on) {
#ifdef Q_OS_LINUX
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (handle < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(handle);
    return done;
#else
    Q_UNUSED(path)
    Q_UNUSED(on)
    return false;
#endif
}

} // namespace

ReadOnly::ReadOnly(const QString& path) : path_(path), permissions_(QFile::permissions(path)) {
    QFile::setPermissions(path, permissions_ & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                 QFileDevice::WriteGroup | QFileDevice::WriteOther));
    if (QFileInfo(path).isWritable())
        immutable_ = setImmutable(path, true);
}

ReadOnly::~ReadOnly() {
    if (immutable_)
        setImmutable(path_, false);
    QFile::setPermissions(path_, permissions_);
}

bool ReadOnly::holds() const {
    return !QFileInfo(path_).isWritable();
}

QString rawEnglishIn(const QString& message) {
    static const QRegularExpression english(
        QStringLiteral(
            "\\b(database|disk|file|unable|error|such|malformed|readonly|read-only|attempt|unknown|"
            "too long|constraint|failed|locked|denied|permission|space|device|fetch|statement)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return english.match(message).captured(0);
}

QString digest(const QSqlDatabase& db) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QStringList counts;
    for (const QString& table : store::schema::tableNames()) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        int rows = 0;
        for (; query.next(); ++rows) {
            for (int c = 0; c < query.record().count(); ++c)
                hash.addData(query.value(c).toString().toUtf8() + '\x1f');
        }
        counts << QStringLiteral("%1 %2").arg(table).arg(rows);
    }
    return counts.join(QLatin1String(", ")) + QStringLiteral(" #") +
           QString::fromLatin1(hash.result().toHex().left(12));
}

QString integrity(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")))
        return query.lastError().text();
    QStringList lines;
    while (query.next())
        lines << query.value(0).toString();
    return lines.join(QLatin1String("; "));
}

} // namespace crash
