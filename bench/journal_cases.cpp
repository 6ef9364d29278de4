/*
 * Sets up one case: the journal list set on June 2025. setUp opens the big base and builds the
 * month's filter once. The open lambda counts the month's changes and then reads the first page.
 * It is recorded once, which fails when the page is empty, and then registered as a program
 * benchmark and a raw replay of its statements.
 */
#include "journal_cases.h"

#include "case_kit.h"

#include "staff/journal.h"
#include "store/window_model.h"

#include <QDate>
#include <QSqlQuery>

namespace bench {

struct JournalCases::Private : CaseKit {};

JournalCases::JournalCases() : CaseGroup(std::make_unique<Private>()) {}

QString JournalCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;

    // What the list reads when the screen is set on a month: how many, then the newest page.
    const store::Filter month =
        staff::JournalList(d->base).filterOf({QDate(2025, 6, 1), QDate(2025, 6, 30), {}, {}, {}});
    const auto open = [d, month] {
        const staff::JournalList list(d->base);
        const int count = list.totals(month).count;
        // The count from totals is passed into the first page's query, which starts at row 0 and
        // reads pageRows rows.
        QSqlQuery page = list.page(month, 0, store::WindowModel::pageRows, false, count, {});
        int rows = 0;
        // Every row is stepped, so the page is read and not only prepared.
        while (page.next())
            ++rows;
        return std::pair{count, rows};
    };

    const QString title = QStringLiteral("journal month filter: count and first page");
    raw::Script script;
    if (const QString problem = d->record(
            title, d->programHandle(),
            [d, open] {
                const auto [count, rows] = open();
                if (rows == 0)
                    return QStringLiteral("the journal has no change in June 2025");
                d->notes << QStringLiteral("journal month filter: %1 changes in June 2025, %2 rows read")
                                .arg(count)
                                .arg(rows);
                return QString();
            },
            &script);
        !problem.isEmpty())
        return problem;
    d->add("journal_month/program", [open](benchmark::State& state) {
        // DoNotOptimize keeps the counts from being discarded.
        for (auto _ : state)
            benchmark::DoNotOptimize(open());
    });
    d->addRaw("journal_month/raw", d->raw.handle(), script);
    d->summary << SummaryRow{title, "journal_month/program", "journal_month/raw", 150, 0, {}, 0};
    return {};
}

} // namespace bench
