// Not a test of the default run: kills the crash writer many times while it archives, compacts or restores a
// base and prints what was left (tavorin_safekeeping_stress [kills per operation, 200 by default]). What went
// wrong goes to the error output, a line each, and so do the notes.
#include "crash_harness.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void print(const char* name, const crash::KeepingFigures& f, const QString& span) {
    std::printf("%-9s %6d %7d %9s %6d %8d %5d %9d %7d %8d %13d %12d\n", name, f.kills, f.landed,
                qPrintable(span), f.basesChecked, f.corrupt, f.lost, f.archivesChecked, f.archivesBroken,
                f.blocked, f.shortOfFour, f.temporariesLeft);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    std::printf("%-9s %6s %7s %9s %6s %8s %5s %9s %7s %8s %13s %12s\n", "operation", "kills", "landed",
                "takes", "bases", "corrupt", "lost", "archives", "broken", "blocked", "short of four",
                "temporaries");
    crash::KeepingFigures total;
    int status = 0;
    for (const crash::Keeping keeping : crash::keepings()) {
        crash::KeepingFigures f;
        const QString problem = crash::run(folder.path(), keeping, rounds, *QRandomGenerator::global(), f);
        print(qPrintable(crash::nameOf(keeping)), f,
              QStringLiteral("%1 ms").arg(double(f.spanMicroseconds) / 1000, 0, 'f', 1));
        for (const QString& fault : std::as_const(f.faults))
            std::fprintf(stderr, "  %s\n", qPrintable(fault));
        for (const QString& note : std::as_const(f.notes))
            std::fprintf(stderr, "  note: %s\n", qPrintable(note));
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "harness: %s\n", qPrintable(problem));
            status = 1;
        }
        if (!f.faults.isEmpty())
            status = 1;
        total.kills += f.kills;
        total.landed += f.landed;
        total.basesChecked += f.basesChecked;
        total.corrupt += f.corrupt;
        total.lost += f.lost;
        total.archivesChecked += f.archivesChecked;
        total.archivesBroken += f.archivesBroken;
        total.blocked += f.blocked;
        total.shortOfFour += f.shortOfFour;
        total.temporariesLeft += f.temporariesLeft;
    }
    print("all", total, QString());
    return status;
}
