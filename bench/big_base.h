#pragma once

#include <QString>

class QTextStream;

namespace bench {

// The individual contracts of the big base unless another size is asked for.
inline constexpr int defaultContracts = 200'000;

// A big agency base, the same on every run (fixed seed): 1 000 vehicles, each with a photo of 200 KB to 3 MB
// as a camera (JPEG, two in three) or a scanner (BMP) gives it, a dozen distinct pictures shared among them
// (about 1 GB in all); the 9 999 clients their numbering allows (a third in Arabic), 2 000 companies;
// `contracts` individual contracts and a tenth as many company contracts over five years or as many more as
// their yy/nnnnn numbers need (at most 90 000 a year), all returned but the last of nearly every vehicle in
// service (about 92 % of the fleet out, one contract each, despo to match); 100 000 invoice lines, 30 000
// expenses and 5 000 charges over the last five years.
// Builds it at `path` from the schema compiled into the program; the file appears complete or not at all.
// Returns an explanation on failure, empty on success.
QString makeBigBase(const QString& path, int contracts = defaultContracts);

// Makes the base at `path` unless it is there already, made by this generator from this schema with
// `contracts` individual contracts; `force` makes it anew. Without a size (0), a base keeps the size it was
// made with, and a new one gets the default. Says what it does on `log`. Returns an explanation on failure,
// empty on success.
QString ensureBigBase(const QString& path, bool force, QTextStream& log, int contracts = 0);

} // namespace bench
