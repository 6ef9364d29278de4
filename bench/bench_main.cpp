// Times the program's own operations on a big base against the same statements run through SQLite's C API
// in this process, and prints each case's median, the ratio and the targets it is held to.
#include "big_base.h"
#include "cases.h"
#include "charge_cases.h"
#include "contract_cases.h"
#include "contract_list_cases.h"
#include "expense_cases.h"
#include "invoice_cases.h"
#include "journal_cases.h"
#include "planning_cases.h"
#include "price_list_cases.h"
#include "safekeeping_cases.h"
#include "search_cases.h"
#include "statistics_cases.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Google Benchmark's console output, and the medians kept for the summary.
class Collector : public benchmark::ConsoleReporter {
public:
    // One case's figures; ms and cpuMs stay at -1 until a median or first repetition is seen,
    // which is how both ReportRuns and printSummary tell "nothing yet".
    struct Result {
        double ms = -1;
        double cpuMs = -1;
        std::map<std::string, double> counters;
        std::string error;
    };

    // Runs are keyed by function_name, so every repetition and aggregate of one benchmark lands in
    // the same Result. The first plain iteration run fills it while ms is still -1; a median
    // aggregate overwrites it whenever one is reported, and any other aggregate (mean, stddev) is
    // skipped.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            Result& result = results[run.run_name.function_name];
            // The error is kept and the run's timings ignored; printSummary then prints the
            // message and counts the row as missed.
            if (run.error_occurred) {
                result.error = run.error_message;
                continue;
            }
            // A single repetition has no aggregates: its own run stands for the median.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && result.ms < 0;
            if (!median && !single)
                continue;
            // GetTimeUnitMultiplier gives units per second, so 1000 divided by it turns the run's
            // unit into milliseconds: in microseconds the multiplier is 1e6, toMs is 0.001, and
            // 2500 µs becomes 2.5 ms.
            const double toMs = 1000 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            result.ms = run.GetAdjustedRealTime() * toMs;
            result.cpuMs = run.GetAdjustedCPUTime() * toMs;
            // Counters are copied as well, because memory rows in the summary read their megabytes
            // from a named counter rather than from the times.
            for (const auto& [name, counter] : run.counters)
                result.counters[name] = counter.value;
        }
        // Forwarding to the base class keeps Google Benchmark's usual console table in front of
        // the summary.
        ConsoleReporter::ReportRuns(runs);
    }

    // Looked up by printSummary under each row's program and raw benchmark names.
    std::map<std::string, Result> results;
};

