/*
 * Builds the text a grid shows for a column's stored value and the SQL a search row runs against
 * it. Each Column says how its values read (Shown). From that, searchedAs() writes the SQL
 * expression that yields the same text, and onScreen()/onPaper() write the text itself. The search
 * builders fold what is typed and pair each condition's "?" with a value in Filter::values, in the
 * same order, while Filter::reads collects the SQL of each column the filter reads.
 */
#include "store/column.h"

#include "store/dialect.h"
#include "store/folding.h"
#include "store/formats.h"
#include "store/money.h"

#include <QCoreApplication>
#include <QDate>

#include <cmath>

namespace store {

namespace {

// A QDate or QDateTime is used directly; anything else is taken as text and read through
// formats::fromIso.
QDate dateOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    return formats::fromIso(value.toString());
}

// Appends the value and the column's SQL before returning the condition, so each "?" meets its
// value in the order the conditions are joined.
QString condition(const Column& column, const QString& typed, Filter& filter) {
    filter.values << foldForSearch(column.typedForSearch(typed));
    filter.reads << column.sql();
    return dialect::containsFolded(column.searchedAs());
}

} // namespace

// Empty when there is no caption; without a context the caption is used untranslated, as UTF-8.
QString Column::title() const {
    if (!caption)
        return QString();
    return context ? QCoreApplication::translate(context, caption) : QString::fromUtf8(caption);
}

QString Column::searchedAs() const {
    const QString value = sql();
    switch (shown) {
    case Shown::Date:
        return dialect::shownDate(value);
    case Shown::Money:
    case Shown::Dinars:
        return dialect::twoDecimals(value);
    // 25000 ten-thousandths becomes 2.5 here, which two_decimals then writes with two decimals.
    case Shown::TenThousandths:
        return dialect::twoDecimals(QStringLiteral("(%1) / 10000.0").arg(value));
    case Shown::Whole:
        return dialect::wholeNumber(value);
    case Shown::Text:
    case Shown::Flag:
        break;
    }
    return value;
}

QString Column::typedForSearch(const QString& typed) const {
    QString text = typed;
    // "1,234.5" becomes "1234.5", which is how searchedAs() writes an amount, with no separator.
    if (isAmount())
        text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return text;
}

qint64 Column::centimes(const QVariant& stored) const {
    switch (shown) {
    case Shown::Dinars:
        return money::rescaled(stored.toLongLong(), money::dinars, money::centimes);
    case Shown::TenThousandths:
        return money::rescaled(stored.toLongLong(), money::tenThousandths, money::centimes);
    case Shown::Money:
        // A REAL amount is rounded to the nearest centime rather than cut: 12.5 gives 1250.
        return std::llround(stored.toDouble() * 100.0);
    default:
        // Other kinds are taken as already being whole units.
        return stored.toLongLong();
    }
}

QString Column::onScreen(const QVariant& stored) const {
    if (stored.isNull() || !stored.isValid())
        return QString();
    switch (shown) {
    case Shown::Date:
        return formats::showDate(dateOf(stored));
    case Shown::Money:
    case Shown::Dinars:
    case Shown::TenThousandths:
        return money::onScreen(centimes(stored), money::centimes);
    case Shown::Whole:
        return QString::number(qRound64(stored.toDouble()));
    case Shown::Flag:
        return stored.toBool() ? QStringLiteral("X") : QString();
    case Shown::Text:
        break;
    }
    return stored.toString();
}

QString Column::onPaper(const QVariant& stored) const {
    if (isAmount() && !(stored.isNull() || !stored.isValid()))
        return money::onPaper(centimes(stored), money::centimes);
    return onScreen(stored);
}

// Only columns without a context get this one; a context already set is kept.
QList<Column> withContext(QList<Column> columns, const char* context) {
    for (Column& column : columns) {
        if (!column.context)
            column.context = context;
    }
    return columns;
}

// The first field that matches, whatever its case, or null. The pointer points into `columns` and
// lasts only as long as that list.
const Column* columnNamed(const QList<Column>& columns, const QString& field) {
    for (const Column& column : columns) {
        if (column.field.compare(field, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

Filter both(const Filter& first, const Filter& second) {
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    // A condition written by hand reads what it likes: so does the pair.
    const bool known = !first.reads.isEmpty() && !second.reads.isEmpty();
    return {QStringLiteral("(%1) AND (%2)").arg(first.where, second.where), first.values + second.values,
            known ? first.reads + second.reads : QStringList()};
}

Filter containsFilter(const QList<Column>& columns, const QMap<QString, QString>& typed) {
    Filter filter;
    QStringList conditions;
    // Only listed columns are walked, so a key in `typed` that names no column is ignored, and an
    // empty text adds no condition.
    for (const Column& column : columns) {
        const QString text = typed.value(column.field);
        if (!text.isEmpty())
            conditions << condition(column, text, filter);
    }
    filter.where = conditions.join(QLatin1String(" AND "));
    return filter;
}

Filter containsAny(const QList<Column>& columns, const QString& typed) {
    Filter filter;
    if (typed.isEmpty())
        return filter;
    QStringList alternatives;
    for (const Column& column : columns)
        alternatives << condition(column, typed, filter);
    // Wrapped in parentheses so that the OR stays whole when whereClause(), andClause() or both()
    // join it to other conditions.
    filter.where = QLatin1Char('(') + alternatives.join(QLatin1String(" OR ")) + QLatin1Char(')');
    return filter;
}

} // namespace store
