#include "store/dialect.h"

namespace store::dialect {

QString shownDate(const QString& isoDate) {
    return QStringLiteral("shown_date(%1)").arg(isoDate);
}

QString twoDecimals(const QString& number) {
    return QStringLiteral("two_decimals(%1)").arg(number);
}

QString wholeNumber(const QString& number) {
    return QStringLiteral("whole_number(%1)").arg(number);
}

QString containsFolded(const QString& text) {
    return QStringLiteral("contains_folded(%1, ?)").arg(text);
}

QString daysFromTo(Engine engine, const QString& from, const QString& to) {
    if (engine == Engine::Postgres)
        return QStringLiteral("(CAST(%1 AS date) - CAST(%2 AS date))").arg(to, from);
    return QStringLiteral("julianday(%1) - julianday(%2)").arg(to, from);
}

QString wholeDaysFromTo(Engine engine, const QString& from, const QString& to) {
    if (engine == Engine::Postgres)
        return daysFromTo(engine, from, to);
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(daysFromTo(engine, from, to));
}

QString zeroPadded(const QString& number, int width) {
    // Words both engines know: a string joined to a number is the number's text.
    QString cases = QStringLiteral("CASE");
    qint64 bound = 10;
    for (int zeros = width - 1; zeros > 0; --zeros, bound *= 10)
        cases += QStringLiteral(" WHEN (%1) < %2 THEN '%3' || (%1)")
                     .arg(number)
                     .arg(bound)
                     .arg(QString(zeros, QLatin1Char('0')));
    return cases + QStringLiteral(" ELSE CAST((%1) AS TEXT) END").arg(number);
}

QString orderBy(Engine engine, const QString& column, bool descending) {
    if (engine == Engine::Postgres)
        return column + (descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    return descending ? column + QStringLiteral(" DESC") : column;
}

QString like(Engine engine, const QString& text) {
    // SQLite's LIKE ignores the case of ASCII letters; a server's key columns refuse LIKE under their
    // collation, and ILIKE ignores the case of every letter.
    if (engine == Engine::Postgres)
        return QStringLiteral("%1 ILIKE ? ESCAPE '\\'").arg(bytes(engine, text));
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(text);
}

QString lockingRead(Engine engine) {
    return engine == Engine::Postgres ? QStringLiteral(" FOR UPDATE") : QString();
}

QString joinInOrder(Engine engine) {
    return engine == Engine::Postgres ? QStringLiteral(" JOIN ") : QStringLiteral(" CROSS JOIN ");
}

QString bytes(Engine engine, const QString& text) {
    return engine == Engine::Postgres ? QStringLiteral("(%1 COLLATE \"C\")").arg(text) : text;
}

QString matches(Engine engine, const QString& text, const QString& pattern) {
    // The pattern is the program's own, never typed: it is written out, as the partial indexes write it.
    if (engine == Engine::Sqlite) {
        QString quoted = pattern;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("%1 GLOB '%2'").arg(text, quoted);
    }
    // The same pattern as an anchored regular expression: a class stays, * and ? become their regular
    // forms, any other character is itself.
    QString regex = QStringLiteral("^");
    bool inClass = false;
    for (const QChar c : pattern) {
        if (inClass) {
            regex += c;
            inClass = c != QLatin1Char(']');
        } else if (c == QLatin1Char('[')) {
            regex += c;
            inClass = true;
        } else if (c == QLatin1Char('*')) {
            regex += QStringLiteral(".*");
        } else if (c == QLatin1Char('?')) {
            regex += QLatin1Char('.');
        } else if (c == QLatin1Char('\'')) {
            regex += QStringLiteral("''");
        } else if (QStringLiteral("\\.^$|()+{}").contains(c)) {
            regex += QLatin1Char('\\') + c;
        } else {
            regex += c;
        }
    }
    return QStringLiteral("%1 ~ '%2$'").arg(bytes(engine, text), regex);
}

} // namespace store::dialect
