/*
 * Sets up three invoice cases: the list opened on screen, a ten-line invoice saved, and one
 * invoice printed to PDF. Private adds to CaseKit a working folder, listings on the big base and a
 * second Invoices on its writable copy. setUp opens both bases, then runs setUpList, setUpSave and
 * setUpPdf in that order and stops at the first problem. Each case records the program's
 * statements once through record() and then registers a timed program side. The list and the save
 * also register a raw side that replays the recorded script. The two save benchmarks share draft,
 * sequence and lastSaved, so each iteration removes the previous invoice before it stores the next
 * one.
 */
#include "invoice_cases.h"

#include "case_kit.h"

#include "billing/invoice_screen.h"
#include "billing/invoices.h"
#include "reports/report.h"
#include "store/base.h"
#include "store/money.h"
#include "store/workspace.h"
#include "widgets/record_grid.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>

#include <sqlite3.h>

#include <optional>

namespace bench {

namespace {

// The number of lines in the saved invoice. The fleet query's LIMIT 10 must agree with it, because
// each vehicle fetched becomes one line and fewer than this many fails setUp.
constexpr int savedLines = 10;

} // namespace

// The big base for the list and the PDF, its copy for the saves; the working folder with the templates and
// the PDF in the scratch folder.
struct InvoiceCases::Private : CaseKit {
    // Made on first use by folder(). setUpPdf calls folder() before it dereferences this pointer
    // for the report engine.
    std::unique_ptr<store::Workspace> workspace;
    billing::InvoiceList list{base};
    billing::Invoices invoices{base};
    // Saves go through the writable copy, so the list and the PDF keep reading a base the saves
    // never change.
    billing::Invoices writeInvoices{writeBase};

    billing::InvoiceDraft draft; // the ten-line invoice every save stores under a number of its own
    // Taken modulo 1000 by nextNumber, so the numbers start again at 000 after a thousand saves.
    int sequence = 0;            // of the saves' numbers
    QString lastSaved;           // the number the last save stored, removed before the next

    // The working folder the screen and the PDF are given.
    store::Workspace& folder() {
        // The folder and its data folder are made once and then reused by the screen and the PDF.
        if (!workspace) {
            workspace = std::make_unique<store::Workspace>(scratch.filePath(QStringLiteral("work")));
            workspace->ensureDataFolder();
        }
        return *workspace;
    }

    // The invoice screen as the tile opens it: its list with search row and footer of count and sum, drawn
    // once.
    std::unique_ptr<billing::InvoiceScreen> openList(QObject* watcher = nullptr) {
        auto screen = std::make_unique<billing::InvoiceScreen>(folder(), base, QStringLiteral("FR"));
        // A fixed size, so every opening lays out the same area of the grid.
        screen->resize(1366, 736);
        // The watcher goes on the grid's viewport before show(), so it sees the first paint.
        if (watcher)
            screen->list()->view()->viewport()->installEventFilter(watcher);
        screen->show();
        QCoreApplication::processEvents(); // laid out and painted
        return screen;
    }

    // The next save's number: in the year of its date, above every number the big base holds.
    QString nextNumber() {
        // For example, a draft dated in 2025 with sequence at 7 gives "25/9007", and sequence
        // moves on to 8.
        return QStringLiteral("%1/9%2")
            .arg(draft.date.year() % 100, 2, 10, QLatin1Char('0'))
            .arg(sequence++ % 1000, 3, 10, QLatin1Char('0'));
    }

    // Removes what the last save stored, on the connection that saves next, so that every save finds the
    // big base as it was.
    QString removeLastSaved(sqlite3* db) {
        // Before the first save there is nothing to remove.
        if (lastSaved.isEmpty())
            return {};
        // The delete matches on the date and the number, which together pick one invoice's lines.
        // A row count of -1 never matches the replay's count, so the statement runs to its end.
        const QString problem =
            raw::run(db, {{"DELETE FROM Facture WHERE date_fac = ? AND cod_fac = ?",
                           {raw::Value::text(draft.date.toString(Qt::ISODate)), raw::Value::text(lastSaved)},
                           -1}});
        // lastSaved is kept when the delete fails, so the next call tries the removal again.
        if (problem.isEmpty())
            lastSaved.clear();
        return problem;
    }

