/*
 * Implements the parts of Listing that every list shares, plus two helpers for lists ordered by
 * date. standing() reads the footer totals first and hands their count to the virtual position(),
 * so a list only has to say where a row stands. periodOf() builds a Filter whose placeholders are
 * bound to ISO dates. positionByDate() finds a row's place by counting bounded ranges from
 * whichever end the row turns out to be near.
 */
#include "store/listing.h"

#include "store/formats.h"
#include "store/table.h"

#include <QSqlQuery>
#include <QSqlQueryModel>

namespace store {

void Listing::rowsInto(QSqlQueryModel& model, const Filter& filter) const {
    model.setQuery(rows(filter));
}

Standing Listing::standing(const QVariant& key, const Filter& filter) const {
    // The position starts at -1, so a missing or null key yields -1, not nothing; only position()
    // can leave it empty.
    Standing standing{totals(filter), -1};
    if (key.isValid() && !key.isNull())
        standing.position = position(key, filter, standing.totals.count);
    return standing;
}

Filter periodOf(const QString& dateColumn, const QDate& from, const QDate& to) {
    Filter filter;
    QStringList conditions;
    if (from.isValid()) {
        conditions << QStringLiteral("%1 >= ?").arg(dateColumn);
        filter.values << formats::isoDate(from);
    }
    if (to.isValid()) {
        conditions << QStringLiteral("%1 <= ?").arg(dateColumn);
        filter.values << formats::isoDate(to);
    }
    filter.where = conditions.join(QLatin1String(" AND "));
    // Only a filter that has a condition names the date column it reads.
    if (!conditions.isEmpty())
        filter.reads << dateColumn;
    return filter;
}

int positionByDate(const Base& base, const QString& from, const QString& dateColumn,
                   const QString& rowidColumn, const QVariant& date, const QVariant& rowid,
                   const Filter& filter, int count) {
    struct Part {
        QString condition;
        QVariantList values;
    };
    // The rows of `parts`, counted up to `bound`.
    const auto counted = [&](const QList<Part>& parts, int bound) {
        QStringList selects;
        QVariantList values;
        for (const Part& part : parts) {
            // Each part gets the filter's own condition, so its values follow the part's values in
            // the same order as the placeholders.
            selects << QStringLiteral("SELECT 1") + from + QStringLiteral(" WHERE ") + part.condition +
                           filter.andClause();
            values += part.values + filter.values;
        }
        // The LIMIT covers the whole UNION ALL, and the parts never overlap, so no row is counted
        // twice.
        QSqlQuery query = runBound(base,
                                   QStringLiteral("SELECT count(*) FROM (%1 LIMIT ?) counted")
                                       .arg(selects.join(QLatin1String(" UNION ALL "))),
                                   values + QVariantList{bound});
        return query.next() ? query.value(0).toInt() : -1;
    };
    const auto part = [&](const char* pattern, const QVariantList& values) {
        // Replaced rather than arg()'d: most patterns name only the date.
        QString condition = QString::fromLatin1(pattern);
        condition.replace(QLatin1String("%1"), dateColumn).replace(QLatin1String("%2"), rowidColumn);
        return Part{condition, values};
    };
    QList<Part> after;
    QList<Part> before;
    // The order puts dateless rows first, so for a dateless row every dated row comes after it.
    if (date.isNull()) {
        after << part("%1 IS NOT NULL", {}) << part("%1 IS NULL AND %2 > ?", {rowid});
        before << part("%1 IS NULL AND %2 < ?", {rowid});
    } else {
        after << part("%1 > ?", {date}) << part("%1 = ? AND %2 > ?", {date, rowid});
        before << part("%1 IS NULL", {}) << part("%1 < ?", {date})
               << part("%1 = ? AND %2 < ?", {date, rowid});
    }
    constexpr int near = 512;
    const int last = counted(after, near);
    // Fewer than 512 rows after the row means it is near the end: with count 1000 and 3 rows
    // after, it stands at 996. qMax keeps a stale count from giving a negative place; a failed
    // count (-1) falls through to the count from the start.
    if (last >= 0 && last < near)
        return qMax(0, count - 1 - last);
    return counted(before, count + 1);
}

} // namespace store
