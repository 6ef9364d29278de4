// Makes the big base the benchmarks run on, unless it is already there, up to date and of the size asked.
#include "big_base.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv) {
    // The photos are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const auto usage = [&err] {
        err << "usage: tavorin_bench_make_base [--force] [--contracts <n>] <base file>\n"
               "  --contracts <n>  individual contracts (default "
            << bench::defaultContracts << "); company contracts are a tenth of it\n";
        return 2;
    };
    bool force = false;
    int contracts = bench::defaultContracts;
    QStringList files;
    const QStringList arguments = app.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--force")) {
            force = true;
        } else if (arguments[i] == QLatin1String("--contracts") && i + 1 < arguments.size()) {
            bool ok = false;
            contracts = arguments[++i].toInt(&ok);
            // A value that is not a number, or is zero or negative, is refused.
            if (!ok || contracts <= 0)
                return usage();
        } else if (arguments[i].startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            files << arguments[i];
        }
    }
    // Exactly one base file must be named.
    if (files.size() != 1)
        return usage();
    // A problem from ensureBigBase exits with 1; wrong usage exits with 2.
    if (const QString problem = bench::ensureBigBase(files.first(), force, err, contracts);
        !problem.isEmpty()) {
        err << problem << Qt::endl;
        return 1;
    }
    return 0;
}
