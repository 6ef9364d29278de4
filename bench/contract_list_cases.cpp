/*
 * Builds and registers the contract-list benchmarks over the big base's newest year: both lists
 * read into a report, and the same lists printed to a PDF. setUp opens the base, then findYear
 * fixes from, to and the expected row count, which both later steps need. setUpRead records the
 * read, checks its row count and pairs it with a replay. setUpPdf lays the template into a scratch
 * working folder and times reading, preparing and writing the PDF together, with no replayed
 * counterpart.
 */
#include "contract_list_cases.h"

#include "case_kit.h"

#include "contracts/contract_lists.h"
#include "reports/report.h"
#include "store/workspace.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <optional>

namespace bench {

namespace {

// A list a year long is a long document: a few runs are enough to tell its median.
constexpr int pdfRepetitions = 3;
// Runs of the read case, passed to addSingleRuns as pdfRepetitions is for the PDF case.
constexpr int readRepetitions = 5;

// The pages of a PDF as Qt writes it: one page object each.
qsizetype pagesOf(const QString& pdf) {
    QFile file(pdf);
    // Returns -1 when the file cannot be opened.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The [^s] keeps out "/Type /Pages", the page tree's node, so only page objects are counted.
    // It is static, so the pattern is built once.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte to one character, so binary streams in the file cannot break the text
    // the pattern searches.
    return QString::fromLatin1(file.readAll()).count(page);
}

} // namespace

// The big base for the reads, the working folder with the template and the PDF in the scratch folder.
struct ContractListCases::Private : CaseKit {
    // Made in setUpPdf, under the scratch folder.
    std::unique_ptr<store::Workspace> workspace;
    contracts::ContractLists lists{base};
    QDate from, to; // the last year the big base has contracts in
    // Individual and company contracts of the year together; setUpRead requires the lists to hold
    // exactly this many rows.
    qint64 listed = 0;
    bool pdfNoted = false; // its pages and size told once

