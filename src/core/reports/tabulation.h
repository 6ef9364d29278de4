#pragma once

#include "reports/report.h"
#include "store/column.h"

#include <QSqlQuery>

namespace reports {

// How a printed list is made from its rows: which columns are summed, and by which column its rows are
// grouped (none: one group of every row). Grouped rows come ordered by that column: a group is a run of
// rows with the same value.
struct Tabulating {
    QStringList sums;
    QString groupBy;
};

// A printed list: its rows, numbered, each value as documents print it (store::Column::onPaper), and its
// totals. For a template:
//   {{#lignes}}{{n}} {{mate}} {{MONTANT}}{{/lignes}}                 every row, n counting from 1
//   {{#groupes}}{{groupe}} {{#lignes}}...{{/lignes}} {{nombre}} {{MONTANT}}{{/groupes}}
//                                                                     each group, its rows and its sub-totals
//   {{totaux.nombre}} {{totaux.MONTANT}}                             the count and the sums of every row
// Sums are exact: amounts are added in centimes.
struct Tabulation {
    Report::Dataset rows;
    Report::Dataset groups;
    Report::Row totals;

    // Puts the three into a report under a name: `name` (rows), `name`_groupes and `name`_totaux.
    void addTo(Report& report, const QString& name) const;
};

// Steps through the query once. A column the query gives that no description names is printed as it is.
Tabulation tabulate(QSqlQuery& query, const QList<store::Column>& columns, const Tabulating& how = {});
// The same from rows already read (field → stored value).
Tabulation tabulate(const QList<QVariantMap>& rows, const QList<store::Column>& columns,
                    const Tabulating& how = {});

} // namespace reports
