/*
 * Tests that the store's writes survive a crash. An outside writer process changes a filled SQLite
 * base, is killed at a random moment, and the base and its copies are then checked through the
 * store's own classes. Each fault goes into the shared figures. The first half covers catalogue
 * operations: run() builds a Setup, fills and digests the base, then each fresh Round starts the
 * writer at Setup.next, kills it, duplicates and renames the base while a journal may remain, and
 * compares the step it finds against the step the writer reported. The second half covers
 * archiving, compacting and restoring: prepare() times the operation by letting the writer finish,
 * and that median span scales each KeepingRound's kill delay. After each kill, the round checks
 * the base and archives, runs the operation again through Safekeeping and checks that it
 * completes.
 */
#include "crash_harness.h"

#include "store/catalogue.h"
#include "store/safekeeping.h"
#include "store/schema.h"
#include "store/workspace.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <limits>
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
// Contracts cycle through the clients as k % clientCount + 1, so client codes run from P\0001 to
// P\0040.
constexpr int clientCount = 40;
// Each row count here divides evenly by vehicleCount (3000/20 = 150, 600/20 = 30, 400/20 = 20),
// because stateOf expects exactly rows / vehicleCount rows under the renamed vehicle.
constexpr int clientContracts = 3000;
constexpr int companyContracts = 600;
constexpr int expenses = 400;
// The number of contracts addSubjectClient writes for the subject client in each add step.
constexpr int subjectContracts = 40;

// Vehicle 0 starts under the even-step registration the rename writer alternates, and vehicle 1 is
// the one the subject client's open contract holds; every other index is padded to four digits,
// e.g. 7 gives "10007-100-16".
QString mateOf(int vehicle) {
    if (vehicle == 0)
        return renamedMate(0);
    if (vehicle == 1)
        return freedVehicle;
    return QStringLiteral("1%1-100-16").arg(vehicle, 4, 10, QLatin1Char('0'));
}

// Returns an empty string on success and the error text otherwise; values are bound positionally
// in the order given. A failed prepare returns only the error, without the SQL.
QString runSql(QSqlQuery& query, const QString& sql, const QVariantList& values = {}) {
    if (!query.prepare(sql))
        return query.lastError().text();
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() ? QString() : sql + QStringLiteral(": ") + query.lastError().text();
}

