#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// How dates and amounts are shown, typed and stored. These are the program's own regional formats: the
// operating system's settings are read by nobody and never written.
namespace store::formats {

inline constexpr auto dateFormat = "dd/MM/yyyy"; // shown and typed
inline constexpr auto isoFormat = "yyyy-MM-dd";  // stored

// "." for decimals, "," for thousands, Latin digits.
QLocale programLocale();
// Makes programLocale() the default of every widget and conversion of the program.
void applyProgramLocale();

QString showDate(const QDate& date);
// Reads a date typed dd/MM/yyyy; an invalid QDate when the text is not a real date.
QDate readDate(const QString& text);
QString isoDate(const QDate& date); // empty for an invalid date, which is stored as NULL
QDate fromIso(const QString& text);

// "#,##0.00": 1234567.5 gives "1,234,567.50".
QString money(double amount);

// A date in a document's own pattern, written the way document layouts traditionally write it: letters in any
// case, "m" for the month ("yyyy.mm.dd" and "yyyy.MM.DD" are both 2026.03.09), "n" or an "m" after an hour
// for the minutes ("hh:nn", "hh:mm").
QString date(const QDateTime& moment, const QString& documentPattern);
// The same pattern in Qt's notation.
QString qtPattern(const QString& documentPattern);

} // namespace store::formats