// Fixed notation, so 2.5 with three decimals prints as "2.500" and the columns line up.
QString number(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// Prints one line per summary row, in the order the rows are given. A memory row shows its
// megabytes and is checked against targetMb; a time row shows the program's and the paired raw
// median, wall-clock and cpu, with their ratios, and is checked against targetMs and targetRatio.
// A failed row counts as missed, a row never run is printed but does not count either way, and the
// last line says whether every target was met.
void printSummary(QTextStream& out, const bench::Options& options, const QList<bench::SummaryRow>& rows,
                  const Collector& collector) {
    const int titleWidth = 64;
    out << "\nTavorin against raw SQLite on " << options.basePath << "\n"
        << "Medians of " << options.repetitions << " repetitions (each at least " << options.minTime
        << " s of runs), in ms. Wall-clock is what the user waits; a write\n"
        << "also waits for the disk (every commit is synced), which others' work on the machine slows at\n"
        << "random: the processor times (cpu) and their ratio tell the program's own cost. Read the "
           "ratios.\n\n";
    const auto cell = [](const QString& text, int width) {
        return text.rightJustified(width);
    };
    out << QStringLiteral("case").leftJustified(titleWidth) << cell(QStringLiteral("program"), 9)
        << cell(QStringLiteral("raw"), 9) << cell(QStringLiteral("ratio"), 7)
        << cell(QStringLiteral("cpu"), 9) << cell(QStringLiteral("raw cpu"), 9)
        << cell(QStringLiteral("ratio"), 7) << "   target\n";
    // The rule spans the case column, the six figure columns and the target column.
    out << QString(titleWidth + 9 + 9 + 7 + 9 + 9 + 7 + 33, QLatin1Char('-')) << "\n";
    bool allMet = true;
    for (const bench::SummaryRow& row : rows) {
        // A row whose benchmark produced no report gets a default Result, so it falls into the
        // "not run" branch below.
        const auto found = collector.results.find(row.program);
        const Collector::Result program =
            found == collector.results.end() ? Collector::Result() : found->second;
        out << row.title.leftJustified(titleWidth);
        if (!program.error.empty()) {
            out << "failed: " << QString::fromStdString(program.error) << "\n";
            allMet = false;
            continue;
        }
        // "not run" leaves allMet untouched, so benchmarks filtered out on the command line do not
        // turn the verdict into "missed".
        if (program.ms < 0) {
            out << "not run\n";
            continue;
        }
        QStringList targets;
        bool met = true;
        // A memory row reads the counter named by the row; a missing counter shows as -1.0 MB and
        // fails any positive targetMb.
        if (!row.memoryCounter.isEmpty()) {
            const auto counter = program.counters.find(row.memoryCounter.toStdString());
            const double mb = counter == program.counters.end() ? -1 : counter->second;
            out << cell(number(mb, 1) + QStringLiteral(" MB"), 9)
                << QString(9 + 7 + 9 + 9 + 7, QLatin1Char(' '));
            if (row.targetMb > 0) {
                targets << QStringLiteral("<= %1 MB").arg(row.targetMb);
                met = mb >= 0 && mb <= row.targetMb;
            }
        } else {
            // Without a raw twin, or with a raw median of zero, the raw and ratio cells are left
            // blank and ratio is -1, which makes any ratio target fail. With 3.0 ms against a raw
            // 1.5 ms, the ratio is 2.00 and a 2.5x target is met.
            const auto twin = row.raw.empty() ? collector.results.end() : collector.results.find(row.raw);
            const bool paired = twin != collector.results.end() && twin->second.ms > 0;
            const double ratio = paired ? program.ms / twin->second.ms : -1;
            out << cell(number(program.ms, 3), 9)
                << (paired ? cell(number(twin->second.ms, 3), 9) + cell(number(ratio, 2), 7)
                           : QString(9 + 7, QLatin1Char(' ')))
                << cell(number(program.cpuMs, 3), 9)
                << (paired && twin->second.cpuMs > 0
                        ? cell(number(twin->second.cpuMs, 3), 9) +
                              cell(number(program.cpuMs / twin->second.cpuMs, 2), 7)
                        : QString(9 + 7, QLatin1Char(' ')));
            // The millisecond target is checked against the wall-clock median, not the cpu time.
            if (row.targetMs > 0) {
                targets << QStringLiteral("<= %1 ms").arg(row.targetMs);
                met = met && program.ms <= row.targetMs;
            }
            if (row.targetRatio > 0) {
                targets << QStringLiteral("<= %1x raw").arg(row.targetRatio);
                met = met && ratio > 0 && ratio <= row.targetRatio;
            }
        }
        allMet = allMet && met;
        // The targets are padded to 22 characters; "ok" or "MISSED" is written only when the row
        // has at least one target.
        out << "   " << targets.join(QLatin1String(", ")).leftJustified(22)
            << (targets.isEmpty() ? QString()
                : met             ? QStringLiteral(" ok")
                                  : QStringLiteral(" MISSED"))
            << "\n";
    }
    out << "\n" << (allMet ? "Every target is met." : "Some targets are missed.") << "\n";
}

// Also returned when Google Benchmark finds arguments it does not know; the exit code is 2.
int usage() {
    QTextStream(stderr) << "usage: tavorin_bench [--base <file>] [--regenerate] [--repetitions <n>] "
                           "[--min-time <seconds>] [--no-plans] [benchmark options]\n";
    return 2;
}

} // namespace

