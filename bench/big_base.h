#pragma once

#include <QString>

class QTextStream;

namespace bench {

// A big agency base, the same on every run (fixed seed): 1 000 vehicles with photos, the 9 999 clients their
// numbering allows (a third in Arabic), 2 000 companies, five years of contracts (200 000 individual, 20 000
// company, about 2 % still open), 100 000 invoice lines, 30 000 expenses and 5 000 charges.
// Builds it at `path` from the schema compiled into the program; the file appears complete or not at all.
// Returns an explanation on failure, empty on success.
QString makeBigBase(const QString& path);

// Makes the base at `path` unless it is there already, made by this generator from this schema; `force`
// makes it anew. Says what it does on `log`. Returns an explanation on failure, empty on success.
QString ensureBigBase(const QString& path, bool force, QTextStream& log);

} // namespace bench
