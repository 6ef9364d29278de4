#pragma once

#include "store/engine.h"

#include <QString>

// The SQL that differs from one database engine to another (dates shown as text, differences of days,
// numbers written with two decimals, patterns of digits), written here and only here: a query elsewhere asks
// for it by name. Each function returns an SQL expression around the expressions it is given (columns, or
// "?" for a bound value).
//
// What a search compares (shownDate, twoDecimals, wholeNumber, containsFolded) is written alike for both
// engines: functions of the same names that each engine is given, SQLite's by addSearchFunctions()
// (folding.h), a server base's by its creation (schema::postgresSearch()). The rest takes the engine.
namespace store::dialect {

// The text dd/MM/yyyy of an ISO date, as the grids show it (and so as a search types it).
QString shownDate(const QString& isoDate);
// A number as text with two decimals and no thousands separator ("2500.00"); NULL stays NULL.
QString twoDecimals(const QString& number);
// A number as text without decimals ("5" for 5.0), cut toward zero; NULL stays NULL.
QString wholeNumber(const QString& number);
// Whether the folded `text` holds the folded part bound to its "?": the condition of every search.
QString containsFolded(const QString& text);
// A whole number as text of `width` digits at least, zeros in front (7 → "00007").
QString zeroPadded(const QString& number, int width);

// Days from the ISO date `from` to the ISO date `to`, negative when `to` comes first: for a comparison.
QString daysFromTo(Engine engine, const QString& from, const QString& to);
// The same as a whole number, for a value shown.
QString wholeDaysFromTo(Engine engine, const QString& from, const QString& to);
// " CROSS JOIN ", which SQLite joins in the order written (the few rows a search keeps first), or the plain
// join of an engine that orders joins by itself: followed by a table and its ON.
QString joinInOrder(Engine engine);
// `column` in an ORDER BY, rows without a value first (SQLite's order, which a server reverses by itself),
// or last when `descending`.
QString orderBy(Engine engine, const QString& column, bool descending = false);
// Whether `text` is like the pattern bound to its "?", whatever the case, "\\" escaping "%" and "_".
QString like(Engine engine, const QString& text);
// What ends a SELECT inside a write that must keep the rows it read from any other write until it commits:
// a server's row lock; nothing on SQLite, where one write at a time holds the whole base.
QString lockingRead(Engine engine);
// `text` compared byte by byte, as SQLite compares an expression: a server base's key columns ignore case,
// and its indexes of such an expression are written so.
QString bytes(Engine engine, const QString& text);
// Whether `text` matches `pattern`, a pattern of the shell's kind ("[0-9][0-9]/[0-9]…"), comparing bytes. The
// schemas' partial indexes are written with the same expression, so that a query using this one can use them.
QString matches(Engine engine, const QString& text, const QString& pattern);

} // namespace store::dialect
