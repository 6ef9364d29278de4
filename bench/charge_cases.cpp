#include "charge_cases.h"

#include "case_kit.h"

#include "accounts/charge_screen.h"
#include "accounts/charges.h"
#include "store/formats.h"
#include "store/window_model.h"
#include "store/workspace.h"
#include "widgets/date_field.h"
#include "widgets/list_panel.h"
#include "widgets/record_grid.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace bench {

// The big base, only read; the screen's working folder in the scratch folder.
struct ChargeCases::Private : CaseKit {
    std::unique_ptr<store::Workspace> workspace;
    accounts::ChargeList list{base};
    std::unique_ptr<accounts::ChargeScreen> screen; // stays open for the filter
    QDate from, to;                                 // the month

    // What the list's grid asks for a period: its count and sum, then the first page it shows.
    QString readMonth() const {
        const store::Filter filter = list.period(from, to);
        const store::Standing standing = list.standing({}, filter);
        QSqlQuery page = list.page(filter, 0, store::WindowModel::pageRows, false, standing.totals.count, {});
        const int columns = page.record().count();
        int rows = 0;
        while (page.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(page.value(c));
            ++rows;
        }
        return rows == qMin(standing.totals.count, store::WindowModel::pageRows)
                   ? QString()
                   : QStringLiteral("%1 rows read of %2").arg(rows).arg(standing.totals.count);
    }

    QString setUpList();
    QString setUpScreen();
};

QString ChargeCases::Private::setUpList() {
    const QString title = QStringLiteral("charges of a month: count, sum and first page read");
    raw::Script script;
    if (const QString problem = record(
            title, programHandle(), [this] { return readMonth(); }, &script);
        !problem.isEmpty())
        return problem;
    add("charges_month/program", [this](benchmark::State& state) {
        for (auto _ : state) {
            if (const QString problem = readMonth(); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    addRaw("charges_month/raw", raw.handle(), script);
    // A small read, as the contract number's: Qt's own cost per statement and per value weighs on it.
    summary << SummaryRow{title, "charges_month/program", "charges_month/raw", 5, 2, {}, 0};
    return {};
}

// "Filter" pressed on the list tab with the month typed, the grid and its footer drawn again; the period
// lifted again, untimed, before each press.
QString ChargeCases::Private::setUpScreen() {
    screen = std::make_unique<accounts::ChargeScreen>(*workspace, base, QStringLiteral("FR"));
    screen->resize(1366, 736);
    screen->show();
    QCoreApplication::processEvents();
    auto* fromField = screen->findChild<widgets::DateField*>(QStringLiteral("from"));
    auto* toField = screen->findChild<widgets::DateField*>(QStringLiteral("to"));
    if (!fromField || !toField)
        return QStringLiteral("the charges screen has no period fields");
    widgets::RecordGrid* grid = screen->list()->grid();
    const auto prepare = [this, fromField, toField] {
        screen->clearFilter();
        fromField->setDate(from);
        toField->setDate(to);
        QCoreApplication::processEvents();
    };
    const auto press = [this, grid] {
        const QString before = grid->footer();
        screen->filter();
        QCoreApplication::processEvents(); // the grid repaints
        return grid->footer() == before ? QStringLiteral("the footer stayed at %1").arg(before) : QString();
    };
    prepare();
    const QString footerBefore = grid->footer();
    const QString title = QStringLiteral("charges screen: Filter on a month, grid redrawn");
    raw::Script script;
    if (const QString problem = record(title, programHandle(), press, &script); !problem.isEmpty())
        return problem;
    notes << QStringLiteral("%1: footer \"%2\", then \"%3\" (%4)")
                 .arg(title, footerBefore, grid->footer(), screen->periodShown());
    add("charges_filter/screen", [this, prepare, press](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
            if (const QString problem = press(); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    addRaw("charges_filter/raw", raw.handle(), script);
    // Mostly drawing: the statements of a month's charges are a small part of it, so no ratio is held.
    summary << SummaryRow{title, "charges_filter/screen", "charges_filter/raw", 16, 0, {}, 0};
    return {};
}

ChargeCases::ChargeCases() : CaseGroup(std::make_unique<Private>()) {}

QString ChargeCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    d->workspace = std::make_unique<store::Workspace>(d->scratch.filePath(QStringLiteral("work")));
    d->workspace->ensureDataFolder();

    // The month of the newest charge: the one a clerk looks at most.
    QString problem;
    const QString newest = firstText(d->raw.handle(), "SELECT max(DAT_charg) FROM Charge", {}, &problem);
    const QDate day = store::formats::fromIso(newest);
    if (!day.isValid())
        return QStringLiteral("the big base has no charge %1").arg(problem);
    d->from = QDate(day.year(), day.month(), 1);
    d->to = d->from.addMonths(1).addDays(-1);
    const store::Totals month = d->list.totals(d->list.period(d->from, d->to));
    d->notes << QStringLiteral("charges of %1 to %2: %3 of %4 charges")
                    .arg(store::formats::showDate(d->from), store::formats::showDate(d->to))
                    .arg(month.count)
                    .arg(d->list.totals({}).count);

    if (const QString problem = d->setUpList(); !problem.isEmpty())
        return problem;
    return d->setUpScreen();
}

} // namespace bench
