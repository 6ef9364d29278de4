#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace reports {

// Qt lays out and draws one table of thousands of rows ever slower per row (a year's contract list, tens of
// thousands of rows, is several times slower than the same rows in tables of a few hundred). So a long table
// is cut into tables of whole pages, each but the first starting on a new page with the header rows again:
// the same rows on the same pages, with the same repeated header, as the one table would give.
namespace long_tables {

// Tables of more rows than this are cut; a shorter one is left as it is.
inline constexpr int cutAbove = 600;
// About how many rows each piece holds (a whole number of pages of them).
inline constexpr int rowsPerPiece = 400;
// How many of a table's first rows the probe lays out to learn its pages.
inline constexpr int probedRows = 250;

// Lays out `html` as the document will be laid out and returns, for each row after the header rows of the
// last table in it, the page (from 0) that row starts on; empty when that cannot be told.
using Probe = std::function<QList<int>(const QString& html)>;

// `html` with each long table cut into pieces of whole pages. A table is cut only when it holds no other
// table and the probe shows its rows falling on pages at a steady count (the first page aside); otherwise it
// is left whole: slower, never wrong.
QString cut(const QString& html, const Probe& probe);

} // namespace long_tables

} // namespace reports
