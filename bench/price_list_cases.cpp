#include "price_list_cases.h"

#include "case_kit.h"

#include "billing/price_list_screen.h"
#include "store/workspace.h"
#include "widgets/record_grid.h"

#include <QCoreApplication>
#include <QTableView>

namespace bench {

// The big base, only read; the screen's working folder in the scratch folder.
struct PriceListCases::Private : CaseKit {
    std::unique_ptr<store::Workspace> workspace;

    // The screen as the side menu opens it, drawn once.
    std::unique_ptr<billing::PriceListScreen> openList(QObject* watcher = nullptr) {
        auto screen = std::make_unique<billing::PriceListScreen>(*workspace, base, QStringLiteral("FR"));
        screen->resize(1366, 736);
        if (watcher)
            screen->grid()->view()->viewport()->installEventFilter(watcher);
        screen->show();
        QCoreApplication::processEvents(); // laid out and painted
        return screen;
    }
};

PriceListCases::PriceListCases() : CaseGroup(std::make_unique<Private>()) {}

QString PriceListCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    d->workspace = std::make_unique<store::Workspace>(d->scratch.filePath(QStringLiteral("work")));
    d->workspace->ensureDataFolder();

    // Opening it is what the user waits for; taking it down is not.
    const QString title = QStringLiteral("price list opened and drawn");
    raw::Script script;
    if (const QString problem = d->record(
            title, d->programHandle(),
            [d] {
                PaintCounter counter;
                auto screen = d->openList(&counter);
                if (counter.paints == 0)
                    return QStringLiteral("one pass of events did not draw the grid");
                QString ignored;
                const QList<QList<raw::Value>> active =
                    raw::rows(d->raw.handle(), "SELECT count(*) FROM vehicule WHERE choix = 1", {}, &ignored);
                d->notes << QStringLiteral("price list opened: %1 vehicles in service, %2 rows read")
                                .arg(active.isEmpty() ? -1 : active.first().first().integer)
                                .arg(screen->grid()->view()->model()->rowCount());
                screen.reset();
                QCoreApplication::processEvents();
                return QString();
            },
            &script);
        !problem.isEmpty())
        return problem;
    d->add("price_list_open/screen", [d](benchmark::State& state) {
        for (auto _ : state) {
            auto screen = d->openList();
            state.PauseTiming();
            screen.reset();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    });
    d->addRaw("price_list_open/raw", d->raw.handle(), script);
    // Mostly laying out and drawing the screen: the statements of a thousand vehicles are a small part of it.
    d->summary << SummaryRow{title, "price_list_open/screen", "price_list_open/raw", 50, 0, {}, 0};
    return {};
}

} // namespace bench
