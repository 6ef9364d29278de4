#include "store/dialect.h"

// SQLite's words for what the engines write differently.
namespace store::dialect {

QString shownDate(const QString& isoDate) {
    return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(isoDate);
}

QString twoDecimals(const QString& number) {
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN NULL ELSE printf('%.2f', %1) END)").arg(number);
}

QString wholeNumber(const QString& number) {
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(number);
}

QString daysFromTo(const QString& from, const QString& to) {
    return QStringLiteral("julianday(%1) - julianday(%2)").arg(to, from);
}

QString wholeDaysFromTo(const QString& from, const QString& to) {
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(daysFromTo(from, to));
}

QString zeroPadded(const QString& number, int width) {
    return QStringLiteral("substr('%1' || (%2), -%3)")
        .arg(QString(width - 1, QLatin1Char('0')), number)
        .arg(width);
}

QString containsFolded(const QString& text) {
    return QStringLiteral("contains_folded(%1, ?)").arg(text);
}

QString matches(const QString& text, const QString& pattern) {
    // The pattern is the program's own, never typed: it is written out, as the partial indexes write it.
    QString quoted = pattern;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("%1 GLOB '%2'").arg(text, quoted);
}

} // namespace store::dialect