    QString setUpList();
    QString setUpSave();
    QString setUpPdf();
};

// The list drawn for the first time is what the user waits for; taking it down is not.
QString InvoiceCases::Private::setUpList() {
    // record() runs the lambda once on the program's handle and captures its statements into the
    // script that the raw side replays.
    const QString title = QStringLiteral("invoice list opened, first rows and footer drawn");
    raw::Script script;
    if (const QString problem = record(
            title, programHandle(),
            [this] {
                PaintCounter counter;
                auto panel = openList(&counter);
                // A screen that was never painted would time less than the user waits for, so
                // setUp fails instead.
                if (counter.paints == 0)
                    return QStringLiteral("one pass of events did not draw the grid");
                QString ignored;
                // The count is read on the raw connection, apart from the program's handle being
                // recorded, and is only used for the note. If the query fails, the note shows -1.
                const QList<QList<raw::Value>> lines =
                    raw::rows(raw.handle(), "SELECT count(*) FROM Facture", {}, &ignored);
                notes << QStringLiteral("invoice list opened: footer \"%1\" (%2 lines), %3 rows read")
                             .arg(panel->list()->footer())
                             .arg(lines.isEmpty() ? -1 : lines.first().first().integer)
                             .arg(panel->list()->view()->model()->rowCount());
                // The screen is taken down and its events processed before record() returns, as
                // each timed iteration also does with timing paused.
                panel.reset();
                QCoreApplication::processEvents();
                return QString();
            },
            &script);
        !problem.isEmpty())
        return problem;
    // Only openList() is timed: building the screen, the first pass of events and its paint.
    add("invoice_list_open/screen", [this](benchmark::State& state) {
        for (auto _ : state) {
            auto panel = openList();
            state.PauseTiming();
            panel.reset();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    });
    addRaw("invoice_list_open/raw", raw.handle(), script);
    // The targets are 50 ms and a ratio of 2 against the raw script, in the fields that setUpCase
    // calls targetMs and targetRatio.
    summary << SummaryRow{title, "invoice_list_open/screen", "invoice_list_open/raw", 50, 2, {}, 0};
    return {};
}

QString InvoiceCases::Private::setUpSave() {
    QString problem;
    // The fleet and the company are read from the copy, the same base the saves write to.
    sqlite3* db = writeHandle();
    const QList<QList<raw::Value>> fleet =
        raw::rows(db, "SELECT mate, JOU FROM vehicule ORDER BY rowid LIMIT 10", {}, &problem);
    const QList<QList<raw::Value>> company =
        raw::rows(db, "SELECT cod_soc FROM Societe ORDER BY rowid LIMIT 1", {}, &problem);
    if (fleet.size() < savedLines || company.isEmpty())
        return QStringLiteral("invoice save: too few vehicles or no company %1").arg(problem);
    // The date is today, so every number carries this year's two digits.
    draft.date = QDate::currentDate();
    draft.customer = QString::fromUtf8(company.first().first().bytes);
    for (const QList<raw::Value>& vehicle : fleet)
        draft.lines.append({QString::fromUtf8(vehicle.at(0).bytes), 1, vehicle.at(1).integer * 100, 3});
    draft.number = nextNumber();
    notes << QStringLiteral("invoice save: %1 lines to %2 dated %3, numbers %4 on; each removed before the "
                            "next save")
                 .arg(savedLines)
                 .arg(draft.customer, draft.date.toString(Qt::ISODate), draft.number);

    const QString title = QStringLiteral("invoice save (%1 lines, new number)").arg(savedLines);
    // The recorded script holds this number as a bound value; replaced() swaps it for a fresh
    // number on every raw run.
    const QString recordedNumber = draft.number;
    raw::Script script;
    // Recorded on the writable handle, so the script is the save's own statements. An empty
    // message means the save succeeded.
    if (const QString problem = record(
            title, db, [this] { return writeInvoices.save(draft, false).message; }, &script);
        !problem.isEmpty())
        return problem;
    // The recorded save stays in the copy; the first timed iteration of either benchmark removes
    // it.
    lastSaved = draft.number;

    // The removal and the new number are untimed, so only save() is measured.
    add("invoice_save/program", [this](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            const QString problem = removeLastSaved(writeHandle());
            draft.number = nextNumber();
            state.ResumeTiming();
            if (!problem.isEmpty()) {
                skip(state, problem);
                break;
            }
            // A Problem that tests true is a failed save; the benchmark is skipped with its
            // message.
            if (const store::Problem saved = writeInvoices.save(draft, false)) {
                skip(state, saved.message);
                break;
            }
            lastSaved = draft.number;
        }
    });
    // lastSaved is shared with the program side, so whichever benchmark runs second first removes
    // the invoice the other left behind.
    add("invoice_save/raw", [this, script, recordedNumber](benchmark::State& state) {
        sqlite3* connection = writeRaw.handle();
        for (auto _ : state) {
            state.PauseTiming();
            // The removal runs on the raw connection, the one that saves next.
            QString problem = removeLastSaved(connection);
            const QString number = nextNumber();
            const raw::Script save = replaced(script, recordedNumber, number);
            state.ResumeTiming();
            if (problem.isEmpty())
                problem = raw::run(connection, save);
            if (!problem.isEmpty()) {
                skip(state, problem);
                break;
            }
            // Recorded only after a successful replay, so a failed run leaves nothing to remove.
            lastSaved = number;
        }
    });
    summary << SummaryRow{title, "invoice_save/program", "invoice_save/raw", 10, 2, {}, 0};
    return {};
}

// The layouts as the build lays them out in a working folder, the PDF written in it.
QString InvoiceCases::Private::setUpPdf() {
    // The layout is copied from the resources into the working folder's French reports folder,
    // where the engine looks for it.
    const QString reports = folder().frenchReports();
    const QString layout = QStringLiteral(":/reports/etat_fr/Facture.html");
    if (!QDir().mkpath(reports) || !QFile::copy(layout, reports + QStringLiteral("/Facture.html")))
        return QStringLiteral("%1 could not be laid out in %2").arg(layout, reports);

    // The newest invoice of eight lines: a full one, as a company's monthly invoice is.
    QString problem;
    // Each Facture row is an invoice line, and an invoice is a date and number pair. The newest
    // pair with exactly eight lines is chosen.
    const QList<QList<raw::Value>> found = raw::rows(
        raw.handle(),
        "SELECT cod_fac, date_fac, cod_soc FROM Facture GROUP BY date_fac, cod_fac HAVING count(*) = 8 "
        "ORDER BY date_fac DESC, cod_fac DESC LIMIT 1",
        {}, &problem);
    if (found.isEmpty())
        return QStringLiteral("no invoice of eight lines to print %1").arg(problem);
    const QString number = QString::fromUtf8(found.first().at(0).bytes);
    // The date is stored as ISO text and parsed back to look the invoice up.
    const QDate date = QDate::fromString(QString::fromUtf8(found.first().at(1).bytes), Qt::ISODate);
    const QString pdf = scratch.filePath(QStringLiteral("facture.pdf"));
    const reports::Engine engine(*workspace, QStringLiteral("FR"));
    // The lambda captures by value, so the registered benchmark can still call it after setUpPdf
    // returns.
    const auto print = [this, number, date, pdf, engine](QStringList* warnings) {
        QString problem;
        const std::optional<reports::Report> report =
            invoices.printed(number, date, true, QStringLiteral("FR"), &problem);
        if (!report)
            return problem;
        return engine.writePdf(*report, pdf, warnings);
    };

    const QString title = QStringLiteral("invoice printed to PDF (8 lines, TVA, French)");
    QStringList warnings;
    raw::Script script;
    // Warnings are gathered only on the recorded run; the timed runs pass nullptr.
    if (const QString problem = record(
            title, programHandle(), [&] { return print(&warnings); }, &script);
        !problem.isEmpty())
        return problem;
    // The size is that of the PDF written by the recorded run.
    notes << QStringLiteral("invoice printed: %1 of %2 to %3, %4 KB of PDF%5")
                 .arg(number, date.toString(Qt::ISODate), QString::fromUtf8(found.first().at(2).bytes))
                 .arg(QFileInfo(pdf).size() / 1024)
                 .arg(warnings.isEmpty()
                          ? QString()
                          : QStringLiteral(", warnings: ") + warnings.join(QLatin1String("; ")));
    add("invoice_pdf/program", [this, print](benchmark::State& state) {
        for (auto _ : state) {
            if (const QString problem = print(nullptr); !problem.isEmpty()) {
                skip(state, problem);
                break;
            }
        }
    });
    // There is no raw name and the ratio is 0: the PDF is timed alone against its 300 ms target.
    summary << SummaryRow{title, "invoice_pdf/program", {}, 300, 0, {}, 0};
    return {};
}

InvoiceCases::InvoiceCases() : CaseGroup(std::make_unique<Private>()) {}

// openCopy must come before setUpSave, which reads and writes through the copy.
QString InvoiceCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    if (const QString problem = d->openCopy(); !problem.isEmpty())
        return problem;

    if (const QString problem = d->setUpList(); !problem.isEmpty())
        return problem;
    if (const QString problem = d->setUpSave(); !problem.isEmpty())
        return problem;
    return d->setUpPdf();
}

} // namespace bench
