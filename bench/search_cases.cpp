#include "search_cases.h"

#include "case_kit.h"

#include "contracts/contract_search_screen.h"
#include "contracts/contracts.h"
#include "store/base.h"
#include "store/workspace.h"
#include "widgets/record_grid.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

#include <sqlite3.h>

#include <vector>

namespace bench {

namespace {

using contracts::Kind;

// The grid's "Nom" column, the client's name: what a clerk types when a customer calls.
constexpr int nameColumn = 5;

// Types `letter` at the end of the box and waits until the footer tells the new count, then lets the grid
// repaint. The problem, empty on success.
QString typeInto(widgets::RecordGrid* grid, QLineEdit* box, const QString& letter) {
    const QString before = grid->footer();
    box->end(false);
    box->insert(letter);
    // The screen filters as the text changes; should it ever wait for typing to pause, wait with it.
    QElapsedTimer timer;
    timer.start();
    while (grid->footer() == before && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QCoreApplication::processEvents(); // the grid repaints
    return grid->footer() == before ? QStringLiteral("the footer stayed at %1").arg(before) : QString();
}

} // namespace

// The big base for the search, its copy for the returns; the screen's working folder in the scratch folder.
struct SearchCases::Private : CaseKit {
    std::unique_ptr<store::Workspace> workspace;
    contracts::Contracts writeContracts{writeBase, Kind::Individual};
    std::unique_ptr<contracts::ContractSearchScreen> typing; // stays open for the keystrokes

    // An open contract returned, and how to make it open again.
    struct Return {
        QString number;
        qint64 arrival = 0;
        raw::Script restore; // its contract and vehicle as the big base has them
        raw::Script script;  // what the program ran to return it
    };
    std::vector<Return> returns;

    // The search as the side menu opens it, drawn once.
    std::unique_ptr<contracts::ContractSearchScreen> openScreen(QObject* watcher = nullptr) {
        auto screen = std::make_unique<contracts::ContractSearchScreen>(
            *workspace, base, QStringLiteral("FR"), Kind::Individual);
        screen->resize(1280, 800);
        if (watcher)
            screen->grid()->view()->viewport()->installEventFilter(watcher);
        screen->show();
        QCoreApplication::processEvents(); // laid out and painted
        return screen;
    }