    QString findYear();
    QString setUpRead();
    QString setUpPdf();
};

// The newest year: the one an agency prints, and as full as any other.
QString ContractListCases::Private::findYear() {
    QString problem;
    // max over ISO text dates gives the latest day; an empty table gives an invalid date, and the
    // case stops.
    const QString last = firstText(raw.handle(), "SELECT max(dat_con) FROM CONTRAT_CLI", {}, &problem);
    const QDate day = QDate::fromString(last, Qt::ISODate);
    if (!day.isValid())
        return QStringLiteral("no contract date in the big base %1").arg(problem);
    // e.g. a newest contract on 2025-11-14 gives 2025-01-01 to 2025-12-31.
    from = QDate(day.year(), 1, 1);
    to = QDate(day.year(), 12, 31);
    const QList<raw::Value> period{raw::Value::text(from.toString(Qt::ISODate)),
                                   raw::Value::text(to.toString(Qt::ISODate))};
    // ?1 and ?2 appear in both subqueries, so the two values of period serve all four places;
    // BETWEEN on ISO text orders as dates.
    const QList<QList<raw::Value>> counted =
        raw::rows(raw.handle(),
                  "SELECT (SELECT count(*) FROM CONTRAT_CLI WHERE dat_con BETWEEN ?1 AND ?2), "
                  "(SELECT count(*) FROM contrat_soc WHERE dat_con BETWEEN ?1 AND ?2)",
                  period, &problem);
    if (counted.isEmpty())
        return QStringLiteral("the contracts of %1 could not be counted %2").arg(day.year()).arg(problem);
    listed = counted.first().at(0).integer + counted.first().at(1).integer;
    notes << QStringLiteral("contract lists: the whole fleet from %1 to %2, %3 contracts (%4 individual, %5 "
                            "company)")
                 .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
                 .arg(listed)
                 .arg(counted.first().at(0).integer)
                 .arg(counted.first().at(1).integer);
    return {};
}

// What the user waits for before the engine starts: both lists read, every row made ready to print.
QString ContractListCases::Private::setUpRead() {
    const QString title = QStringLiteral("contract lists of one year, whole fleet: read (%1)").arg(listed);
    raw::Script script;
    qsizetype rows = 0;
    // The recorded run must list exactly listed rows across the two datasets, or the case stops
    // with both counts.
    if (const QString problem = record(
            title, programHandle(),
            [&] {
                QString problem;
                const std::optional<reports::Report> report =
                    lists.printed(from, to, {}, QDate::currentDate(), &problem);
                if (!report)
                    return problem;
                rows = report->datasets.value(QStringLiteral("CONTRAT")).size() +
                       report->datasets.value(QStringLiteral("contra_soc")).size();
                return rows == listed ? QString()
                                      : QStringLiteral("%1 rows listed, %2 counted").arg(rows).arg(listed);
            },
            &script);
        !problem.isEmpty())
        return problem;
    // A failed read skips the case and leaves the loop, so no later pass is timed.
    addSingleRuns(
        "contract_lists_read/program",
        [this](benchmark::State& state) {
            for (auto _ : state) {
                QString problem;
                const std::optional<reports::Report> report =
                    lists.printed(from, to, {}, QDate::currentDate(), &problem);
                if (!report) {
                    skip(state, problem);
                    break;
                }
            }
        },
        readRepetitions);
    addRaw("contract_lists_read/raw", raw.handle(), script);
    summary << SummaryRow{title, "contract_lists_read/program", "contract_lists_read/raw", 0, 0, {}, 0};
    return {};
}

// The layout as the build lays it out in a working folder, the PDF written in it.
QString ContractListCases::Private::setUpPdf() {
    workspace = std::make_unique<store::Workspace>(scratch.filePath(QStringLiteral("work")));
    const QString name = contracts::ContractLists::templateName(false);
    const QString reports = workspace->frenchReports();
    const QString layout = QStringLiteral(":/reports/etat_fr/%1.html").arg(name);
    // mkpath succeeds when the folder already exists, but QFile::copy fails when the target does,
    // so the layout is laid out once per scratch folder.
    if (!QDir().mkpath(reports) || !QFile::copy(layout, reports + QStringLiteral("/%1.html").arg(name)))
        return QStringLiteral("%1 could not be laid out in %2").arg(layout, reports);
    const QString pdf = scratch.filePath(QStringLiteral("liste_contra_general.pdf"));
    // Copied into the case along with pdf; every pass writes to the same path.
    const reports::Engine engine(*workspace, QStringLiteral("FR"));
    addSingleRuns(
        "contract_lists_pdf/program",
        [this, engine, pdf](benchmark::State& state) {
            for (auto _ : state) {
                QString problem;
                const std::optional<reports::Report> report =
                    lists.printed(from, to, {}, QDate::currentDate(), &problem);
                // With no report, problem stays as printed set it. Otherwise it becomes writePdf's
                // result, or the preparation's problem when no document came out.
                const reports::Prepared prepared = report ? engine.prepare(*report) : reports::Prepared();
                if (report)
                    problem = prepared.document ? prepared.document->writePdf(pdf) : prepared.problem;
                if (!problem.isEmpty()) {
                    skip(state, problem);
                    break;
                }
                // Pages, size and warnings are noted after the first PDF written only.
                if (!pdfNoted) {
                    pdfNoted = true;
                    notes << QStringLiteral("contract lists printed: %1 pages, %2 KB of PDF%3")
                                 .arg(pagesOf(pdf))
                                 .arg(QFileInfo(pdf).size() / 1024)
                                 .arg(prepared.document->warnings().isEmpty()
                                          ? QString()
                                          : QStringLiteral(", warnings: ") +
                                                prepared.document->warnings().join(QLatin1String("; ")));
                }
            }
        },
        pdfRepetitions);
    // At most a second for each thousand contracts listed.
    summary << SummaryRow{
        QStringLiteral("contract lists of one year, whole fleet: PDF (%1, French)").arg(listed),
        "contract_lists_pdf/program",
        {},
        double(listed),
        0,
        {},
        0};
    return {};
}

ContractListCases::ContractListCases() : CaseGroup(std::make_unique<Private>()) {}

QString ContractListCases::setUp(const Options& options) {
    Private* const d = kit<Private>();
    if (const QString problem = d->open(options); !problem.isEmpty())
        return problem;
    // Must come before both cases, which read from, to and listed.
    if (const QString problem = d->findYear(); !problem.isEmpty())
        return problem;
    if (const QString problem = d->setUpRead(); !problem.isEmpty())
        return problem;
    return d->setUpPdf();
}

} // namespace bench