// Reads this program's own options, passes every other argument on to Google Benchmark, makes or
// reuses the big base, sets up each group of cases, runs the benchmarks through the Collector and
// prints the summary, the notes and, unless --no-plans is given, the query plans.
int main(int argc, char** argv) {
    // The screens are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    bench::Options options;
    // The default base path is the build's TAVORIN_BENCH_BASE; --base replaces it.
    options.basePath = QStringLiteral(TAVORIN_BENCH_BASE);
    bool regenerate = false;
    bool plans = true;
    QString probe;
    // Google Benchmark expects the program name first, so argv[0] heads the list of arguments it
    // will parse.
    std::vector<char*> forBenchmark{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that needs a value is taken only when one follows; a trailing "--base" with
        // nothing after it is passed on to Google Benchmark, which then reports it as
        // unrecognised.
        const bool hasValue = i + 1 < argc;
        if (argument == "--base" && hasValue)
            options.basePath = QString::fromLocal8Bit(argv[++i]);
        else if (argument == "--memory-probe" && hasValue)
            probe = QString::fromLocal8Bit(argv[++i]);
        else if (argument == "--repetitions" && hasValue)
            options.repetitions = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--min-time" && hasValue)
            options.minTime = std::max(0.01, std::atof(argv[++i]));
        else if (argument == "--regenerate")
            regenerate = true;
        else if (argument == "--no-plans")
            plans = false;
        else if (argument == "--help" || argument == "-h")
            return usage();
        else
            forBenchmark.push_back(argv[i]);
    }
    int benchmarkArgc = int(forBenchmark.size());
    QApplication app(argc, argv);
    // A process started with --memory-probe runs only bench::memoryProbe and exits with its
    // result, before Google Benchmark or the big base are touched.
    if (!probe.isEmpty())
        return bench::memoryProbe(probe);

    // Initialize removes the flags it understands and lowers benchmarkArgc; whatever is left
    // besides the program name is unrecognised.
    benchmark::Initialize(&benchmarkArgc, forBenchmark.data());
    if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, forBenchmark.data()))
        return usage();

    QTextStream err(stderr);
    // Made absolute before any case receives the options.
    options.basePath = QFileInfo(options.basePath).absoluteFilePath();
    // The path of this very executable, handed to the cases along with the base.
    options.self = QCoreApplication::applicationFilePath();
    // The base must exist before any case set-up opens it; the default contract count is used
    // here, and regenerate forces a new base even when the stamp matches.
    if (const QString problem = bench::ensureBigBase(options.basePath, regenerate, err); !problem.isEmpty()) {
        err << problem << Qt::endl;
        return 1;
    }
    // Each group is set up in turn and the first failure ends the program with 1 before anything
    // is timed; the groups are locals of main, so they stay alive through the run and the printing
    // below.
    bench::Cases cases;
    if (const QString problem = cases.setUp(options); !problem.isEmpty()) {
        err << "The cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::ContractCases contractCases;
    if (const QString problem = contractCases.setUp(options); !problem.isEmpty()) {
        err << "The contract cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::SearchCases searchCases;
    if (const QString problem = searchCases.setUp(options); !problem.isEmpty()) {
        err << "The contract search cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::SafekeepingCases safekeepingCases;
    if (const QString problem = safekeepingCases.setUp(options); !problem.isEmpty()) {
        err << "The fleet alert and safekeeping cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::InvoiceCases invoiceCases;
    if (const QString problem = invoiceCases.setUp(options); !problem.isEmpty()) {
        err << "The invoice cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::ExpenseCases expenseCases;
    if (const QString problem = expenseCases.setUp(options); !problem.isEmpty()) {
        err << "The expense cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::StatisticsCases statisticsCases;
    if (const QString problem = statisticsCases.setUp(options); !problem.isEmpty()) {
        err << "The statistics cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::ChargeCases chargeCases;
    if (const QString problem = chargeCases.setUp(options); !problem.isEmpty()) {
        err << "The charge cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::ContractListCases contractListCases;
    if (const QString problem = contractListCases.setUp(options); !problem.isEmpty()) {
        err << "The contract list cases could not be set up: " << problem << Qt::endl;
        return 1;
    }

    bench::PriceListCases priceListCases;
    if (const QString problem = priceListCases.setUp(options); !problem.isEmpty()) {
        err << "The price list cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::JournalCases journalCases;
    if (const QString problem = journalCases.setUp(options); !problem.isEmpty()) {
        err << "The journal cases could not be set up: " << problem << Qt::endl;
        return 1;
    }
    bench::PlanningCases planningCases;
    if (const QString problem = planningCases.setUp(options); !problem.isEmpty()) {
        err << "The planning cases could not be set up: " << problem << Qt::endl;
        return 1;
    }

    // The collector both prints Google Benchmark's console output and keeps the medians for the
    // summary.
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    QTextStream out(stdout);
    // The order of concatenation is the order of rows in the summary, and the same holds for the
    // notes and plans below.
    printSummary(out, options,
                 cases.summary() + contractCases.summary() + searchCases.summary() +
                     safekeepingCases.summary() + invoiceCases.summary() + expenseCases.summary() +
                     statisticsCases.summary() + chargeCases.summary() + contractListCases.summary() +
                     priceListCases.summary() + planningCases.summary() + journalCases.summary(),
                 collector);
    out << "\nCases:\n";
    for (const QString& note : cases.notes() + contractCases.notes() + searchCases.notes() +
                                   safekeepingCases.notes() + invoiceCases.notes() + expenseCases.notes() +
                                   statisticsCases.notes() + chargeCases.notes() + contractListCases.notes() +
                                   priceListCases.notes() + planningCases.notes() + journalCases.notes())
        out << "  " << note << "\n";
    // Printed after the summary, only when --no-plans was not given.
    if (plans) {
        out << "\nQuery plans of the statements each case runs (! marks a SCAN: a whole table or index "
               "read):\n";
        for (const QString& line : cases.plans() + contractCases.plans() + searchCases.plans() +
                                       safekeepingCases.plans() + invoiceCases.plans() +
                                       expenseCases.plans() + statisticsCases.plans() + chargeCases.plans() +
                                       contractListCases.plans() + priceListCases.plans() +
                                       planningCases.plans() + journalCases.plans())
            out << line << "\n";
    }
    return 0;
}
