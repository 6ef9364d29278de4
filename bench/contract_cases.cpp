/*
 * Builds and registers the contract benchmarks: proposing the next contract number, constructing
 * and showing the opening dialog, and saving a new contract. Private keeps two bases open, the big
 * one for reads and a copy for the saves, with a contracts object over each. setUp opens both,
 * then calls setUpProposal, setUpDialog twice and setUpSave, in that order. Each case records the
 * statements one program run issues and registers a second case that replays them through the C
 * API. Between the two dialog cases every in-service vehicle of the copy is set free, so the
 * second dialog and the save see a full yard.
 */
#include "contract_cases.h"

#include "case_kit.h"

#include "contracts/contracts.h"
#include "contracts/opening_dialog.h"
#include "store/base.h"

#include <QCoreApplication>
#include <QDate>

#include <sqlite3.h>

namespace bench {

namespace {

using contracts::Kind;

// Keeps only numbers of two digits, a slash and five digits, so substr(cod_cont, 4) is always five
// digits and max() over that text orders the same as the numbers; e.g. '25/04210' gives '04210'.
const QByteArray wellFormed = "cod_cont GLOB '[0-9][0-9]/[0-9][0-9][0-9][0-9][0-9]'";

// The first client from the `position`th on who holds no vehicle: the client file opens a contract only for
// such a one, and the big base has most of its fleet out.
QString clientHoldingNone(sqlite3* db, int position, QString* problem) {
    // The inner query yields the client at zero-based offset position in cod_cli order. The outer
    // query takes the first client at or after it with no contract whose kelo_arr is NULL or 0,
    // those being the contracts still out. An offset past the last client makes the inner query
    // NULL, so no row comes back and the name is empty.
    return firstText(
        db,
        "SELECT cod_cli FROM client WHERE cod_cli >= (SELECT cod_cli FROM client ORDER BY cod_cli "
        "LIMIT 1 OFFSET ?) AND NOT EXISTS (SELECT 1 FROM CONTRAT_CLI c WHERE c.cod_cli = "
        "client.cod_cli AND (c.kelo_arr IS NULL OR c.kelo_arr = 0)) ORDER BY cod_cli LIMIT 1",
        {raw::Value::whole(position)}, problem);
}

} // namespace

// The big base for the reads, its copy for the saves.
struct ContractCases::Private : CaseKit {
    // Over the big base; only reads go through it.
    contracts::Contracts contracts{base, Kind::Individual};
    // Over the copy; every save goes through it, so the big base keeps its rows.
    contracts::Contracts writeContracts{writeBase, Kind::Individual};

    QString vehicle;          // the one every save takes, freed again before the next
    // Read once in setUp from the big base, before any save has run.
    int greatestSequence = 0; // of the big base: what the saves add lies above it
    // The contract every save writes; prepare gives it a new number before each save.
    contracts::ContractDraft draft;

    // A number no contract of the copy holds, as the next proposal gives it. Once the saves have used the
    // sequence up, the contracts they added are removed, so the copy stays the big base and a few more rows.
    QString freshNumber(sqlite3* db, QString* problem) const {
        // At most two passes: the first may delete the saves' contracts, the second reads the
        // sequence again after that delete. If the copy is still at lastSequence after both, the
        // big base itself has no number left.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QList<QList<raw::Value>> found = raw::rows(
                db, "SELECT max(substr(cod_cont, 4)) FROM CONTRAT_CLI WHERE " + wellFormed, {}, problem);
            if (!problem->isEmpty() || found.isEmpty())
                return {};
            // The sequence is the five-digit text; e.g. '04210' gives 4210.
            const int greatest = found.first().first().bytes.toInt();
            // The year part is today's, in two digits, and the sequence is one past the greatest
            // of any year: in 2025 with 4210 this gives "25/04211".
            if (greatest < contracts::lastSequence)
                return QStringLiteral("%1/%2")
                    .arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'))
                    .arg(greatest + 1, 5, 10, QLatin1Char('0'));
            *problem = raw::run(
                db, {{"DELETE FROM CONTRAT_CLI WHERE " + wellFormed + " AND substr(cod_cont, 4) > ?",
                      {raw::Value::text(QStringLiteral("%1").arg(greatestSequence, 5, 10, QLatin1Char('0')))},
                      -1}});
            if (!problem->isEmpty())
                return {};
        }
        *problem = QStringLiteral("no contract number left");
        return {};
    }

    // Puts the saves' vehicle back in the yard, on the connection that then saves.
    QString freeVehicle(sqlite3* db) const {
        // The recorded save marks the vehicle out, so without this every later save would find it
        // taken. It runs on the given connection, so the program case and the raw cases each free
        // the vehicle where they save.
        return raw::run(db,
                        {{"UPDATE vehicule SET despo = 1 WHERE mate = ?", {raw::Value::text(vehicle)}, -1}});
    }

    QString setUpProposal();
    QString setUpDialog(const QString& title, const std::string& name, store::Base& on, sqlite3* rawDb,
                        const QString& customer);
    QString setUpSave();
};

