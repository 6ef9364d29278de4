/*
 * Turns stored rows into a numbered printed list, with optional grouped sub-totals and overall
 * totals. Both tabulate overloads pass each row to a Tabulator. It formats the row's values
 * through the matching column, numbers the row, adds its summed fields in centimes to the group
 * sums and the overall sums, and files the row under the current group. finish closes the last
 * group and builds the totals. Groups are runs of equal group values, so rows must arrive ordered
 * by that column. Tabulation::addTo then exposes rows, groups and totals as three datasets.
 */
#include "reports/tabulation.h"

#include "store/money.h"
#include "store/table.h"

#include <QSqlRecord>

namespace reports {

namespace {

// Keeps references to the columns and the settings, so both must outlive it; finish moves the
// result out, so each instance serves a single list.
class Tabulator {
public:
    Tabulator(const QList<store::Column>& columns, const Tabulating& how) : columns_(columns), how_(how) {}

    void add(const QVariantMap& stored) {
        const QString group = groupOf(stored);
        // The first row always opens a group, even when nothing is grouped (the group name is then
        // empty), which gives an ungrouped list one group of every row. Grouped rows A, A, B, A
        // give three groups, not two.
        if (result_.groups.isEmpty() || group != currentGroup_) {
            closeGroup();
            currentGroup_ = group;
            result_.groups << Report::Row{{QStringLiteral("groupe"), group}};
        }
        Report::Row row;
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            const store::Column* column = store::columnNamed(columns_, it.key());
            row.insert(it.key(), column ? QVariant(column->onPaper(it.value())) : it.value());
        }
        // Pre-increment numbers rows from 1 across the whole list, not per group.
        row.insert(QStringLiteral("n"), ++count_);
        ++groupCount_;
        for (const QString& field : how_.sums) {
            // Sums read the stored value, not the printed one, so formatting never feeds the
            // arithmetic.
            const qint64 centimes = centimesOf(field, stored.value(field));
            groupSums_[field] += centimes;
            sums_[field] += centimes;
        }
        result_.rows << row;
        groupRows_ << row;
    }

    Tabulation finish() {
        closeGroup();
        result_.totals = totalsRow(count_, sums_);
        return std::move(result_);
    }

private:
    QString groupOf(const QVariantMap& stored) const {
        if (how_.groupBy.isEmpty())
            return QString();
        const store::Column* column = store::columnNamed(columns_, how_.groupBy);
        const QVariant value = stored.value(how_.groupBy);
        return column ? column->onPaper(value) : value.toString();
    }

    qint64 centimesOf(const QString& field, const QVariant& value) const {
        const store::Column* column = store::columnNamed(columns_, field);
        return column ? column->centimes(value) : value.toLongLong();
    }

    Report::Row totalsRow(int count, const QMap<QString, qint64>& sums) const {
        Report::Row row{{QStringLiteral("nombre"), count}};
        for (const QString& field : how_.sums) {
            const store::Column* column = store::columnNamed(columns_, field);
            const qint64 sum = sums.value(field);
            // An amount column prints its centime sum as money; any other summed field prints as a
            // plain integer.
            row.insert(field, column && column->isAmount()
                                  ? store::money::onPaper(sum, store::money::centimes)
                                  : QString::number(sum));
        }
        return row;
    }

    void closeGroup() {
        // With no rows at all no group exists, and finish still yields totals with nombre 0 and
        // every sum at zero.
        if (result_.groups.isEmpty() || groupRows_.isEmpty())
            return;
        Report::Row& group = result_.groups.last();
        // The group's label row gets its sub-totals (nombre and each sum) merged in and its rows
        // under lignes; the per-group state then resets for the next run.
        group.insert(totalsRow(groupCount_, groupSums_));
        group.insert(QStringLiteral("lignes"), QVariant(QVariantList(groupRows_.begin(), groupRows_.end())));
        groupRows_.clear();
        groupSums_.clear();
        groupCount_ = 0;
    }

    const QList<store::Column>& columns_;
    const Tabulating& how_;
    Tabulation result_;
    QString currentGroup_;
    QList<QVariant> groupRows_;
    QMap<QString, qint64> sums_, groupSums_;
    int count_ = 0, groupCount_ = 0;
};

} // namespace

void Tabulation::addTo(Report& report, const QString& name) const {
    report.datasets.insert(name, rows);
    report.datasets.insert(name + QStringLiteral("_groupes"), groups);
    // Totals are wrapped as a dataset of one row.
    report.datasets.insert(name + QStringLiteral("_totaux"), {totals});
}

Tabulation tabulate(QSqlQuery& query, const QList<store::Column>& columns, const Tabulating& how) {
    Tabulator tabulator(columns, how);
    while (query.next())
        tabulator.add(store::fieldsOf(query));
    return tabulator.finish();
}

Tabulation tabulate(const QList<QVariantMap>& rows, const QList<store::Column>& columns,
                    const Tabulating& how) {
    Tabulator tabulator(columns, how);
    for (const QVariantMap& row : rows)
        tabulator.add(row);
    return tabulator.finish();
}

} // namespace reports
