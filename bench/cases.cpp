/*
 * Builds the customers' group of cases, registering each with Google Benchmark. Cases::setUp opens
 * the big base and then sets the cases up in a fixed order: reads, the base open, the client file
 * keystroke, writes on a copy, then memory. Each read or write runs once through the program while
 * its statements are recorded. The recorded script is registered as a "/raw" twin on the kit's own
 * connection, and a summary row pairs the two cases. Writes restore the copy with untimed
 * statements before each run. memoryProbe is the body of the child process that the memory case
 * starts; it prints the lines that case parses.
 */
#include "cases.h"

#include "case_kit.h"
#include "open_case.h"
#include "vehicle_cases.h"

#include "contracts/contract_search_screen.h"
#include "customers/clients.h"
#include "customers/companies.h"
#include "customers/customer_file_screen.h"
#include "store/base.h"
#include "store/workspace.h"
#include "widgets/record_grid.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <type_traits>

namespace bench {

namespace {

// What the program says of a failed write, whether it answers with a text or with a problem naming a field.
template <typename T> QString problemText(const T& result) {
    // The branch is chosen at compile time. A result that converts to QString is returned as it
    // is; any other type must have a `message` member, and only that branch is compiled for it.
    if constexpr (std::is_convertible_v<T, QString>)
        return result;
    else
        return result.message;
}

// Reads every column of the first `rows` rows (all of them for -1), as a grid or a list shows them.
void readRows(QSqlQuery& query, int rows) {
    // The column count is taken once from the query's record, so the loop below does not ask for
    // it on every row.
    const int columns = query.record().count();
    // A negative `rows` leaves only query.next() in the condition, so every row is read. With 256
    // the loop stops after 256 rows or at the end of the result. DoNotOptimize keeps each value
    // read from being dropped.
    for (int row = 0; (rows < 0 || row < rows) && query.next(); ++row) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(query.value(c));
    }
}

// The rows a grid reads at first: QSqlQueryModel fetches that many before the user scrolls.
constexpr int gridPage = 256;

// A client with about as many contracts as most have, whatever the size of the base: the nearest to the
// median number of contracts per client among those with `open` contracts still open (as the program tells
// them), the lowest number first (the highest with `last`).
struct TypicalClient {
    QString number;
    qint64 contracts = 0;
    qint64 median = 0;
};

// `counts` is materialized once: for each client, n is its contract count and open is the number
// of contracts whose kelo_arr is null or 0. `median` sorts n and skips count/2 rows, so 5 clients
// give the third smallest and 4 clients give the third. Clients with exactly `open` open contracts
// are ordered by their distance from the median. Ties fall to cod_cli, and the appended DESC
// reverses only that key. For example, with a median of 12, clients with 11 and 13 contracts tie,
// and `last` picks the higher number.
TypicalClient typicalClient(sqlite3* db, int open, bool last, QString* problem) {
    const QByteArray sql =
        QByteArray(
            "WITH counts AS MATERIALIZED (SELECT cod_cli, count(*) AS n, "
            "sum(kelo_arr IS NULL OR kelo_arr = 0) AS open FROM CONTRAT_CLI GROUP BY cod_cli), "
            "median AS (SELECT n FROM counts ORDER BY n LIMIT 1 OFFSET (SELECT count(*) FROM counts) / 2) "
            "SELECT cod_cli, n, (SELECT n FROM median) FROM counts WHERE open = ? "
            "ORDER BY abs(n - (SELECT n FROM median)), cod_cli ") +
        (last ? "DESC" : "ASC") + " LIMIT 1";
    // `open` is the only bound value. A missing row or an unexpected column count gives an empty
    // TypicalClient, and callers detect that by its empty number.
    const QList<QList<raw::Value>> found = raw::rows(db, sql, {raw::Value::whole(open)}, problem);
    if (found.isEmpty() || found.first().size() != 3)
        return {};
    return {QString::fromUtf8(found.first().at(0).bytes), found.first().at(1).integer,
            found.first().at(2).integer};
}

// Pumps events for a span of wall-clock time. Each processEvents call is capped at 5 ms so that
// the timer is checked again often. This lets a shown screen lay itself out and run its deferred
// work before the next step.
void processEventsFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

// The big base for the reads, its copy for the writes; the screen's working folder in the scratch folder.
struct Cases::Private : CaseKit {
    // `clients` works on the big base for the reads and `writeClients` on the copy. `screen` and
    // `registration` are kept alive here because the registered cases reach them through `this`
    // and raw pointers long after setup returns.
    std::unique_ptr<customers::Clients> clients, writeClients;
    std::unique_ptr<customers::Companies> companies;
    std::unique_ptr<store::Workspace> workspace;
    std::unique_ptr<customers::CustomerFileScreen> screen;
    std::unique_ptr<RegistrationChange> registration;