// Records one proposal on the program's connection, then registers the proposal timed in the
// program and its statements replayed on the raw connection over the big base.
QString ContractCases::Private::setUpProposal() {
    const QString title = QStringLiteral("contract number proposal");
    raw::Script script;
    if (const QString problem = record(
            title, programHandle(),
            [this] {
                QString problem;
                const QString number = contracts.proposeNumber(QDate::currentDate(), &problem);
                notes << QStringLiteral("contract number proposed: %1").arg(number);
                return problem;
            },
            &script);
        !problem.isEmpty())
        return problem;
    add("contract_number/program", [this](benchmark::State& state) {
        QString problem;
        for (auto _ : state)
            benchmark::DoNotOptimize(contracts.proposeNumber(QDate::currentDate(), &problem));
        // Checked once, after the loop, so the timed loop holds the call alone.
        if (!problem.isEmpty())
            skip(state, problem);
    });
    addRaw("contract_number/raw", raw.handle(), script);
    summary << SummaryRow{title, "contract_number/program", "contract_number/raw", 5, 2, {}, 0};
    return {};
}

// The dialog drawn for the first time is what the user waits for; taking it down is not.
QString ContractCases::Private::setUpDialog(const QString& title, const std::string& name, store::Base& on,
                                            sqlite3* rawDb, const QString& customer) {
    // Only the construction is recorded, on the connection of the base the dialog reads, so the
    // replay holds the statements the dialog runs to fill itself.
    raw::Script script;
    if (const QString problem = record(
            title, raw::handleOf(on.database()),
            [&on, customer] {
                contracts::OpeningDialog dialog(on, Kind::Individual, customer);
                return QString();
            },
            &script);
        !problem.isEmpty())
        return problem;
    // on is captured by reference, so the base must outlive the registered case; both callers pass
    // members of this kit. Each pass times showing the dialog and one pass of events; destroying
    // it and the events that follow are paused.
    add(name + "/dialog", [&on, customer](benchmark::State& state) {
        for (auto _ : state) {
            auto dialog = std::make_unique<contracts::OpeningDialog>(on, Kind::Individual, customer);
            dialog->show();
            QCoreApplication::processEvents(); // laid out and painted
            state.PauseTiming();
            dialog.reset();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    });
    addRaw(name + "/raw", rawDb, script);
    summary << SummaryRow{title, name + "/dialog", name + "/raw", 100, 0, {}, 0};
    return {};
}

QString ContractCases::Private::setUpSave() {
    QString problem;
    // All of the save's setup reads and writes the copy.
    sqlite3* db = writeHandle();
    // The lowest-numbered vehicle that is both free (despo = 1) and in service (choix = 1).
    vehicle = firstText(db, "SELECT mate FROM vehicule WHERE despo = 1 AND choix = 1 ORDER BY mate LIMIT 1",
                        {}, &problem);
    // Offset 4999 in the client list, apart from the dialog's client at 41.
    const QString customer = clientHoldingNone(db, 4999, &problem);
    if (vehicle.isEmpty() || customer.isEmpty())
        return QStringLiteral("no vehicle free or no client for the contract save %1").arg(problem);
    notes << QStringLiteral(
                 "contract save: %1 (holding no vehicle) takes %2 for three days, freed again before each "
                 "save")
                 .arg(customer, vehicle);

    draft.kind = Kind::Individual;
    draft.vehicle = vehicle;
    draft.customer = customer;
    draft.placeFrom = QStringLiteral("ALGER");
    draft.placeTo = QStringLiteral("ORAN");
    draft.start = QDate::currentDate();
    draft.end = draft.start.addDays(3);
    draft.timeFrom = QStringLiteral("09:00");
    draft.timeTo = QStringLiteral("09:00");
    draft.pricePerDay = 4500;

    // Ready as the sheet has it: a fresh number, the vehicle free, the dialog's check passed.
    const auto prepare = [this](sqlite3* connection) {
        QString problem = freeVehicle(connection);
        if (problem.isEmpty())
            draft.number = freshNumber(connection, &problem);
        if (problem.isEmpty())
            problem = writeContracts.open(draft).message;
        return problem;
    };

    // Run once on the copy before recording, so the recorded save is one the check accepted.
    if (const QString problem = prepare(db); !problem.isEmpty())
        return QStringLiteral("contract save: %1").arg(problem);
    // Kept so each raw replay can swap this number for a fresh one in the recorded statements,
    // instead of saving the number the recording already used.
    const QString recordedNumber = draft.number;
    raw::Script script;
    if (const QString problem = record(
            QStringLiteral("contract save (new contract, vehicle marked out)"), db,
            [this] { return writeContracts.save(draft).message; }, &script);
        !problem.isEmpty())
        return problem;

    // prepare is paused on each pass, so only the save is timed; a Problem that tests true stops
    // the case with its message.
    add("contract_save/program", [this, prepare](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            const QString problem = prepare(writeHandle());
            state.ResumeTiming();
            if (!problem.isEmpty()) {
                skip(state, problem);
                break;
            }
            if (const store::Problem saved = writeContracts.save(draft)) {
                skip(state, saved.message);
                break;
            }
        }
    });
    // Shadows the kit's addRaw: each replay must first free the vehicle and take a new number on
    // writeRaw's connection, which is apart from the program's connection.
    const auto addRaw = [this, recordedNumber](const std::string& name, const raw::Script& recorded) {
        add(name, [this, recorded, recordedNumber](benchmark::State& state) {
            sqlite3* connection = writeRaw.handle();
            for (auto _ : state) {
                state.PauseTiming();
                QString problem = freeVehicle(connection);
                const QString number = problem.isEmpty() ? freshNumber(connection, &problem) : QString();
                // Built in the paused part, so the substitution is not timed. On a problem the
                // number is empty and the run below is skipped.
                const raw::Script save = replaced(recorded, recordedNumber, number);
                state.ResumeTiming();
                if (problem.isEmpty())
                    problem = raw::run(connection, save);
                if (!problem.isEmpty()) {
                    skip(state, problem);
                    break;
                }
            }
        });
    };
    addRaw("contract_save/raw", script);
    // The same statements without the journal's rows: what the journal adds to a save.
    raw::Script unjournaled = script;
    // Drops each statement whose text, once leading blanks are trimmed, starts with INSERT INTO
    // journal; the rest keep the recorded order.
    unjournaled.removeIf([](const raw::Statement& statement) {
        return statement.sql.trimmed().startsWith("INSERT INTO journal");
    });
    addRaw("contract_save/raw_no_journal", unjournaled);
    summary << SummaryRow{QStringLiteral("contract save (new contract, vehicle marked out)"),
                          "contract_save/program",
                          "contract_save/raw",
                          10,
                          2,
                          {},
                          0};
    summary << SummaryRow{QStringLiteral("contract save: with its journal rows / without them"),
                          "contract_save/raw",
                          "contract_save/raw_no_journal",
                          0,
                          1.2,
                          {},
                          0};
    // The recorded save left the vehicle out on the copy. Freeing it here leaves the vehicle free
    // before the first pass of the save cases, and its problem is setUp's result.
    return freeVehicle(db);
}

