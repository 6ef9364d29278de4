/*
 * Builds and registers two expense benchmarks, each a screen's search on the big base timed
 * against the same statements replayed through the C API. Each screen is opened at a fixed size,
 * shown and given one pass of events before anything is recorded, so opening stays outside the
 * timings. Both screens share one working folder, made on first use. setUp runs the month search
 * before the one-vehicle comparison.
 */
#include "expense_cases.h"

#include "case_kit.h"

#include "fleet/expense_comparison_screen.h"
#include "fleet/expense_screen.h"
#include "store/workspace.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QCoreApplication>
#include <QDate>
#include <QTableView>

#include <sqlite3.h>

#include <memory>

namespace bench {

struct ExpenseCases::Private : CaseKit {
    std::unique_ptr<store::Workspace> workspace;
    // Kept in the kit, since the registered case searches on it in every pass.
    std::unique_ptr<fleet::ExpenseScreen> screen;
    std::unique_ptr<fleet::ExpenseComparisonScreen> comparison;

    // Made on the first call and then reused, so both screens work in the same folder;
    // ensureDataFolder runs only that once.
    store::Workspace& folder() {
        if (!workspace) {
            workspace = std::make_unique<store::Workspace>(scratch.filePath(QStringLiteral("work")));
            workspace->ensureDataFolder();
        }
        return *workspace;
    }

    QString setUpSearch();
    QString setUpComparison();
};

namespace {

// A month the big base's expenses fill, and the busiest vehicle's year of contracts and expenses.
const QDate monthStart(2025, 3, 1);
const QDate monthEnd(2025, 3, 31);
const QDate yearStart(2025, 1, 1);
const QDate yearEnd(2025, 12, 31);

} // namespace

// "Recherche" on a month of the screen as the side menu opens it: the list, its footer and the group sums
// read and drawn; opening the screen is not timed.
QString ExpenseCases::Private::setUpSearch() {
    screen = std::make_unique<fleet::ExpenseScreen>(folder(), base, QStringLiteral("FR"));
    // A fixed size, so every run lays out the same grid; shown and given one pass of events, so
    // the first layout is done before the recording.
    screen->resize(1366, 736);
    screen->show();
    QCoreApplication::processEvents();
    // The period fields are found by object name; a missing one stops the case instead of
    // searching an unset period.
    auto* from = screen->findChild<widgets::DateField*>(QStringLiteral("from"));
    auto* to = screen->findChild<widgets::DateField*>(QStringLiteral("to"));
    if (!from || !to)
        return QStringLiteral("the expenses screen has no period fields");
    from->setDate(monthStart);
    to->setDate(monthEnd);
    const auto search = [this] {
        screen->search();
        QCoreApplication::processEvents(); // drawn
    };

    const QString title = QStringLiteral("expenses of a month searched, list, footer and group sums drawn");
    raw::Script script;
    if (const QString problem = record(
            title, programHandle(),
            [&] {
                // Counts paints on the grid's viewport during the recorded search only; the filter
                // is taken off before the benchmark. Zero paints means one pass of events did not
                // draw, so the timings would leave the drawing out.
                PaintCounter counter;
                screen->list()->grid()->view()->viewport()->installEventFilter(&counter);
                search();
                screen->list()->grid()->view()->viewport()->removeEventFilter(&counter);
                if (counter.paints == 0)
                    return QStringLiteral("one pass of events did not draw the grid");
                notes << QStringLiteral("expenses searched: %1 to %2, footer \"%3\"")
                             .arg(monthStart.toString(Qt::ISODate), monthEnd.toString(Qt::ISODate),
                                  screen->list()->grid()->footer());
                return QString();
            },
            &script);
        !problem.isEmpty())
        return problem;
    // search is copied into the case and holds this, so the kit and its screen must outlive the
    // case.
    add("expense_search/screen", [search](benchmark::State& state) {
        for (auto _ : state)
            search();
    });
    addRaw("expense_search/raw", raw.handle(), script);
    summary << SummaryRow{title, "expense_search/screen", "expense_search/raw", 50, 2, {}, 0};
    return {};
}

// "Recherche" of the comparison screen on the vehicle with the most contracts, over a year.
QString ExpenseCases::Private::setUpComparison() {
    QString problem;
    // Groups the contracts by vehicle and takes the one with the most; on a tie, whichever row
    // SQLite returns first.
    const QString mate = firstText(raw.handle(),
                                   "SELECT mate FROM CONTRAT_CLI WHERE mate IS NOT NULL GROUP BY mate "
                                   "ORDER BY count(*) DESC LIMIT 1",
                                   {}, &problem);
    if (mate.isEmpty())
        return QStringLiteral("no vehicle with contracts to compare %1").arg(problem);
    comparison = std::make_unique<fleet::ExpenseComparisonScreen>(folder(), base, QStringLiteral("FR"));
    comparison->resize(1366, 736);
    comparison->show();
    QCoreApplication::processEvents();
    comparison->chooseVehicle(mate);
    // The choice is read back, so a vehicle the screen does not offer stops the case.
    if (comparison->chosenVehicle() != mate)
        return QStringLiteral("the comparison screen does not offer %1").arg(mate);
    comparison->fromField()->setDate(yearStart);
    comparison->toField()->setDate(yearEnd);
    const auto search = [this] {
        comparison->search();
        QCoreApplication::processEvents();
    };

    const QString title = QStringLiteral("one vehicle's year compared, three grids and totals drawn");
    raw::Script script;
    if (const QString problem = record(
            title, programHandle(),
            [&] {
                search();
                notes << QStringLiteral("expenses compared: %1 over %2, \"%3\"")
                             .arg(mate, QString::number(yearStart.year()), comparison->totalsLine());
                return QString();
            },
            &script);
        !problem.isEmpty())
        return problem;
    add("expense_comparison/screen", [search](benchmark::State& state) {
        for (auto _ : state)
            search();
    });
    addRaw("expense_comparison/raw", raw.handle(), script);
    summary << SummaryRow{title, "expense_comparison/screen", "expense_comparison/raw", 50, 2, {}, 0};
    return {};
}

ExpenseCases::ExpenseCases() : CaseGroup(std::make_unique<Private>()) {}

QString ExpenseCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    // The month search is set up first, and a problem there stops setUp before the comparison.
    if (const QString problem = d->setUpSearch(); !problem.isEmpty())
        return problem;
    return d->setUpComparison();
}

} // namespace bench
