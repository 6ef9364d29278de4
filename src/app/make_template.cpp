// Build step: writes the empty template base location.NEW from the schema compiled into the program.
#include "store/schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: tavorin_make_template <output file>\n";
        return 2;
    }
    const QString target = app.arguments().at(1);
    QFile::remove(target);
    const QString problem = store::schema::createEmptyBase(target);
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << '\n';
        return 1;
    }
    return 0;
}