    QString setUpOpening();
    // Which contract is focused before the letter is typed: the list's first, the one halfway down what
    // the letter keeps, or its newest (the far end).
    enum class Focus { First, Middle, Newest };
    QString setUpKeystroke(const QString& title, const std::string& name, const QString& before,
                           const QString& letter, Focus focus = Focus::First);
    QString setUpScrollToEnd();
    QString setUpReturn();
};

// The screen drawn for the first time is what the user waits for; taking it down is not.
QString SearchCases::Private::setUpOpening() {
    const QString title = QStringLiteral("contract search opened, first rows drawn");
    raw::Script script;
    if (const QString problem = record(
            title, programHandle(),
            [this] {
                PaintCounter counter;
                auto screen = openScreen(&counter);
                if (counter.paints == 0)
                    return QStringLiteral("one pass of events did not draw the grid");
                notes << QStringLiteral("contract search opened: footer \"%1\", contract %2 in detail")
                             .arg(screen->grid()->footer(), screen->currentNumber());
                screen.reset();
                QCoreApplication::processEvents();
                return QString();
            },
            &script);
        !problem.isEmpty())
        return problem;
    add("contract_search_open/screen", [this](benchmark::State& state) {
        for (auto _ : state) {
            auto screen = openScreen();
            state.PauseTiming();
            screen.reset();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    });
    addRaw("contract_search_open/raw", raw.handle(), script);
    summary << SummaryRow{title, "contract_search_open/screen", "contract_search_open/raw", 50, 2, {}, 0};
    return {};
}

// One letter typed into the Nom box after `before`, which is typed again untimed before each keystroke,
// with the contract `focus` names focused first.
QString SearchCases::Private::setUpKeystroke(const QString& title, const std::string& name,
                                             const QString& before, const QString& letter, Focus focus) {
    widgets::RecordGrid* grid = typing->grid();
    QLineEdit* box = grid->filterBox(nameColumn);
    QString focused;
    if (focus != Focus::First) {
        const contracts::ContractSearch search(base, Kind::Individual);
        const store::Filter kept = search.filter({{QStringLiteral("nom"), before + letter}});
        const int count = search.count(kept);
        QSqlQuery found = focus == Focus::Newest ? search.page(kept, 0, 1, true, count)
                                                 : search.page(kept, count / 2, 1, false, count);
        if (!found.next())
            return QStringLiteral("%1: no contract keeps \"%2\"").arg(title, before + letter);
        focused = found.value(QStringLiteral("cod_cont")).toString();
    }
    auto* screen = typing.get();
    const auto prepare = [grid, box, before, screen, focused] {
        box->setText(before);
        QCoreApplication::processEvents();
        if (!focused.isEmpty()) {
            screen->refresh(focused);
            QCoreApplication::processEvents();
        }
        return grid->footer();
    };
    // Twice: the focused contract the keystroke starts from is then the one every iteration starts from.
    prepare();
    const QString footerBefore = prepare();
    raw::Script script;
    if (const QString problem = record(
            title, programHandle(), [grid, box, letter] { return typeInto(grid, box, letter); }, &script);
        !problem.isEmpty())
        return problem;
    notes << QStringLiteral("%1: footer \"%2\", then \"%3\"%4")
                 .arg(title, footerBefore, grid->footer(),
                      focused.isEmpty() ? QString()
                                        : QStringLiteral(", %1 focused at row %2 before and after")
                                              .arg(focused)
                                              .arg(grid->currentRow()));

    add(name + "/screen", [this, grid, box, letter, prepare](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
            if (const QString problem = typeInto(grid, box, letter); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    addRaw(name + "/raw", raw.handle(), script);
    summary << SummaryRow{title, name + "/screen", name + "/raw", 16, 2, {}, 0};
    return {};
}

// Ctrl+End in the grid of every contract, from the first: the last page read and drawn, never the rows
// before it.
QString SearchCases::Private::setUpScrollToEnd() {
    const QString title =
        QStringLiteral("contract search: Ctrl+End from the first contract, last rows drawn");
    widgets::RecordGrid* grid = typing->grid();
    QTableView* view = grid->view();
    QLineEdit* box = grid->filterBox(nameColumn);
    const auto prepare = [grid, box] {
        box->clear();
        QCoreApplication::processEvents();
        grid->setCurrentRow(0);
        QCoreApplication::processEvents();
    };
    const auto scroll = [grid, view] {
        const int last = view->model()->rowCount() - 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(view, &press);
        QCoreApplication::processEvents(); // the grid repaints
        return grid->currentRow() == last
                   ? QString()
                   : QStringLiteral("the grid stopped at row %1 of %2").arg(grid->currentRow()).arg(last + 1);
    };
    prepare();
    prepare();
    raw::Script script;
    if (const QString problem = record(title, programHandle(), scroll, &script); !problem.isEmpty())
        return problem;
    notes << QStringLiteral("%1: row %2 of %3 focused, contract %4")
                 .arg(title)
                 .arg(grid->currentRow())
                 .arg(view->model()->rowCount())
                 .arg(typing->currentNumber());
    add("contract_search_end/screen", [this, prepare, scroll](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
            if (const QString problem = scroll(); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    addRaw("contract_search_end/raw", raw.handle(), script);
    summary << SummaryRow{title, "contract_search_end/screen", "contract_search_end/raw", 50, 2, {}, 0};
    return {};
}

QString SearchCases::Private::setUpReturn() {
    // Open contracts spread over the numbers, each with its vehicle as the big base has it.
    QString problem;
    const QList<QList<raw::Value>> open =
        raw::rows(writeRaw.handle(),
                  "SELECT c.cod_cont, c.kelo_dem, c.qtt_gaz, c.mont_rota, v.mate, v.c_kelo_act, v.despo "
                  "FROM CONTRAT_CLI c JOIN vehicule v ON v.mate = c.mate "
                  "WHERE c.kelo_arr IS NULL AND c.kelo_dem > 0 ORDER BY c.cod_cont",
                  {}, &problem);
    if (!problem.isEmpty() || open.size() < 8)
        return QStringLiteral("vehicle return: too few open contracts %1").arg(problem);
    const int picked = 8;
    for (int i = 0; i < picked; ++i) {
        const QList<raw::Value>& row = open.at(i * (open.size() / picked));
        Return r;
        r.number = QString::fromUtf8(row.at(0).bytes);
        const double departure =
            row.at(1).kind == raw::Value::Kind::Real ? row.at(1).real : row.at(1).integer;
        r.arrival = qint64(departure) + 420;
        r.restore = {{"BEGIN", {}, -1},
                     {"UPDATE CONTRAT_CLI SET kelo_arr = NULL, qtt_gaz = ?, mont_rota = ? WHERE cod_cont = ?",
                      {row.at(2), row.at(3), row.at(0)},
                      -1},
                     {"UPDATE vehicule SET c_kelo_act = ?, despo = ? WHERE mate = ?",
                      {row.at(5), row.at(6), row.at(4)},
                      -1},
                     {"COMMIT", {}, -1}};
        returns.push_back(r);
    }
    notes << QStringLiteral("vehicle return: %1 of the %2 open contracts in turn (%3 … %4), 420 km driven, "
                            "made open again before each return")
                 .arg(picked)
                 .arg(open.size())
                 .arg(returns.front().number, returns.back().number);

    const QString title = QStringLiteral("vehicle return (contract closed, vehicle back in the yard)");
    for (size_t i = 0; i < returns.size(); ++i) {
        Return& r = returns[i];
        if (const QString problem = raw::run(writeHandle(), r.restore); !problem.isEmpty())
            return QStringLiteral("vehicle return: %1").arg(problem);
        if (const QString problem = record(
                title, writeHandle(),
                [this, &r] { return writeContracts.recordReturn(r.number, r.arrival, 3, 0).message; },
                &r.script, i == 0);
            !problem.isEmpty())
            return problem;
    }

    add("vehicle_return/program", [this](benchmark::State& state) {
        size_t next = 0;
        for (auto _ : state) {
            const Return& r = returns[next++ % returns.size()];
            state.PauseTiming();
            const QString problem = raw::run(writeHandle(), r.restore);
            state.ResumeTiming();
            if (!problem.isEmpty()) {
                skip(state, problem);
                break;
            }
            if (const store::Problem returned = writeContracts.recordReturn(r.number, r.arrival, 3, 0)) {
                skip(state, returned.message);
                break;
            }
        }
    });
    add("vehicle_return/raw", [this](benchmark::State& state) {
        sqlite3* connection = writeRaw.handle();
        size_t next = 0;
        for (auto _ : state) {
            const Return& r = returns[next++ % returns.size()];
            state.PauseTiming();
            QString problem = raw::run(connection, r.restore);
            state.ResumeTiming();
            if (problem.isEmpty())
                problem = raw::run(connection, r.script);
            if (!problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    summary << SummaryRow{title, "vehicle_return/program", "vehicle_return/raw", 10, 2, {}, 0};
    return {};
}

SearchCases::SearchCases() : CaseGroup(std::make_unique<Private>()) {}

QString SearchCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    if (const QString problem = d->openCopy(); !problem.isEmpty())
        return problem;
    d->workspace = std::make_unique<store::Workspace>(d->scratch.filePath(QStringLiteral("work")));
    d->workspace->ensureDataFolder();

    if (const QString problem = d->setUpOpening(); !problem.isEmpty())
        return problem;

    d->typing = d->openScreen();
    if (contracts::ContractSearch(d->base, Kind::Individual).columns().value(nameColumn).field !=
            QLatin1String("nom") ||
        !d->typing->grid()->filterBox(nameColumn))
        return QStringLiteral("the contract search has no search box over nom");
    // "b" then "e" typed in Nom, with the first, the newest and the middle contract they keep focused.
    using Focus = Private::Focus;
    const struct {
        Focus focus;
        const char* named; // how the title names the focus
        std::string suffix;
    } focuses[] = {{Focus::First, nullptr, ""},
                   {Focus::Newest, "newest", "_newest"},
                   {Focus::Middle, "middle", "_middle"}};
    for (const auto& f : focuses) {
        for (const bool second : {false, true}) {
            const QString before = second ? QStringLiteral("b") : QString();
            const QString letter = second ? QStringLiteral("e") : QStringLiteral("b");
            QString title = second ? QStringLiteral("contract search: \"e\" typed after \"b\"")
                                   : QStringLiteral("contract search: \"b\" typed");
            title += f.named ? QStringLiteral(", the %1 \"%2\" contract focused")
                                   .arg(QLatin1String(f.named), before + letter)
                     : second ? QStringLiteral(", grid + footer updated")
                              : QStringLiteral(" in Nom, grid + footer updated");
            const std::string name =
                std::string(second ? "contract_search_second_letter" : "contract_search_first_letter") +
                f.suffix;
            if (const QString problem = d->setUpKeystroke(title, name, before, letter, f.focus);
                !problem.isEmpty())
                return problem;
        }
    }
    if (const QString problem = d->setUpScrollToEnd(); !problem.isEmpty())
        return problem;
    return d->setUpReturn();
}

} // namespace bench
