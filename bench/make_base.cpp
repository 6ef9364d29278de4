// Makes the big base the benchmarks run on, unless it is already there and up to date.
#include "big_base.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv) {
    // The photos are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool force = arguments.removeAll(QStringLiteral("--force")) > 0;
    QTextStream err(stderr);
    if (arguments.size() != 1) {
        err << "usage: tavorin_bench_make_base [--force] <base file>\n";
        return 2;
    }
    if (const QString problem = bench::ensureBigBase(arguments.first(), force, err); !problem.isEmpty()) {
        err << problem << Qt::endl;
        return 1;
    }
    return 0;
}
