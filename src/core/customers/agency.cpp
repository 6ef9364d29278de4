#include "customers/agency.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace customers {

reports::Report::Dataset agencyDataset(const QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT * FROM Agence ORDER BY rowid LIMIT 1")) || !query.next())
        return {};
    QVariantMap row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), query.value(i));
    return {row};
}

} // namespace customers
