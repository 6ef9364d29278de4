/*
 * Times the statistics screen's Filter over the big base. The screen is opened once, untimed, and
 * kept in the group's private kit, and one filter is run under `record` so that the statements it
 * sends through the program's connection are captured into a script. Two cases are then
 * registered: one repeats the filter on the screen, the other replays the captured script on the
 * raw SQLite handle, and a summary row pairs them.
 */
#include "statistics_cases.h"

#include "case_kit.h"

#include "accounts/statistics_screen.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>

#include <memory>

namespace bench {

struct StatisticsCases::Private : CaseKit {
    std::unique_ptr<accounts::StatisticsScreen> screen;

    QString setUpFilter();
};

// "Filter" on the screen as the side menu opens it, the figures and the chart drawn; opening is not timed.
QString StatisticsCases::Private::setUpFilter() {
    // Built and shown before any timing and kept for every iteration; the one pass of events lets
    // it lay out before the first filter.
    screen = std::make_unique<accounts::StatisticsScreen>(base, QStringLiteral("FR"));
    screen->resize(1366, 736);
    screen->show();
    QCoreApplication::processEvents();
    // Shared by the recording and the timed case, so both run the same filter and the same
    // repaint; returns whether the screen could read its figures.
    const auto filter = [this] {
        // The big base's last year, as an agency's is full of its contracts.
        const bool done = screen->filter(QDate(2025, 12, 31));
        QCoreApplication::processEvents(); // drawn
        return done;
    };

    const QString title = QStringLiteral("statistics filtered: every figure and twelve months charted");
    raw::Script script;
    if (const QString problem = record(
            title, programHandle(),
            [&] {
                if (!filter())
                    return QStringLiteral("the statistics could not be read");
                notes << QStringLiteral("statistics: %1 contracts, cash %2 DA, expenses %3 DA")
                             .arg(screen->shown(QStringLiteral("contracts")),
                                  screen->shown(QStringLiteral("cash")),
                                  screen->shown(QStringLiteral("expenses")));
                return QString();
            },
            &script);
        !problem.isEmpty())
        return problem;
    // The lambda holds a copy of `filter`, which points at this kit, so the kit must outlive the
    // benchmark run.
    add("statistics_filter/screen", [filter](benchmark::State& state) {
        for (auto _ : state)
            filter();
    });
    addRaw("statistics_filter/raw", raw.handle(), script);
    summary << SummaryRow{title, "statistics_filter/screen", "statistics_filter/raw", 100, 2, {}, 0};
    return {};
}

StatisticsCases::StatisticsCases() : CaseGroup(std::make_unique<Private>()) {}

QString StatisticsCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    return d->setUpFilter();
}

} // namespace bench
