/*
 * Sets up three planning cases on one screen that stays open: four weeks drawn, a move of one
 * week, and a booking's overlap check. setUp takes the newest contract's start as today and picks
 * a vehicle with despo 0. It then opens the screen once and registers the cases in order.
 * setUpCase records a lambda's statements once on the program's handle, then adds a program
 * benchmark that repeats the lambda and a raw one that replays the script. The scroll case is
 * built by hand, because each iteration must first put the window back on today untimed.
 */
#include "planning_cases.h"

#include "case_kit.h"

#include "contracts/planning.h"
#include "contracts/planning_screen.h"
#include "contracts/reservations.h"
#include "store/formats.h"

#include <QCoreApplication>
#include <QDate>

#include <benchmark/benchmark.h>

namespace bench {

// The big base, only read; the screen stays open for the board and the scroll.
struct PlanningCases::Private : CaseKit {
    QDate today;
    std::unique_ptr<contracts::PlanningScreen> screen;
    QString vehicle; // a vehicle of the fleet, for the overlap check

    // The board's data for four weeks, given to the board and painted.
    QString drawFourWeeks() {
        // goToToday() sets the same four weeks each time, and repaint() paints at once without
        // waiting for the event loop.
        screen->goToToday();
        screen->board()->viewport()->repaint();
        return screen->board()->rows().isEmpty() ? QStringLiteral("the board has no line") : QString();
    }
    QString scrollAWeek(int weeks) {
        // Moves the window by the given number of weeks from where it stands, so the caller must
        // reset it first.
        screen->moveBy(weeks);
        screen->board()->viewport()->repaint();
        return {};
    }
    QString checkOverlap() const {
        // The method is const, but Reservations takes a non-const Base. A new Reservations is made
        // on every call.
        contracts::Reservations reservations(const_cast<store::Base&>(base));
        reservations.setToday(today);
        // For example, with today at 2025-06-10 the check covers 2025-06-13 to 2025-06-17.
        benchmark::DoNotOptimize(reservations.conflict(vehicle, today.addDays(3), today.addDays(7)));
        return {};
    }

    QString setUpCase(const QString& title, const std::string& name, const std::function<QString()>& once,
                      double targetMs, double targetRatio) {
        raw::Script script;
        if (const QString problem = record(title, programHandle(), once, &script); !problem.isEmpty())
            return problem;
        // once is captured by value because the argument is a reference that ends with this call.
        add(name + "/program", [once, this](benchmark::State& state) {
            for (auto _ : state) {
                if (const QString problem = once(); !problem.isEmpty()) {
                    skip(state, problem);
                    break;
                }
            }
        });
        addRaw(name + "/raw", raw.handle(), script);
        summary << SummaryRow{title, name + "/program", name + "/raw", targetMs, targetRatio, {}, 0};
        return {};
    }
};

PlanningCases::PlanningCases() : CaseGroup(std::make_unique<Private>()) {}

QString PlanningCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    QString problem;
    // With no contract, max() gives no text and the date is invalid.
    d->today = store::formats::fromIso(
        firstText(d->raw.handle(), "SELECT max(jou_deb) FROM CONTRAT_CLI", {}, &problem));
    if (!d->today.isValid())
        return QStringLiteral("the big base has no contract %1").arg(problem);
    d->vehicle =
        firstText(d->raw.handle(), "SELECT mate FROM vehicule WHERE despo = 0 LIMIT 1", {}, &problem);
    if (d->vehicle.isEmpty())
        return QStringLiteral("the big base has no vehicle out %1").arg(problem);

    // The screen lives as long as the group; the board and scroll cases both use it.
    d->screen = std::make_unique<contracts::PlanningScreen>(d->base);
    d->screen->resize(1366, 736);
    d->screen->show();
    // Today is set after show(), and one pass of events draws the first window before the note
    // reads the board.
    d->screen->setToday(d->today);
    QCoreApplication::processEvents();
    d->notes << QStringLiteral("planning from %1: %2 lines, %3 days")
                    .arg(store::formats::showDate(d->screen->board()->from()))
                    .arg(d->screen->board()->rows().size())
                    .arg(d->screen->board()->days());

    if (const QString problem = d->setUpCase(
            QStringLiteral("planning: 4 weeks of the fleet read and drawn"), "planning_board",
            [d] { return d->drawFourWeeks(); }, 100, 0);
        !problem.isEmpty())
        return problem;
    // From the week of today to the next one, as a clerk looks ahead: the window put back, untimed, before
    // each move. (Back into today's window costs what the board's case costs.)
    {
        const QString title = QStringLiteral("planning: moved on by a week, read and drawn");
        const auto move = [d] {
            return d->scrollAWeek(1);
        };
        // The recorded move starts from today's window, as every timed iteration does.
        d->screen->goToToday();
        raw::Script script;
        if (const QString problem = d->record(title, d->programHandle(), move, &script); !problem.isEmpty())
            return problem;
        d->add("planning_scroll/program", [d, move](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                d->screen->goToToday();
                state.ResumeTiming();
                if (const QString problem = move(); !problem.isEmpty()) {
                    d->skip(state, problem);
                    break;
                }
            }
        });
        d->addRaw("planning_scroll/raw", d->raw.handle(), script);
        d->summary << SummaryRow{title, "planning_scroll/program", "planning_scroll/raw", 30, 0, {}, 0};
    }
    // The overlap case's problem is setUp's result.
    return d->setUpCase(
        QStringLiteral("booking: overlap check of a vehicle"), "planning_overlap",
        [d] { return d->checkOverlap(); }, 2, 0);
}

} // namespace bench