// Reads the first column of the first row as a number, or -1 when the query fails or returns no
// row, so a failed count shows up as a mismatch of -1 in stateOf's checks.
qint64 count(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    if (!runSql(query, sql, values).isEmpty() || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// `filler` makes the text of every contract, `scale` multiplies the contracts and expenses.
QString fill(const QString& path, QChar filler = QLatin1Char('x'), int scale = 1) {
    // A fresh connection name per call, so fills never share or clash with another Qt SQL
    // connection.
    const QString connection = QStringLiteral("fill-") + QUuid::createUuid().toString();
    QString problem;
    {
        // db and query live inside this block so that no object still uses the connection when
        // removeDatabase runs after it; Qt warns otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open())
            return db.lastError().text();
        // All rows go in one transaction, so a base is either filled completely or, on a problem,
        // left without the committed fill.
        db.transaction();
        QSqlQuery query(db);
        // Every insert loop stops at the first problem, and each later loop is skipped once one is
        // set.
        for (int v = 0; v < vehicleCount && problem.isEmpty(); ++v)
            problem = runSql(query,
                             QStringLiteral("INSERT INTO vehicule (mate, mode, coul, choix, despo) "
                                            "VALUES (?, 'CLIO', '0', 1, 1)"),
                             {mateOf(v)});
        for (int c = 1; c <= clientCount && problem.isEmpty(); ++c)
            problem = runSql(query, QStringLiteral("INSERT INTO client (cod_cli, nom) VALUES (?, ?)"),
                             {QStringLiteral("P\\%1").arg(c, 4, 10, QLatin1Char('0')),
                              QStringLiteral("CLIENT %1").arg(c)});
        // 200 filler characters in each contract's obs column spread the rows over many pages, so
        // a write touching them takes a while to commit.
        const QString text(200, filler);
        // Contract codes are zero-padded to five digits (k = 42 gives "C00042"), so they sort as
        // text in the same order as k.
        for (int k = 0; k < clientContracts * scale && problem.isEmpty(); ++k)
            problem = runSql(
                query,
                QStringLiteral("INSERT INTO CONTRAT_CLI (cod_cont, mate, cod_cli, jou_deb, kelo_arr, obs) "
                               "VALUES (?, ?, ?, '2025-01-01', 1000, ?)"),
                {QStringLiteral("C%1").arg(k, 5, 10, QLatin1Char('0')), mateOf(k % vehicleCount),
                 QStringLiteral("P\\%1").arg(k % clientCount + 1, 4, 10, QLatin1Char('0')), text});
        for (int k = 0; k < companyContracts * scale && problem.isEmpty(); ++k)
            problem = runSql(
                query,
                QStringLiteral("INSERT INTO contrat_soc (cod_cont, mate, cod_soc, kelo_arr, obs) "
                               "VALUES (?, ?, 'S\\0001', 1000, ?)"),
                {QStringLiteral("S%1").arg(k, 5, 10, QLatin1Char('0')), mateOf(k % vehicleCount), text});
        for (int k = 0; k < expenses * scale && problem.isEmpty(); ++k)
            problem = runSql(query,
                             QStringLiteral("INSERT INTO Voiture_consomation (cod_mat, typ_con, pri_con) "
                                            "VALUES (?, 'vidange', ?)"),
                             {mateOf(k % vehicleCount), k});
        // The statement is released before the commit.
        query.finish();
        // The commit runs only when every insert succeeded.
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

// Reads which whole write the base holds. For Rename the vehicle's colour carries the step. For
// Remove the subject client's name carries the step, and an absent client leaves the step at -1.
// For Duplicate only an unchanged digest counts.
State stateOf(const QSqlDatabase& db, Operation operation, const QString& filledDigest) {
    State state;
    // Only the first mismatch is kept, so broken names the earliest failed check.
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
            // With two rows the last row's colour wins, but the size check below returns before
            // that value is used.
            state.step = query.value(1).toInt();
        }
        // Zero or two matching rows means the rename is neither before nor after, so no step can
        // be trusted.
        if (found.size() != 1)
            return {-1, QStringLiteral("the renamed vehicle is there %1 times").arg(found.size())};
        const QString mate = found.first();
        // The registration must agree with the colour, e.g. colour 7 must sit with renamedMate(7),
        // "22222-222-16".
        if (mate != renamedMate(state.step))
            state.broken =
                QStringLiteral("registration %1 with the colour of step %2").arg(mate).arg(state.step);
        // renamedMate alternates by parity, so step + 1 gives the other registration, which must
        // carry no rows.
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
            // Every carried row must follow the vehicle, e.g. 3000 / 20 = 150 client contracts
            // under the current registration.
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
        // The client's name gives the step of the last add, and its presence decides what every
        // count below must be.
        runSql(query, QStringLiteral("SELECT nom FROM client WHERE cod_cli = ?"), {subjectClient});
        const bool present = query.next();
        const qint64 contracts =
            count(db, QStringLiteral("SELECT count(*) FROM CONTRAT_CLI WHERE cod_cli = ?"), {subjectClient});
        // The count helper reads despo here, returning the flag itself (0 or 1), or -1 when the
        // vehicle row is missing.
        const qint64 available =
            count(db, QStringLiteral("SELECT despo FROM vehicule WHERE mate = ?"), {freedVehicle});
        if (present) {
            const QString name = query.value(0).toString();
            // The second space-separated word of the name, e.g. "STEP 5" gives 5.
            state.step = name.section(QLatin1Char(' '), 1).toInt();
            // Adds happen only at odd steps, so an even or unparsable number means the name is not
            // one a whole add leaves.
            if (!name.startsWith(QLatin1String("STEP ")) || state.step % 2 != 1)
                state.broken = QStringLiteral("the client is named %1").arg(name);
        }
        expect(QStringLiteral("contracts of the client"), contracts, present ? subjectContracts : 0);
        // While the client exists, its open contract keeps the vehicle out (despo 0); after the
        // delete it must be back to 1.
        expect(QStringLiteral("availability of the vehicle"), available, present ? 0 : 1);
        expect(QStringLiteral("clients"), count(db, QStringLiteral("SELECT count(*) FROM client")),
               clientCount + (present ? 1 : 0));
        expect(QStringLiteral("contracts"), count(db, QStringLiteral("SELECT count(*) FROM CONTRAT_CLI")),
               clientContracts + (present ? subjectContracts : 0));
        return state;
    }
    case Operation::Duplicate:
        // A duplicate only reads the base, so any change from the digest taken right after filling
        // counts as broken.
        if (digest(db) != filledDigest)
            state.broken = QStringLiteral("the duplicated base changed");
        return state;
    }
    // Reached only for a value outside the enum.
    return state;
}

// Returns an empty array when the file cannot be opened.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Carried from round to round: the base path changes with each rename, and next is the step the
// following writer starts from.
struct Setup {
    Operation operation;
    store::Workspace workspace;
    QString base;
    int next = 1; // the writer's next step
    // The digest taken right after filling, which the Duplicate rounds compare against.
    QString filledDigest;
};

// One kill and everything checked after it; run() builds a fresh Round for each round over the
// same Setup and Figures.
class Round {
public:
    Round(Setup& setup, Figures& figures) : s_(setup), f_(figures), catalogue_(setup.workspace) {}

    QString run(int round, QRandomGenerator& random);

private:
    // A null bucket records the fault in the list without counting it; messages read like "rename,
    // kill 3: ...".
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

// Copies the base under the name "verif" through the catalogue, possibly while the killed writer's
// journal is still beside it.
bool Round::duplicateForCheck() {
    const auto outcome = catalogue_.duplicate(s_.base, QStringLiteral("verif"));
    if (!outcome.ok())
        fault(&f_.refused, QStringLiteral("duplicate refused: ") + outcome.message);
    return outcome.ok();
}

// Switches the base between "agence" and "agence-bis", so every round renames it. After a rename,
// no -journal or -wal may remain under the old name, since it would be separated from its base.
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
    // Every later check and the following rounds use the base's new path.
    s_.base = outcome.path;
    for (const char* ending : {"-journal", "-wal"}) {
        if (QFileInfo::exists(old + QLatin1String(ending)))
            fault(&f_.corrupt,
                  QStringLiteral("the base was renamed without its %1").arg(QLatin1String(ending)));
    }
    return true;
}

// Returns nullopt only when the open is refused. Integrity and half-write failures are recorded as
// faults, yet the state and digest are still returned.
std::optional<State> Round::openAndCheck(const QString& path, const QString& what, QString* digestOut) {
    store::Base base;
    if (const QString problem = base.open(path); !problem.isEmpty()) {
        fault(&f_.refused, what + QStringLiteral(" refused: ") + problem);
        return std::nullopt;
    }
    // A notice is recorded but counted in no bucket.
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

// Duplicate writers get the workspace root, the base and the step 1; the others get the base and
// the step to continue from.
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
    // Reads until the writer reports ready, refused or an error. A timed-out wait while it still
    // runs keeps waiting, and only its exit ends the loop early.
    while (!out.contains("ready\n") && !out.contains("refused ") && !out.contains("error ")) {
        if (!writer.waitForReadyRead(30000) && writer.state() != QProcess::Running)
            break;
        out += writer.readAllStandardOutput();
    }
    // A refusal still goes on to the kill and is counted as a fault below; no ready and no refusal
    // ends the harness run.
    if (!out.contains("ready\n") && !out.contains("refused "))
        return QStringLiteral("the writer did not get ready: ") +
               QString::fromUtf8(out + writer.readAllStandardError());
    // A random moment of its writing, then death without a chance to tidy up.
    QThread::msleep(random.bounded(250));
    // On Unix this is SIGKILL, so the writer can neither roll back nor delete its journal.
    writer.kill();
    writer.waitForFinished(10000);
    ++f_.kills;
    out += writer.readAllStandardOutput();

    // Without a "done n" line the last settled step stands, e.g. next 5 gives 4. Each "done" line
    // raises it to the step the writer says it committed.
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
    // Counts the kills that left a journal beside the base, which the catalogue calls below then
    // meet.
    if (QFileInfo::exists(s_.base + QStringLiteral("-journal")))
        ++f_.journalsLeft;

    // The catalogue first, while a hot journal may still be there: a copy first in one round, a rename first
    // in the next.
    bool duplicated = false;
    // Even rounds duplicate before renaming, odd rounds rename first, so each operation meets a
    // possibly hot journal in turn.
    if (round % 2 == 0) {
        duplicated = duplicateForCheck();
        renameBase();
    } else {
        renameBase();
        duplicated = duplicateForCheck();
    }
    const QString check = s_.workspace.basePath(QStringLiteral("verif"));
    // Temporary files the store names ".tavorin-..." must not survive its operations.
    const QStringList leftovers =
        QDir(s_.workspace.dataFolder()).entryList({QStringLiteral(".tavorin-*")}, QDir::Files | QDir::Hidden);
    if (!leftovers.isEmpty())
        fault(nullptr, QStringLiteral("temporary files left: ") + leftovers.join(QLatin1String(", ")));
    // The catalogue must not list a journal or a hidden file as a base.
    for (const store::Catalogue::Entry& entry : catalogue_.entries()) {
        if (entry.name.contains(QLatin1String("-journal")) || entry.name.startsWith(QLatin1Char('.')))
            fault(nullptr, QStringLiteral("listed: ") + entry.name);
    }

    QString baseDigest;
    const std::optional<State> state = openAndCheck(s_.base, QStringLiteral("the base"), &baseDigest);
    // The base may hold the reported step or one more (committed but killed before saying so),
    // e.g. reported 6 accepts 6 or 7; 5 counts as lost and 8 as corrupt.
    if (state && state->step >= 0) {
        if (state->step < reported)
            fault(&f_.lost, QStringLiteral("step %1 was committed, the base is at step %2")
                                .arg(reported)
                                .arg(state->step));
        else if (state->step > reported + 1)
            fault(&f_.corrupt,
                  QStringLiteral("the base is at step %1, beyond %2").arg(state->step).arg(reported + 1));
    }
    // The copy is checked only when the duplicate was made, and the digests are compared only when
    // the base itself opened.
    if (duplicated) {
        QString copyDigest;
        if (openAndCheck(check, QStringLiteral("its duplicate"), &copyDigest) && state &&
            copyDigest != baseDigest)
            fault(&f_.corrupt, QStringLiteral("the duplicate differs from its base"));
        // Removes both the listed copy and the entry of the same name in the data folder, the pair
        // the catalogue's duplicate leaves.
        for (const QString& path : {check, s_.workspace.dataFolder() + QStringLiteral("/verif")}) {
            if (const auto outcome = catalogue_.remove(path); !outcome.ok())
                fault(nullptr, outcome.message);
        }
    }

    // The Duplicate writer's own pair is checked byte for byte against the base, since the base
    // itself never changes.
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
        // Duplicate rounds do not advance steps, so every writer starts again from step 1.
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

// Even steps give one registration and odd steps the other, so consecutive rename steps swap
// vehicle 0 between them.
QString renamedMate(int step) {
    return step % 2 == 0 ? QStringLiteral("11111-111-16") : QStringLiteral("22222-222-16");
}

// Adds the subject client named "STEP n" with its contracts, and marks the freed vehicle as out,
// all in one transaction; returns the first problem, or an empty string after the commit.
QString addSubjectClient(store::Base& base, int step) {
    store::Transaction write(base);
    if (!write.isActive())
        return write.error();
    QSqlQuery query(base.database());
    QString problem = runSql(query, QStringLiteral("INSERT INTO client (cod_cli, nom) VALUES (?, ?)"),
                             {subjectClient, QStringLiteral("STEP %1").arg(step)});
    for (int i = 0; i < subjectContracts && problem.isEmpty(); ++i) {
        // Only the first contract has a null arrival mileage, so only it keeps the vehicle out.
        const bool open = i == 0; // the vehicle is still out with him
        // The other contracts use vehicles 2 to 19 (e.g. i = 19 gives 2 + 19 % 18 = 3), never
        // vehicle 0 or 1, so the rename and availability checks count only the rows they expect.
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
    // The statement is released before the transaction commits.
    query.finish();
    if (problem.isEmpty() && !write.commit())
        problem = write.error();
    return problem;
}

const QList<Operation>& operations() {
    static const QList<Operation> all = {Operation::Rename, Operation::Remove, Operation::Duplicate};
    return all;
}

// The name is both the writer's first argument and the operation's working folder.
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

// Each operation works in its own folder under folder. A harness problem stops the run, while
// every fault found only goes into the figures.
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
    // Each round builds a fresh Round over the same Setup, so the changed base path and step carry
    // over.
    for (int round = 0; round < rounds; ++round) {
        if (const QString problem = Round(setup, figures).run(round, random); !problem.isEmpty())
            return problem;
    }
    return {};
}

// Lets the writer hold a write open until it prints "held", then kills it. Returns a problem
// unless a journal is left beside the base at path.
QString interruptWrite(const QString& path) {
    QProcess writer;
    writer.start(QStringLiteral(TAVORIN_CRASH_WRITER), {QStringLiteral("hold"), path});
    if (!writer.waitForStarted(10000))
        return QStringLiteral("the writer did not start: ") + writer.errorString();
    QByteArray out;
    // Fails as soon as the writer ends without ever saying "held".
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

// The writer's path, as compiled into the harness.
QString writerProgram() {
    return QStringLiteral(TAVORIN_CRASH_WRITER);
}

namespace {

// On Linux, toggles the file's immutable attribute with the FS_IOC_GETFLAGS/SETFLAGS ioctls, which
// needs the privilege to change that attribute; on other systems it does nothing and returns
// false.
bool setImmutable(const QString& path, bool on) {
#ifdef Q_OS_LINUX
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (handle < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit changes; every other attribute flag is written back as read.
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

// Clears every write permission bit. If the file is still writable afterwards, for example for a
// process that ignores permission bits, it also tries the immutable attribute.
ReadOnly::ReadOnly(const QString& path) : path_(path), permissions_(QFile::permissions(path)) {
    QFile::setPermissions(path, permissions_ & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                 QFileDevice::WriteGroup | QFileDevice::WriteOther));
    if (QFileInfo(path).isWritable())
        immutable_ = setImmutable(path, true);
}

// Lifts the immutable attribute only when this object set it, then restores the permissions read
// at construction.
ReadOnly::~ReadOnly() {
    if (immutable_)
        setImmutable(path_, false);
    QFile::setPermissions(path_, permissions_);
}

// True when the file cannot be written, whichever of the two means achieved that.
bool ReadOnly::holds() const {
    return !QFileInfo(path_).isWritable();
}

// Returns the first English word from this list found in the message, ignoring case (e.g. "Disk
// I/O error" gives "Disk"), or an empty string when none appears.
QString rawEnglishIn(const QString& message) {
    static const QRegularExpression english(
        QStringLiteral(
            "\\b(database|disk|file|unable|error|such|malformed|readonly|read-only|attempt|unknown|"
            "too long|constraint|failed|locked|denied|permission|space|device|fetch|statement)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return english.match(message).captured(0);
}

namespace {

// Hashes every value of each table in rowid order as text, followed by the 0x1f separator, into
// one SHA-1. The result reads like "client 40, vehicule 20 #" plus 12 hex digits, so a mismatch
// shows both the row counts and the content.
QString digestOf(const QSqlDatabase& db, const QStringList& tables) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QStringList counts;
    for (const QString& table : tables) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // ORDER BY rowid makes the digest independent of the order in which SQLite returns rows.
        query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        const int columns = query.record().count();
        int rows = 0;
        for (; query.next(); ++rows) {
            for (int c = 0; c < columns; ++c)
                hash.addData(query.value(c).toString().toUtf8() + '\x1f');
        }
        counts << QStringLiteral("%1 %2").arg(table).arg(rows);
    }
    return counts.join(QLatin1String(", ")) + QStringLiteral(" #") +
           QString::fromLatin1(hash.result().toHex().left(12));
}

} // namespace

QString digest(const QSqlDatabase& db) {
    return digestOf(db, store::schema::tableNames());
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

// Archiving, compacting and restoring under fire.

namespace {

// Scale 3 makes 9000 client contracts, 1800 company contracts and 1200 expenses.
constexpr int keepingScale = 3; // a base of a few megabytes, so that each operation takes a while
constexpr int dayArchives = 4;  // the day's generations, made of the writer's first steps

// A fixed day, so every round archives into the same generation names.
const QDate& archiveDay() {
    static const QDate day(2024, 3, 5);
    return day;
}

QString stepMark(int step) {
    return QStringLiteral("STEP %1").arg(step);
}

// The step of a mark written by the archiving writer, -1 for any other text.
int stepOf(const QString& mark) {
    bool ok = false;
    const int step = mark.startsWith(QLatin1String("STEP ")) ? mark.mid(5).toInt(&ok) : -1;
    return ok ? step : -1;
}

// The Agence table must hold exactly one row; none or several give an empty mark.
QString markOf(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT nom_com FROM Agence")) || !query.next())
        return {};
    const QString mark = query.value(0).toString();
    return query.next() ? QString() : mark;
}

// Everything but the mark: what every state of an archived base shares.
QString restDigest(const QSqlDatabase& db) {
    QStringList tables = store::schema::tableNames();
    tables.removeAll(QStringLiteral("Agence"));
    return digestOf(db, tables);
}

// Returns an empty array when the file cannot be read, so a deleted archive shows as changed.
QByteArray hashOf(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

// A connection that cannot write: an archive is looked at, never changed.
class Reader {
public:
    explicit Reader(const QString& path) : name_(QStringLiteral("reader-") + QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            error_ = db.lastError().text();
    }
    // The handle is dropped inside its own block before removeDatabase, which warns if any handle
    // to the connection remains.
    ~Reader() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    QString error() const { return error_; }

private:
    QString name_;
    QString error_;
};

// Runs one statement on a connection of its own, so nothing stays open on the base afterwards;
// returns the problem, or an empty string.
QString runOn(const QString& path, const QString& sql, const QVariantList& values = {}) {
    const QString name = QStringLiteral("keeping-") + QUuid::createUuid().toString();
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            problem = runSql(query, sql, values);
        } else {
            problem = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

// What the writer said: the last step it marked, began and finished (-1 when it said none), and how long
// each operation it finished took by its own clock.
struct Heard {
    int marked = -1;
    int started = -1;
    int done = -1;
    // Each third word of a "done" line, in microseconds, as prepare's median and the kill delays
    // treat it.
    QList<qint64> spans;
    QStringList failures;

    // The kill came after the writer said it began and before it said it finished.
    bool during() const { return started >= 0 && started != done; }
};

// Each line is read as "word step [span]", and later lines overwrite earlier ones, so the last
// marked, start and done steps win; e.g. "done 4 5123" sets done to 4 and appends 5123.
Heard hear(const QByteArray& out) {
    Heard heard;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        const QByteArray word = words.value(0);
        const int step = words.value(1).toInt();
        if (word == "marked") {
            heard.marked = step;
        } else if (word == "start") {
            heard.started = step;
        } else if (word == "done") {
            heard.done = step;
            heard.spans << words.value(2).toLongLong();
        } else if (word == "error" || word == "refused") {
            heard.failures << QString::fromUtf8(line);
        }
    }
    return heard;
}

// Runs the writer with `args` until it says it begins the operation, then kills it `delay` microseconds
// later; with a negative delay it is left to finish (or to kill itself). What it said goes to `out`. Returns
// a problem of the harness.
QString runWriter(const QStringList& args, qint64 delay, QByteArray& out) {
    QProcess writer;
    writer.start(QStringLiteral(TAVORIN_CRASH_WRITER), args);
    if (!writer.waitForStarted(10000))
        return QStringLiteral("the writer did not start: ") + writer.errorString();
    QElapsedTimer clock;
    clock.start();
    bool began = false;
    const auto listen = [&] {
        writer.waitForReadyRead(30000);
        out += writer.readAllStandardOutput();
        began = out.startsWith("start ") || out.contains("\nstart ");
        return writer.state() == QProcess::Running;
    };
    // Waits until the writer begins or ends, whichever comes first.
    while (!began && listen()) {
    }
    if (!began) {
        out += writer.readAllStandardOutput();
        return QStringLiteral("the writer did not begin: ") +
               QString::fromUtf8(out + writer.readAllStandardError());
    }
    // The kill comes delay microseconds after "start" was read, so it lands within the operation
    // only as far as delay stays below its span.
    if (delay >= 0) {
        QThread::usleep(static_cast<unsigned long>(delay));
        writer.kill();
    }
    // Drains the output until the writer has ended, whether killed or running free, so the final
    // "done" lines are heard.
    while (listen()) {
        // Measured from the writer's start; a free-running writer gets two minutes in all.
        if (clock.elapsed() > 120000) { // a writer left to finish that never does
            writer.kill();
            writer.waitForFinished(10000);
            return QStringLiteral("the writer did not end: ") + QString::fromUtf8(out);
        }
    }
    out += writer.readAllStandardOutput();
    return {};
}

// The upper median for an even count, e.g. {5, 1, 9, 3} sorts to {1, 3, 5, 9} and gives 5; an
// empty list gives 0.
qint64 median(QList<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Shared by every round of one keeping operation and set up once by prepare().
struct KeepingSetup {
    KeepingSetup(Keeping k, const QString& root) : keeping(k), workspace(root) {}

    Keeping keeping;
    store::Workspace workspace;
    QString base;
    QString saves;     // the folder chosen for archives: they go to its ARCHIVE folder
    QString pristine;  // what the base is made again from before each compaction or restoring
    QString candidate; // the archive restored
    // The candidate's bytes as hashed in prepare, which restoring must never change.
    QByteArray candidateHash;
    QString day;      // archiving: a copy of the day's four generations, each round starts from
    QString otherDay; // another day's archive, never to be touched
    QByteArray otherDayHash;
    QString oldDigest, newDigest; // the whole content before and after (the same for a compaction)
    QString rest;                 // archiving: the base without its mark
    int mark = 0;                 // archiving: the step the base is marked with
    // So each leftover file is counted and noted once across all rounds.
    QSet<QString> temporaries;    // those already counted
};

// What a base holds, as the program opens it: for archiving, its digest leaves the mark out.
struct Found {
    QString mark, digest;
    qint64 freePages = -1;
};

// Opens the base at `path` as the program does, checks its pages and reads what it holds. Returns the
// problem.
QString look(const QString& path, Keeping keeping, Found* found) {
    store::Base base;
    if (const QString problem = base.open(path); !problem.isEmpty())
        return QStringLiteral("refused: ") + problem;
    if (const QString checked = integrity(base.database()); checked != QLatin1String("ok"))
        return QStringLiteral("fails its integrity check: ") + checked;
    *found = {markOf(base.database()),
              keeping == Keeping::Archive ? restDigest(base.database()) : digest(base.database())};
    QSqlQuery query(base.database());
    if (query.exec(QStringLiteral("PRAGMA freelist_count")) && query.next())
        found->freePages = query.value(0).toLongLong();
    return {};
}

// The base made again as the rounds start from it.
QString reset(const KeepingSetup& s) {
    for (const QString& path : {s.base, s.base + QStringLiteral("-journal")})
        QFile::remove(path);
    if (!QFile::copy(s.pristine, s.base))
        return QStringLiteral("the base could not be made again from ") + s.pristine;
    return {};
}

// One kill of an archive, compaction or restore, then the checks and a rerun that must complete;
// run() builds one for each round.
class KeepingRound {
public:
    KeepingRound(KeepingSetup& setup, KeepingFigures& figures) : s_(setup), f_(figures) {}

    QString run(int round, QRandomGenerator& random);

private:
    void fault(int* bucket, const QString& what) {
        if (bucket)
            ++*bucket;
        f_.faults << QStringLiteral("%1, kill %2: %3").arg(nameOf(s_.keeping)).arg(f_.kills).arg(what);
    }
    // A note is recorded as an observation and counted in no fault bucket.
    void note(const QString& what) {
        f_.notes << QStringLiteral("%1, kill %2: %3").arg(nameOf(s_.keeping)).arg(f_.kills).arg(what);
    }
    QString generation(int g) const {
        return store::Safekeeping::archiveFolder(s_.saves) + QLatin1Char('/') +
               store::Safekeeping::archiveName(g, archiveDay());
    }
    // A delay from 0 up to spread times the median span, e.g. a span of 40000 µs with spread 1.25
    // gives 0 to 50000 µs.
    qint64 delay(QRandomGenerator& random, double spread) const {
        return static_cast<qint64>(random.bounded(spread * f_.spanMicroseconds + 1));
    }
    QString kill(const QStringList& args, qint64 delay, Heard* heard);
    std::optional<Found> checkBase(const QString& when);
    int checkArchive(const QString& path, const QString& what);
    // The day's generations that are there, each checked: the step each holds (-1 when it is broken).
    QMap<int, int> checkGenerations(const QString& when);
    void countTemporaries();
    // What the catalogue lists beside the base once the writer is dead.
    void noteListed();
    QString archive(int round, QRandomGenerator& random);
    QString compact(QRandomGenerator& random);
    QString restore(QRandomGenerator& random);

    KeepingSetup& s_;
    KeepingFigures& f_;
};

// Counts the kill, and counts it as landed when it fell between the writer's "start" and its
// "done" for that step.
QString KeepingRound::kill(const QStringList& args, qint64 delay, Heard* heard) {
    QByteArray out;
    if (const QString problem = runWriter(args, delay, out); !problem.isEmpty())
        return problem;
    *heard = hear(out);
    ++f_.kills;
    if (heard->during())
        ++f_.landed;
    for (const QString& failure : std::as_const(heard->failures))
        fault(nullptr, QStringLiteral("the writer failed: ") + failure);
    return {};
}

// A missing or empty file counts as lost; a base that opens badly counts as corrupt.
std::optional<Found> KeepingRound::checkBase(const QString& when) {
    ++f_.basesChecked;
    const QFileInfo info(s_.base);
    if (!info.exists() || info.size() == 0) {
        fault(&f_.lost, QStringLiteral("the base is missing or empty ") + when);
        return std::nullopt;
    }
    Found found;
    if (const QString problem = look(s_.base, s_.keeping, &found); !problem.isEmpty()) {
        fault(&f_.corrupt, QStringLiteral("the base %1 %2").arg(when, problem));
        return std::nullopt;
    }
    return found;
}

// Returns the step the archive is marked with, or -1 after recording why it is broken. A journal
// or WAL beside it is counted, but the archive is still opened.
int KeepingRound::checkArchive(const QString& path, const QString& what) {
    ++f_.archivesChecked;
    for (const char* ending : {"-journal", "-wal"}) {
        if (QFileInfo::exists(path + QLatin1String(ending)))
            fault(&f_.archivesBroken,
                  QStringLiteral("%1 has a %2 beside it").arg(what, QLatin1String(ending)));
    }
    Reader reader(path);
    if (!reader.error().isEmpty()) {
        fault(&f_.archivesBroken, QStringLiteral("%1 does not open: %2").arg(what, reader.error()));
        return -1;
    }
    if (const QString found = integrity(reader.db()); found != QLatin1String("ok")) {
        fault(&f_.archivesBroken, QStringLiteral("%1 fails its integrity check: %2").arg(what, found));
        return -1;
    }
    const int step = stepOf(markOf(reader.db()));
    // Apart from its mark, the archive must match the base exactly.
    if (step < 0 || restDigest(reader.db()) != s_.rest) {
        fault(&f_.archivesBroken, QStringLiteral("%1 is not a whole copy of the base").arg(what));
        return -1;
    }
    return step;
}

// Checks each of generations 1 to 4 that exists, plus the untouched other day; the extra increment
// at the end counts that last check.
QMap<int, int> KeepingRound::checkGenerations(const QString& when) {
    QMap<int, int> steps;
    for (int g = 1; g <= 4; ++g) {
        if (QFileInfo::exists(generation(g)))
            steps.insert(g, checkArchive(generation(g), QStringLiteral("generation %1 %2").arg(g).arg(when)));
    }
    // A younger generation never holds an older copy.
    int younger = std::numeric_limits<int>::max();
    for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
        if (it.value() >= 0 && it.value() > younger)
            fault(&f_.archivesBroken,
                  QStringLiteral("generation %1 holds step %2, newer than the one before it %3")
                      .arg(it.key())
                      .arg(it.value())
                      .arg(when));
        if (it.value() >= 0)
            younger = it.value();
    }
    if (hashOf(s_.otherDay) != s_.otherDayHash)
        fault(&f_.archivesBroken, QStringLiteral("another day's archive was touched ") + when);
    ++f_.archivesChecked;
    return steps;
}

// Any hidden file in the data folder or the archive folder is a leftover temporary.
void KeepingRound::countTemporaries() {
    for (const QString& folder : {s_.workspace.dataFolder(), store::Safekeeping::archiveFolder(s_.saves)}) {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            if (!name.startsWith(QLatin1Char('.')) || s_.temporaries.contains(folder + name))
                continue;
            s_.temporaries.insert(folder + name);
            ++f_.temporariesLeft;
            note(QStringLiteral("%1 left in %2").arg(name, QFileInfo(folder).fileName()));
        }
    }
}

// Notes every entry the catalogue lists other than the base itself.
void KeepingRound::noteListed() {
    for (const store::Catalogue::Entry& entry : store::Catalogue(s_.workspace).entries()) {
        if (entry.path != QFileInfo(s_.base).absoluteFilePath())
            note(QStringLiteral("%1 listed beside the base after the kill").arg(entry.name));
    }
}

// Restores the day's generations, kills the archiving writer, and checks the base's mark and the
// generations. It then archives again through Safekeeping and checks that generation 1 holds the
// current mark.
QString KeepingRound::archive(int round, QRandomGenerator& random) {
    // Every fifth writer kills itself at a step the archiving reports, where the generations are half moved:
    // a moment too short for a kill from outside to find.
    const int halt = round % 5 == 4 ? round / 5 % 3 + 1 : 0;
    // The day's four generations as the first round found them, so that what each kill costs shows alone.
    for (int g = 1; g <= 4; ++g) {
        // The old generation is removed first because QFile::copy does not overwrite.
        QFile::remove(generation(g));
        if (!QFile::copy(s_.day + QLatin1Char('/') + QFileInfo(generation(g)).fileName(), generation(g)))
            return QStringLiteral("the day's generations could not be made again");
    }
    Heard heard;
    // A halting writer gets delay -1 and is left to stop itself; the others are killed up to three
    // median spans after "start".
    if (const QString problem =
            kill({QStringLiteral("archive"), s_.base, s_.saves, archiveDay().toString(Qt::ISODate),
                  QString::number(s_.mark + 1), QStringLiteral("0"), QString::number(halt)},
                 halt ? -1 : delay(random, 3), &heard);
        !problem.isEmpty())
        return problem;

    // Without a "marked" line the base should still hold the previous round's mark.
    const int marked = heard.marked >= 0 ? heard.marked : s_.mark;
    const std::optional<Found> found = checkBase(QStringLiteral("after the kill"));
    if (!found)
        return {};
    const int step = stepOf(found->mark);
    // The mark may be the reported one or one beyond it, written but killed before being reported,
    // e.g. marked 5 accepts STEP 5 or STEP 6.
    if (found->digest != s_.rest || (step != marked && step != marked + 1)) {
        fault(&f_.corrupt, QStringLiteral("the base holds %1 (%2 said marked)").arg(found->mark).arg(marked));
        return {};
    }
    // The following rounds mark from here.
    s_.mark = step;

    const QMap<int, int> steps = checkGenerations(QStringLiteral("after the kill"));
    // Without a "done" line the newest generation should still hold step 4, as the day's copies
    // made it.
    const int done = heard.done >= 0 ? heard.done : dayArchives;
    if (steps.isEmpty())
        fault(&f_.archivesBroken, QStringLiteral("no archive of the day is left"));
    else if (const int newest = steps.first(); newest >= 0 && newest != done && newest != heard.started)
        fault(&f_.archivesBroken, QStringLiteral("the newest archive, generation %1, holds step %2 instead "
                                                 "of %3 or %4")
                                      .arg(steps.firstKey())
                                      .arg(newest)
                                      .arg(done)
                                      .arg(heard.started));

    // Archiving again completes and makes the base generation 1.
    QString written;
    // written receives the path of the archive the call made.
    if (const QString problem = store::Safekeeping::archive(s_.base, s_.saves, archiveDay(), &written);
        !problem.isEmpty()) {
        fault(&f_.blocked, QStringLiteral("archiving again fails: ") + problem);
        return {};
    }
    const QMap<int, int> after = checkGenerations(QStringLiteral("once archived again"));
    // The rerun must put the current mark in generation 1 and report that very path.
    if (after.value(1, -1) != s_.mark || written != generation(1))
        fault(&f_.archivesBroken, QStringLiteral("archiving again left step %1 in generation 1 instead of %2")
                                      .arg(after.value(1, -1))
                                      .arg(s_.mark));
    // The day has had four archives and more: a complete run would keep four.
    if (after.size() < 4) {
        QStringList missing;
        for (int g = 1; g <= 4; ++g) {
            if (!after.contains(g))
                missing << QString::number(g);
        }
        ++f_.shortOfFour;
        note(QStringLiteral("no generation %1 once archived again (the writer %2)")
                 .arg(missing.join(QLatin1Char(',')),
                      halt ? QStringLiteral("killed itself at step %1").arg(halt)
                           : QStringLiteral("was killed from outside")));
    }
    // Counted after the rerun, so only temporaries that even a completed operation leaves are
    // counted.
    countTemporaries();
    return {};
}

// Compaction never changes the content, so the base must hold the old digest after the kill and
// again after the rerun, with no free page left.
QString KeepingRound::compact(QRandomGenerator& random) {
    if (const QString problem = reset(s_); !problem.isEmpty())
        return problem;
    Heard heard;
    // Kills within 1.25 median spans after "start", so some kills come after the writer has
    // finished.
    if (const QString problem = kill({QStringLiteral("compact"), s_.base}, delay(random, 1.25), &heard);
        !problem.isEmpty())
        return problem;
    if (const std::optional<Found> found = checkBase(QStringLiteral("after the kill"));
        found && found->digest != s_.oldDigest)
        fault(&f_.corrupt, QStringLiteral("the base holds another content after the kill"));
    noteListed();

    // Compacting again completes, whatever the kill left.
    if (const QString problem = store::Safekeeping::compact(s_.base); !problem.isEmpty()) {
        fault(&f_.blocked, QStringLiteral("compacting again fails: ") + problem);
        return {};
    }
    // The rerun must leave no safety copy, no compaction file and no compaction journal behind.
    for (const QString& left : {store::Safekeeping::bakPath(s_.base), store::Safekeeping::compPath(s_.base),
                                store::Safekeeping::compPath(s_.base) + QStringLiteral("-journal")}) {
        if (QFileInfo::exists(left))
            fault(&f_.blocked, QFileInfo(left).fileName() + QStringLiteral(" is left once compacted again"));
    }
    if (const std::optional<Found> found = checkBase(QStringLiteral("once compacted again"))) {
        if (found->digest != s_.oldDigest)
            fault(&f_.corrupt, QStringLiteral("the base holds another content once compacted again"));
        if (found->freePages != 0)
            fault(&f_.blocked, QStringLiteral("%1 free pages once compacted again").arg(found->freePages));
    }
    countTemporaries();
    return {};
}

// Restores from the pristine base, kills the restoring writer, and accepts either the old or the
// restored content. It then restores again through an opened Base and requires the restored
// content with no safety copy left.
QString KeepingRound::restore(QRandomGenerator& random) {
    if (const QString problem = reset(s_); !problem.isEmpty())
        return problem;
    Heard heard;
    if (const QString problem =
            kill({QStringLiteral("restore"), s_.base, s_.candidate}, delay(random, 1.25), &heard);
        !problem.isEmpty())
        return problem;
    if (const std::optional<Found> found = checkBase(QStringLiteral("after the kill"));
        found && found->digest != s_.oldDigest && found->digest != s_.newDigest)
        fault(&f_.corrupt, QStringLiteral("the base holds neither the old content nor the restored one"));
    noteListed();
    // Counts the candidate's hash check below as one archive checked.
    ++f_.archivesChecked;
    if (hashOf(s_.candidate) != s_.candidateHash)
        fault(&f_.archivesBroken, QStringLiteral("the restored archive was touched"));

    // Restoring again completes, whatever the kill left.
    {
        // The Base closes at the end of this block, before the base is checked again.
        store::Base base;
        QString problem = base.open(s_.base);
        if (problem.isEmpty())
            problem = store::Safekeeping::restore(base, s_.candidate);
        if (!problem.isEmpty()) {
            fault(&f_.blocked, QStringLiteral("restoring again fails: ") + problem);
            return {};
        }
    }
    if (QFileInfo::exists(store::Safekeeping::bakPath(s_.base)))
        fault(&f_.blocked, QStringLiteral("the safety copy is left once restored again"));
    if (const std::optional<Found> found = checkBase(QStringLiteral("once restored again"));
        found && found->digest != s_.newDigest)
        fault(&f_.corrupt, QStringLiteral("the base does not hold the archive once restored again"));
    countTemporaries();
    return {};
}

// Only archiving uses the round number, to choose when the writer halts itself.
QString KeepingRound::run(int round, QRandomGenerator& random) {
    switch (s_.keeping) {
    case Keeping::Archive:
        return archive(round, random);
    case Keeping::Compact:
        return compact(random);
    case Keeping::Restore:
        return restore(random);
    }
    return {};
}

// Fills the base, makes what the rounds start from, and times the operation.
QString prepare(KeepingSetup& s, KeepingFigures& figures) {
    if (!s.workspace.ensureDataFolder())
        return QStringLiteral("no working folder in ") + s.workspace.root();
    if (const QString problem = store::schema::createEmptyBase(s.workspace.templateBase());
        !problem.isEmpty())
        return problem;
    const store::Catalogue catalogue(s.workspace);
    // Creates a base through the catalogue, fills it at scale 3 with the given filler, inserts the
    // mark as the only Agence row, and reads it back with look.
    const auto make = [&](const QString& name, QChar filler, const QString& mark, QString* path,
                          Found* found) {
        const auto created = catalogue.create(name);
        if (!created.ok())
            return created.message;
        *path = created.path;
        QString problem = fill(*path, filler, keepingScale);
        if (problem.isEmpty())
            problem = runOn(*path, QStringLiteral("INSERT INTO Agence (nom_com) VALUES (?)"), {mark});
        // Half the contracts of a base to compact go from the end of their table, freeing their pages.
        if (problem.isEmpty() && s.keeping == Keeping::Compact)
            problem = runOn(
                *path, QStringLiteral("DELETE FROM CONTRAT_CLI WHERE cod_cont >= ?"),
                {QStringLiteral("C%1").arg(clientContracts * keepingScale / 2, 5, 10, QLatin1Char('0'))});
        if (problem.isEmpty())
            problem = look(*path, s.keeping, found);
        return problem;
    };
    const bool archiving = s.keeping == Keeping::Archive;
    Found found;
    // Archiving starts from mark STEP 0, so the writer's steps count up from there.
    if (const QString problem = make(QStringLiteral("agence"), QLatin1Char('x'),
                                     archiving ? stepMark(0) : QStringLiteral("OLD"), &s.base, &found);
        !problem.isEmpty())
        return problem;
    // Equal for a compaction; for a restore, newDigest is replaced by the candidate's digest
    // below.
    s.oldDigest = s.newDigest = found.digest;
    // For archiving, look already left the mark out, so this is the base without its mark.
    s.rest = found.digest;
    // Without free pages a compaction would have nothing to remove.
    if (s.keeping == Keeping::Compact && found.freePages <= 0)
        return QStringLiteral("the base to compact has no free pages");
    // Archives go into the ARCHIVE folder of this folder.
    s.saves = s.workspace.root() + QStringLiteral("/saves");
    s.pristine = s.workspace.root() + QStringLiteral("/pristine.tvb");
    if (!QFile::copy(s.base, s.pristine))
        return QStringLiteral("no copy of the base in ") + s.pristine;

    QList<qint64> spans;
    // Runs the writer to completion and keeps every span it reports; a run with no "done" line is
    // a problem.
    const auto timed = [&](const QStringList& args) {
        QByteArray out;
        if (const QString problem = runWriter(args, -1, out); !problem.isEmpty())
            return problem;
        const Heard heard = hear(out);
        spans << heard.spans;
        return heard.done >= 0 ? QString() : QStringLiteral("the writer failed: ") + QString::fromUtf8(out);
    };
    QString problem;
    if (archiving) {
        // The day before's archive is made first and hashed; no round may change it.
        problem = store::Safekeeping::archive(s.base, s.saves, archiveDay().addDays(-1), &s.otherDay);
        s.otherDayHash = hashOf(s.otherDay);
        // The day's four generations, made by the writer while it is timed.
        if (problem.isEmpty())
            problem = timed({QStringLiteral("archive"), s.base, s.saves, archiveDay().toString(Qt::ISODate),
                             QStringLiteral("1"), QString::number(dayArchives), QStringLiteral("0")});
        s.mark = dayArchives;
        s.day = s.workspace.root() + QStringLiteral("/day");
        if (problem.isEmpty() && !QDir().mkpath(s.day))
            problem = QStringLiteral("no folder ") + s.day;
        // Keeps the four generations in the day folder, from which each archive round restores
        // them.
        for (int g = 1; g <= 4 && problem.isEmpty(); ++g) {
            const QString name = store::Safekeeping::archiveName(g, archiveDay());
            if (!QFile::copy(store::Safekeeping::archiveFolder(s.saves) + QLatin1Char('/') + name,
                             s.day + QLatin1Char('/') + name))
                problem = QStringLiteral("no copy of ") + name;
        }
    } else {
        QStringList args{QStringLiteral("compact"), s.base};
        if (s.keeping == Keeping::Restore) {
            // The candidate is a different base ('y' filler, mark "NEW") archived under the day's
            // name; the base itself is then removed, so the archive is its only trace.
            QString fresh;
            problem =
                make(QStringLiteral("nouvelle"), QLatin1Char('y'), QStringLiteral("NEW"), &fresh, &found);
            s.newDigest = found.digest;
            if (problem.isEmpty())
                problem = store::Safekeeping::archive(fresh, s.saves, archiveDay(), &s.candidate);
            if (problem.isEmpty())
                problem = catalogue.remove(fresh).message;
            s.candidateHash = hashOf(s.candidate);
            args = QStringList{QStringLiteral("restore"), s.base, s.candidate};
        }
        // Three timed runs, each from a freshly reset base, give the spans whose median is taken.
        for (int i = 0; i < 3 && problem.isEmpty(); ++i) {
            problem = reset(s);
            if (problem.isEmpty())
                problem = timed(args);
        }
    }
    // Set even on a problem, so the figures always show the span found so far.
    figures.spanMicroseconds = median(spans);
    if (problem.isEmpty() && spans.isEmpty())
        problem = QStringLiteral("the operation was never timed");
    return problem;
}

} // namespace

const QList<Keeping>& keepings() {
    static const QList<Keeping> all = {Keeping::Archive, Keeping::Compact, Keeping::Restore};
    return all;
}

QString nameOf(Keeping keeping) {
    switch (keeping) {
    case Keeping::Archive:
        return QStringLiteral("archive");
    case Keeping::Compact:
        return QStringLiteral("compact");
    case Keeping::Restore:
        return QStringLiteral("restore");
    }
    return {};
}

// Each keeping operation works in its own folder under folder, and the first harness problem ends
// the run.
QString run(const QString& folder, Keeping keeping, int rounds, QRandomGenerator& random,
            KeepingFigures& figures) {
    KeepingSetup setup(keeping, folder + QLatin1Char('/') + nameOf(keeping));
    if (const QString problem = prepare(setup, figures); !problem.isEmpty())
        return problem;
    for (int round = 0; round < rounds; ++round) {
        if (const QString problem = KeepingRound(setup, figures).run(round, random); !problem.isEmpty())
            return problem;
    }
    return {};
}

// Writes the mark into every Agence row; returns the problem, or an empty string.
QString setMark(const QString& path, const QString& mark) {
    return runOn(path, QStringLiteral("UPDATE Agence SET nom_com = ?"), {mark});
}

} // namespace crash