    // A read: the program's operation, and its recorded statements run on our own connection.
    QString addRead(const QString& title, const std::string& name, std::function<void()> program,
                    double targetMs) {
        // record() runs the operation once on the program's connection and captures its statements
        // into `script`. Only after that are the two cases registered, so a failed recording
        // registers neither. The wrapped operation never reports a problem itself.
        raw::Script script;
        if (const QString problem = record(
                title, programHandle(),
                [&program] {
                    program();
                    return QString();
                },
                &script);
            !problem.isEmpty())
            return problem;
        // `program` is copied into the case's closure, so the case can run after addRead has
        // returned.
        add(name + "/program", [program](benchmark::State& state) {
            for (auto _ : state)
                program();
        });
        addRaw(name + "/raw", raw.handle(), script);
        // The fifth field is the ratio held between the program case and its raw twin. The charge
        // cases' rows show that 0 means none is held.
        summary << SummaryRow{title, name + "/program", name + "/raw", targetMs, 1.5, {}, 0};
        return {};
    }

    // A write on the copy: `before` (untimed, on the connection that then writes) puts the base in the state
    // the write starts from, and `follow` (untimed) lets the program's side catch up with it; `variants`
    // alternate, each recorded from one run; `nextVariant` tells which one the base is ready for.
    struct Write {
        std::function<QString()> program;
        raw::Script before;
        std::function<void()> follow;
        int variants = 1;
        // The raw case asks this function, given its own connection, which variant to start with;
        // without it, the raw case starts at variant 0.
        std::function<int(sqlite3*)> nextVariant;
    };

    QString addWrite(const QString& title, const std::string& name, const Write& write, double targetMs) {
        // One script is recorded per variant, in turn. Before each recording, `before` runs on the
        // copy's program connection, so every variant starts from the state its timed runs will
        // see.
        std::vector<raw::Script> scripts;
        for (int v = 0; v < write.variants; ++v) {
            if (const QString problem = raw::run(writeHandle(), write.before); !problem.isEmpty())
                return QStringLiteral("%1: %2").arg(title, problem);
            // The recorder is made after `before` has run, so the script holds the program's
            // statements, not the setup statements.
            raw::Recorder recorder(writeHandle());
            if (const QString problem = write.program(); !problem.isEmpty())
                return QStringLiteral("%1: %2").arg(title, problem);
            if (!recorder.problem().isEmpty())
                return recorder.problem();
            scripts.push_back(recorder.script());
        }
        // Only the first variant's script goes into `recorded`.
        recorded.append({title, scripts.front()});
        // `write` is copied into the case. `before` and `follow` run inside the paused section, so
        // only the program's write is timed.
        add(name + "/program", [this, write](benchmark::State& state) {
            for (auto _ : state) {
                if (!write.before.isEmpty() || write.follow) {
                    state.PauseTiming();
                    const QString problem = raw::run(writeHandle(), write.before);
                    if (write.follow)
                        write.follow();
                    state.ResumeTiming();
                    // A failed `before` ends the case instead of timing a write from the wrong
                    // starting state.
                    if (!problem.isEmpty()) {
                        skip(state, problem);
                        break;
                    }
                }
                if (const QString problem = write.program(); !problem.isEmpty()) {
                    skip(state, problem);
                    break;
                }
            }
        });
        // This local lambda hides the member addRaw. It registers a case that replays the given
        // scripts on writeRaw, the kit's own connection to the copy.
        const auto addRaw = [this, write](const std::string& caseName,
                                          const std::vector<raw::Script>& replayed) {
            add(caseName, [this, write, replayed](benchmark::State& state) {
                sqlite3* db = writeRaw.handle();
                // The starting variant is read when the case begins to run, not at registration,
                // so it follows whatever state the earlier cases left in the copy.
                int v = write.nextVariant ? write.nextVariant(db) : 0;
                for (auto _ : state) {
                    if (!write.before.isEmpty()) {
                        state.PauseTiming();
                        const QString problem = raw::run(db, write.before);
                        state.ResumeTiming();
                        if (!problem.isEmpty()) {
                            skip(state, problem);
                            break;
                        }
                    }
                    // `v` always stays within [0, variants), so the index is within the scripts
                    // recorded above.
                    if (const QString problem = raw::run(db, replayed[size_t(v)]); !problem.isEmpty()) {
                        skip(state, problem);
                        break;
                    }
                    // With 2 variants, a start at 1 gives 1, 0, 1, …; with a single variant, `v`
                    // stays at 0.
                    v = (v + 1) % write.variants;
                }
            });
        };
        addRaw(name + "/raw", scripts);
        // The same statements without the journal's rows: what the journal adds to the write.
        std::vector<raw::Script> unjournaled = scripts;
        for (raw::Script& script : unjournaled)
            script.removeIf([](const raw::Statement& statement) {
                return statement.sql.trimmed().startsWith("INSERT INTO journal");
            });
        addRaw(name + "/raw_no_journal", unjournaled);
        summary << SummaryRow{title + QStringLiteral(": with its journal rows / without them"),
                              name + "/raw",
                              name + "/raw_no_journal",
                              0,
                              1.2,
                              {},
                              0};
        summary << SummaryRow{title, name + "/program", name + "/raw", targetMs, 1.5, {}, 0};
        return {};
    }

