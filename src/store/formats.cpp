/*
 * Fixes one locale for the program, English United States, and converts dates with dateFormat for
 * display and isoFormat for storage. An invalid date gives an empty string, and unreadable text
 * gives an invalid date.
 */
#include "store/formats.h"

namespace store::formats {

QLocale programLocale() {
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

void applyProgramLocale() {
    QLocale::setDefault(programLocale());
}

QString showDate(const QDate& date) {
    return date.isValid() ? date.toString(QLatin1String(dateFormat)) : QString();
}

QDate readDate(const QString& text) {
    return QDate::fromString(text.trimmed(), QLatin1String(dateFormat));
}

QString isoDate(const QDate& date) {
    return date.isValid() ? date.toString(QLatin1String(isoFormat)) : QString();
}

QDate fromIso(const QString& text) {
    return QDate::fromString(text, QLatin1String(isoFormat));
}

// Formats through programLocale directly, so the result does not depend on applyProgramLocale
// having been called.
QString money(double amount) {
    return programLocale().toString(amount, 'f', 2);
}

} // namespace store::formats
