// Not a test of the default run: kills the crash writer many times for each of its writes and prints what was
// left (tavorin_crash_stress [rounds per write, 250 by default]).
#include "crash_harness.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

// Exits with 0 when every operation ran without a harness problem or fault, and with 1 otherwise;
// the table goes to the standard output, the faults to the error output.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // QByteArray::toInt gives 0 for text that is not a number, so a bad argument runs no rounds
    // rather than the default 250.
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 250;
    // The bases of every operation are made under this one folder, which QTemporaryDir removes
    // when main returns.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    std::printf("%-10s %6s %14s %14s %8s %5s\n", "write", "kills", "journals left", "bases refused",
                "corrupt", "lost");
    crash::Figures total;
    int status = 0;
    for (const crash::Operation operation : crash::operations()) {
        crash::Figures figures;
        const QString problem =
            crash::run(folder.path(), operation, rounds, *QRandomGenerator::global(), figures);
        std::printf("%-10s %6d %14d %14d %8d %5d\n", qPrintable(crash::nameOf(operation)), figures.kills,
                    figures.journalsLeft, figures.refused, figures.corrupt, figures.lost);
        // Flushed so that the operation's row is printed before its faults on the error output
        // when both reach the same terminal.
        std::fflush(stdout);
        for (const QString& fault : std::as_const(figures.faults))
            std::fprintf(stderr, "  %s\n", qPrintable(fault));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "harness: %s\n", qPrintable(problem));
            status = 1;
        }
        // Only the counts are summed for the closing "all" row; the faults were already printed
        // and only set the status.
        total.kills += figures.kills;
        total.journalsLeft += figures.journalsLeft;
        total.refused += figures.refused;
        total.corrupt += figures.corrupt;
        total.lost += figures.lost;
        if (!figures.faults.isEmpty())
            status = 1;
    }
    std::printf("%-10s %6d %14d %14d %8d %5d\n", "all", total.kills, total.journalsLeft, total.refused,
                total.corrupt, total.lost);
    return status;
}