    QString setUpReads();
    void setUpOpen();
    QString setUpScreen();
    QString setUpWrites();
    void setUpMemory();
};

QString Cases::Private::setUpReads() {
    // Both lists are built on the big base. The read cases reach them through `this` each time
    // they run.
    clients = std::make_unique<customers::Clients>(base);
    companies = std::make_unique<customers::Companies>(base);
    const QString typed = QStringLiteral("ben");

    if (const QString problem = addRead(
            QStringLiteral("clients: search \"ben\" in nom, %1 rows + count").arg(gridPage), "clients_search",
            [this, typed] {
                const customers::Filter filter =
                    clients->filter(QMap<QString, QString>{{QStringLiteral("nom"), typed}});
                QSqlQuery query = clients->listQuery(filter);
                readRows(query, gridPage);
                benchmark::DoNotOptimize(clients->count(filter));
            },
            30);
        !problem.isEmpty())
        return problem;
    // These counts run once, outside any timing. The count without a filter gives the total of
    // clients.
    notes << QStringLiteral("\"ben\" in nom keeps %1 of %2 clients")
                 .arg(clients->count(clients->filter(QMap<QString, QString>{{QStringLiteral("nom"), typed}})))
                 .arg(clients->count());

    if (const QString problem = addRead(
            QStringLiteral("companies: search \"ben\" in nom_soc, %1 rows + count").arg(gridPage),
            "companies_search",
            [this, typed] {
                const customers::Filter filter =
                    companies->filter(QMap<QString, QString>{{QStringLiteral("nom_soc"), typed}});
                QSqlQuery query = companies->listQuery(filter);
                readRows(query, gridPage);
                benchmark::DoNotOptimize(companies->count(filter));
            },
            30);
        !problem.isEmpty())
        return problem;

    // Clients with as many contracts as most: one holding no vehicle, for the contract list and the check's
    // usual answer (a contract may be made), and one holding a vehicle out.
    QString problem;
    // With `open` set to 0 the pick has no open contract; with 1 it has exactly one.
    const TypicalClient free = typicalClient(raw.handle(), 0, false, &problem);
    const TypicalClient holding = typicalClient(raw.handle(), 1, false, &problem);
    if (free.number.isEmpty() || holding.number.isEmpty())
        return QStringLiteral("no client for the contract list and the open-contract check %1").arg(problem);
    const QString listed = free.number;
    notes << QStringLiteral(
                 "contract list and open-contract check of %1 (%2 contracts, none open; the median "
                 "per client is %3)")
                 .arg(listed)
                 .arg(free.contracts)
                 .arg(free.median);
    if (const QString problem = addRead(
            QStringLiteral("client's contract list (%1) + totals").arg(free.contracts), "client_contracts",
            [this, listed] {
                QSqlQuery query = clients->contractsQuery(listed);
                // A row count of -1 reads the client's whole contract list, not only a first page.
                readRows(query, -1);
                benchmark::DoNotOptimize(clients->contractTotals(listed));
            },
            10);
        !problem.isEmpty())
        return problem;

    notes << QStringLiteral("open-contract check: %1 holds no vehicle, %2 holds one (%3 contracts)")
                 .arg(free.number, holding.number)
                 .arg(holding.contracts);
    if (const QString problem = addRead(
            QStringLiteral("open-contract check, none open"), "open_contract_none",
            [this, free = free.number] { benchmark::DoNotOptimize(clients->openContract(free)); }, 10);
        !problem.isEmpty())
        return problem;
    return addRead(
        QStringLiteral("open-contract check, one open"), "open_contract_one",
        [this, holding = holding.number] { benchmark::DoNotOptimize(clients->openContract(holding)); }, 10);
}

void Cases::Private::setUpOpen() {
    // Both cases are registered from one loop. Each entry pairs a case name with a function that
    // opens the path, and both get options.basePath on every iteration.
    for (const auto& [name, open] : {std::pair{"base_open/program", &openAsTheProgramDoes},
                                     std::pair{"base_open/raw", &quickCheckThroughSqlite}}) {
        add(name, [this, open](benchmark::State& state) {
            for (auto _ : state) {
                if (const QString problem = open(options.basePath); !problem.isEmpty()) {
                    skip(state, problem);
                    break;
                }
            }
        });
    }
    summary << SummaryRow{QStringLiteral("open the base, its checks included (raw: quick_check)"),
                          "base_open/program",
                          "base_open/raw",
                          0,
                          1.5,
                          {},
                          0};
}

QString Cases::Private::setUpScreen() {
    // The workspace lives in the scratch folder, so the screen's working files go into the
    // temporary directory that is removed with the kit.
    workspace = std::make_unique<store::Workspace>(scratch.filePath(QStringLiteral("work")));
    workspace->ensureDataFolder();
    screen = std::make_unique<customers::CustomerFileScreen>(*workspace, base, QStringLiteral("FR"),
                                                             customers::CustomerFileScreen::Kind::Clients);
    screen->resize(1280, 800);
    screen->show();
    // 100 ms of events lets the shown screen build its grid before the search box is looked up.
    processEventsFor(100);
    widgets::RecordGrid* grid = screen->grid();
    QLineEdit* box = grid ? grid->filterBox(1) : nullptr;
    if (!box)
        return QStringLiteral("the client file has no search box over nom");
    // This untimed trial checks that typing "n" after "be" changes the footer. If it doesn't, the
    // timed case would have nothing to wait for, so setup fails.
    box->setText(QStringLiteral("be"));
    QCoreApplication::processEvents();
    const QString before = grid->footer();
    box->insert(QStringLiteral("n"));
    QCoreApplication::processEvents();
    if (grid->footer() == before)
        return QStringLiteral("the client file's footer says %1 for \"be\" and for \"ben\"").arg(before);
    notes << QStringLiteral("client file footer: \"%1\" for \"be\", \"%2\" for \"ben\"")
                 .arg(before, grid->footer());

    // `grid` and `box` are raw pointers into `screen`. That member keeps them valid for as long as
    // the kit lives.
    add("client_file_keystroke/screen", [grid, box, this](benchmark::State& state) {
        for (auto _ : state) {
            // Before each timed keystroke, the text is set back to "be" and its filter is
            // processed. Every run then starts from the same footer.
            state.PauseTiming();
            box->setText(QStringLiteral("be"));
            QCoreApplication::processEvents();
            const QString before = grid->footer();
            state.ResumeTiming();
            box->insert(QStringLiteral("n"));
            // The screen filters as the text changes; should it ever wait for typing to pause, wait with it.
            QElapsedTimer timer;
            timer.start();
            // Events are processed in 1 ms slices until the footer changes or 5000 ms pass. A
            // footer that never changes ends the case with an error instead of reporting the wait
            // as a timing.
            while (grid->footer() == before && timer.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QCoreApplication::processEvents(); // the grid repaints
            if (grid->footer() == before) {
                skip(state, QStringLiteral("the footer did not change"));
                break;
            }
        }
    });
    // The keystroke is compared with the clients search's raw twin, with a ratio of 0.
    summary << SummaryRow{QStringLiteral("client file: type \"n\" after \"be\" until grid + footer show it"),
                          "client_file_keystroke/screen",
                          "clients_search/raw",
                          30,
                          0,
                          {},
                          0};
    return {};
}

QString Cases::Private::setUpWrites() {
    // The writes need the copy. openCopy() opens writeBase and writeRaw, which writeHandle() and
    // writeRaw.handle() then reach.
    if (const QString problem = openCopy(); !problem.isEmpty())
        return problem;
    writeClients = std::make_unique<customers::Clients>(writeBase);
    sqlite3* db = writeRaw.handle();

    // A new client: the numbering is full, so the number is freed before each add.
    const QString added = QStringLiteral("P\\5000");
    {
        Write write;
        // `before` also runs before the recording, so the recorded add starts from the same state
        // as the timed ones.
        write.before = {{"DELETE FROM client WHERE cod_cli = ?", {raw::Value::text(added)}, -1}};
        write.program = [this, added] {
            // problemText takes the add's result whether it is a text or a problem carrying a
            // message.
            return problemText(writeClients->add({
                {QStringLiteral("cod_cli"), added},
                {QStringLiteral("nom"), QStringLiteral("Benali")},
                {QStringLiteral("prenom"), QStringLiteral("Karim")},
                {QStringLiteral("dat_nai"), QStringLiteral("12/03/1985")},
                {QStringLiteral("lie_nai"), QStringLiteral("Alger")},
                {QStringLiteral("adre"), QStringLiteral("12 rue Didouche Mourad, Alger")},
                {QStringLiteral("prof"), QStringLiteral("Ingénieur")},
                {QStringLiteral("gsm"), QStringLiteral("0550 12 34 56")},
                {QStringLiteral("num_per"), QStringLiteral("123456789")},
                {QStringLiteral("dat_per"), QDate(2010, 5, 3)},
                {QStringLiteral("Dair_per"), QStringLiteral("Daira de Bab Ezzouar")},
                {QStringLiteral("Type_per"), QStringLiteral("B")},
                {QStringLiteral("num_cart"), QStringLiteral("109876543210987654")},
                {QStringLiteral("dat_cart"), QDate(2019, 9, 1)},
                {QStringLiteral("dair_cart"), QStringLiteral("Daira de Bab Ezzouar")},
            }));
        };
        if (const QString problem = addWrite(QStringLiteral("client add"), "client_add", write, 10);
            !problem.isEmpty())
            return problem;
    }

    // A change of first name and mobile, back and forth.
    const QString updated = QStringLiteral("P\\0042");
    {
        Write write;
        write.variants = 2;
        // `turn` lives in the stored closure and advances on each call. Even calls write one name
        // and mobile, odd calls the other, so each update really changes the row and the two
        // recorded variants differ.
        write.program = [this, updated, turn = 0]() mutable {
            const bool even = turn++ % 2 == 0;
            return problemText(writeClients->update({
                {QStringLiteral("cod_cli"), updated},
                {QStringLiteral("prenom"), even ? QStringLiteral("Yacine") : QStringLiteral("Karim")},
                {QStringLiteral("gsm"),
                 even ? QStringLiteral("0661 11 22 33") : QStringLiteral("0770 44 55 66")},
            }));
        };
        if (const QString problem = addWrite(QStringLiteral("client update"), "client_update", write, 10);
            !problem.isEmpty())
            return problem;
    }

    // A client with as many contracts as most, one of them open, deleted; put back as it was before each
    // delete.
    QString problem;
    // `last` picks the highest number among clients equally near the median.
    const TypicalClient typical = typicalClient(db, 1, true, &problem);
    const QString removed = typical.number;
    if (removed.isEmpty())
        return QStringLiteral("no client to delete %1").arg(problem);
    notes << QStringLiteral("client delete: %1 (%2 contracts, one open)").arg(removed).arg(typical.contracts);
    {
        const QList<raw::Value> number{raw::Value::text(removed)};
        Write write;
        // All of this runs in one transaction. The client, its contracts and its reservations are
        // deleted, then reinserted from the rows read below, before any delete has run. The
        // deletes first let the reinsert succeed whether or not the previous remove went through.
        write.before = {{"BEGIN", {}, -1},
                        {"DELETE FROM client WHERE cod_cli = ?", number, -1},
                        {"DELETE FROM CONTRAT_CLI WHERE cod_cli = ?", number, -1},
                        {"DELETE FROM reservation WHERE cod_cli = ?", number, -1}};
        for (const char* table : {"client", "CONTRAT_CLI", "reservation"}) {
            const QList<QList<raw::Value>> found =
                raw::rows(db, QByteArray("SELECT * FROM ") + table + " WHERE cod_cli = ?", number, &problem);
            for (const QList<raw::Value>& row : found)
                write.before << raw::insertRow(table, row);
        }
        const QList<QList<raw::Value>> vehicles = raw::rows(
            db,
            "SELECT despo, mate FROM vehicule WHERE mate IN (SELECT mate FROM CONTRAT_CLI WHERE cod_cli = ?)",
            number, &problem);
        for (const QList<raw::Value>& vehicle : vehicles)
            write.before << raw::Statement{"UPDATE vehicule SET despo = ? WHERE mate = ?", vehicle, -1};
        write.before << raw::Statement{"COMMIT", {}, -1};
        // The reads above share `problem`, so it is checked once after all of them.
        if (!problem.isEmpty())
            return problem;
        write.program = [this, removed] {
            return writeClients->remove(removed);
        };
        if (const QString problem =
                addWrite(QStringLiteral("client delete with its %1 contracts").arg(typical.contracts),
                         "client_remove", write, 10);
            !problem.isEmpty())
            return problem;
    }

    // A vehicle's registration changed and changed back, carried into its contracts and expenses.
    const QString mate =
        firstText(db, "SELECT mate FROM vehicule ORDER BY rowid LIMIT 1 OFFSET 499", {}, &problem);
    const QString other = QStringLiteral("99999-199-99");
    if (mate.isEmpty())
        return QStringLiteral("no vehicle %1").arg(problem);
    {
        // `?1` binds the one registration value to all three subqueries. The counts only feed a
        // note, so a failed read just leaves the note out.
        QList<QList<raw::Value>> counts =
            raw::rows(db,
                      "SELECT (SELECT count(*) FROM CONTRAT_CLI WHERE mate = ?1), (SELECT count(*) FROM "
                      "contrat_soc WHERE "
                      "mate = ?1), (SELECT count(*) FROM Voiture_consomation WHERE cod_mat = ?1)",
                      {raw::Value::text(mate)}, &problem);
        if (!counts.isEmpty() && counts.first().size() == 3)
            notes << QStringLiteral("registration change: %1 ↔ %2 (%3 + %4 contracts, %5 expenses)")
                         .arg(mate, other)
                         .arg(counts.first().at(0).integer)
                         .arg(counts.first().at(1).integer)
                         .arg(counts.first().at(2).integer);
    }
    registration = std::make_unique<RegistrationChange>(writeBase, mate, other);
    Write write;
    write.variants = 2;
    write.program = [this] {
        return registration->step();
    };
    write.follow = [this] {
        registration->follow();
    };
    // Variant 0 was recorded first, from the setup state, when `mate` was still in use. So exactly
    // one vehicle holding `mate` means variant 0 comes next; otherwise variant 1 does.
    write.nextVariant = [mate](sqlite3* connection) {
        QString ignored;
        const QList<QList<raw::Value>> found = raw::rows(
            connection, "SELECT count(*) FROM vehicule WHERE mate = ?", {raw::Value::text(mate)}, &ignored);
        return !found.isEmpty() && found.first().first().integer == 1 ? 0 : 1;
    };
    return addWrite(QStringLiteral("vehicle registration change"), "vehicle_registration", write, 10);
}

// One probe process a repetition: what the case reports is its memory, not its time.
void Cases::Private::setUpMemory() {
    // Three single runs. Each starts this executable with --memory-probe and the base path, and
    // waits up to 120000 ms. A line such as "VmRSS:   123456 kB" simplifies to three parts;
    // chopped(1) drops the colon, giving the counter "VmRSS_MB" = 123456 / 1024 ≈ 120.6.
    addSingleRuns(
        "client_file_memory/process",
        [this](benchmark::State& state) {
            for (auto _ : state) {
                QProcess probe;
                probe.start(options.self, {QStringLiteral("--memory-probe"), options.basePath});
                if (!probe.waitForFinished(120000) || probe.exitCode() != 0) {
                    skip(state, QStringLiteral("the memory probe failed: %1")
                                    .arg(QString::fromLocal8Bit(probe.readAllStandardError())));
                    break;
                }
                const QStringList lines =
                    QString::fromLatin1(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
                for (const QString& line : lines) {
                    const QStringList parts = line.simplified().split(QLatin1Char(' '));
                    if (parts.size() == 3 && parts.at(2) == QLatin1String("kB"))
                        state.counters[parts.at(0).chopped(1).toStdString() + "_MB"] =
                            parts.at(1).toDouble() / 1024;
                }
            }
        },
        3);
    summary << SummaryRow{
        QStringLiteral("memory: client file and contract search opened, names typed (resident)"),
        "client_file_memory/process",
        {},
        0,
        0,
        QStringLiteral("VmRSS_MB"),
        60};
    summary << SummaryRow{
        QStringLiteral("memory: client file and contract search opened, names typed (peak)"),
        "client_file_memory/process",
        {},
        0,
        0,
        QStringLiteral("VmHWM_MB"),
        0};
}

Cases::Cases() : CaseGroup(std::make_unique<Private>()) {}

// open() must come first, since every set-up step reads `base` or `raw`. setUpWrites opens the
// copy itself, and the first problem stops the steps after it.
QString Cases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    if (const QString problem = d->setUpReads(); !problem.isEmpty())
        return problem;
    d->setUpOpen();
    if (const QString problem = d->setUpScreen(); !problem.isEmpty())
        return problem;
    if (const QString problem = d->setUpWrites(); !problem.isEmpty())
        return problem;
    d->setUpMemory();
    return {};
}

// This runs in its own process, so the memory it reports belongs to these screens alone. It
// returns 1 when the base cannot be opened or the status file cannot be read.
int memoryProbe(const QString& basePath) {
    QTemporaryDir scratch;
    store::Workspace workspace(scratch.filePath(QStringLiteral("work")));
    workspace.ensureDataFolder();
    store::Base base;
    if (const QString problem = base.open(basePath); !problem.isEmpty()) {
        QTextStream(stderr) << problem << Qt::endl;
        return 1;
    }
    customers::CustomerFileScreen screen(workspace, base, QStringLiteral("FR"),
                                         customers::CustomerFileScreen::Kind::Clients);
    screen.resize(1280, 800);
    screen.show();
    processEventsFor(200);
    QLineEdit* box = screen.grid()->filterBox(1);
    // Each prefix gets 50 ms of events so the grid can filter on it before the next one is set.
    for (const char* typed : {"b", "be", "ben"}) {
        box->setText(QLatin1String(typed));
        processEventsFor(50);
    }
    // The contract search beside it, a name typed in it and the list run to its end.
    contracts::ContractSearchScreen search(workspace, base, QStringLiteral("FR"),
                                           contracts::Kind::Individual);
    search.resize(1280, 800);
    search.show();
    processEventsFor(200);
    QLineEdit* name = search.grid()->filterBox(5);
    // The last, empty text clears the name filter, so the list holds every contract. Moving to the
    // last row then takes the list to its end.
    for (const char* typed : {"b", "be", ""}) {
        name->setText(QLatin1String(typed));
        processEventsFor(50);
    }
    search.grid()->setCurrentRow(search.grid()->view()->model()->rowCount() - 1);
    processEventsFor(50);
    // Linux's status file gives VmRSS as the current resident size and VmHWM as its peak. Both
    // lines are printed unchanged for the parent to parse.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "no /proc/self/status" << Qt::endl;
        return 1;
    }
    QTextStream out(stdout);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:") || line.startsWith("VmHWM:"))
            out << line << '\n';
    }
    return 0;
}

} // namespace bench