ContractCases::ContractCases() : CaseGroup(std::make_unique<Private>()) {}

QString ContractCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    // Both bases are opened before anything reads them.
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    if (const QString problem = d->openCopy(); !problem.isEmpty())
        return problem;

    QString problem;
    // Read from the big base, not the copy, so it stays the level freshNumber deletes back to
    // however many saves the copy has taken. A problem with this query shows only through the next
    // message.
    d->greatestSequence =
        firstText(d->raw.handle(), "SELECT max(substr(cod_cont, 4)) FROM CONTRAT_CLI WHERE " + wellFormed, {},
                  &problem)
            .toInt();
    // Offset 41, apart from the save's client at 4999.
    const QString customer = clientHoldingNone(d->raw.handle(), 41, &problem);
    if (customer.isEmpty())
        return QStringLiteral("no client for the opening dialog %1").arg(problem);
    // Returns the count of free, in-service vehicles and the size of the whole fleet; an empty
    // result gives 0 and 0.
    const auto freeCount = [&problem](sqlite3* db) {
        const QList<QList<raw::Value>> found = raw::rows(
            db,
            "SELECT count(*), (SELECT count(*) FROM vehicule) FROM vehicule WHERE despo = 1 AND choix = 1",
            {}, &problem);
        return found.isEmpty() ? std::pair<qint64, qint64>()
                               : std::pair{found[0][0].integer, found[0][1].integer};
    };
    const auto [asMade, fleet] = freeCount(d->raw.handle());
    d->notes << QStringLiteral(
                    "opening dialog for %1 (holding no vehicle); the big base as made has %2 of its %3 "
                    "vehicles free")
                    .arg(customer)
                    .arg(asMade)
                    .arg(fleet);

    // The proposal and the first dialog run on the big base as made, before the copy's vehicles
    // are set free below.
    if (const QString problem = d->setUpProposal(); !problem.isEmpty())
        return problem;
    if (const QString problem = d->setUpDialog(
            QStringLiteral("contract opening dialog, on screen (%1 vehicles free)").arg(asMade),
            "contract_opening", d->base, d->raw.handle(), customer);
        !problem.isEmpty())
        return problem;

    // Most of the big base's fleet is out on its open contracts: the copy puts every vehicle in service back
    // in the yard, for the longest list the dialog can have.
    if (const QString problem =
            raw::run(d->writeHandle(), {{"UPDATE vehicule SET despo = 1 WHERE choix = 1", {}, -1}});
        !problem.isEmpty())
        return problem;
    const qint64 allFree = freeCount(d->writeHandle()).first;
    // Must follow the UPDATE above. The save comes after it too, so its vehicle lookup sees every
    // in-service vehicle free.
    if (const QString problem = d->setUpDialog(
            QStringLiteral("contract opening dialog, on screen (%1 vehicles free)").arg(allFree),
            "contract_opening_full", d->writeBase, d->writeRaw.handle(), customer);
        !problem.isEmpty())
        return problem;
    return d->setUpSave();
}

} // namespace bench
