#pragma once

#include <QString>

// The SQL that differs from one database engine to another (dates shown as text, differences of days,
// numbers written with two decimals, patterns of digits), written here and only here: a query elsewhere asks
// for it by name, so that a second engine is one more implementation of this file. Each function returns an
// SQL expression around the expressions it is given (columns, or "?" for a bound value).
namespace store::dialect {

// The text dd/MM/yyyy of an ISO date, as the grids show it (and so as a search types it).
QString shownDate(const QString& isoDate);
// A number as text with two decimals and no thousands separator ("2500.00"); NULL stays NULL.
QString twoDecimals(const QString& number);
// A number as text without decimals ("5" for 5.0); NULL stays NULL.
QString wholeNumber(const QString& number);
// Whole days from the ISO date `from` to the ISO date `to`, negative when `to` comes first; a fraction for
// values that are not whole days, so compare it rather than cast it where that matters.
QString daysFromTo(const QString& from, const QString& to);
// The same, cut to a whole number.
QString wholeDaysFromTo(const QString& from, const QString& to);
// A whole number as text of `width` digits, zeros in front (7 → "00007").
QString zeroPadded(const QString& number, int width);
// Whether the folded `text` holds the folded part bound to its "?": the condition of every search.
QString containsFolded(const QString& text);

// Whether `text` matches `pattern`, a pattern of the shell's kind ("[0-9][0-9]/[0-9]…"). The schema's partial
// indexes are written with the same expression, so that a query using this one can use them.
QString matches(const QString& text, const QString& pattern);

} // namespace store::dialect
