#include "store/listing.h"

#include "store/formats.h"

#include <QSqlQueryModel>

namespace store {

void Listing::rowsInto(QSqlQueryModel& model, const Filter& filter) const {
    model.setQuery(rows(filter));
}

Standing Listing::standing(const QVariant& key, const Filter& filter) const {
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
    if (!conditions.isEmpty())
        filter.reads << dateColumn;
    return filter;
}

} // namespace store
