#pragma once

#include "contracts/contracts.h"
#include "store/columns_model.h"

#include <QCoreApplication>

namespace contracts {

// The stored contracts of one kind as their search lists them: each with its customer and its vehicle (a
// contract whose customer or vehicle is gone is not listed), by number, filtered by what is typed over the
// columns. Rows are read as the grid scrolls; the count is one COUNT.
class ContractSearch {
    Q_DECLARE_TR_FUNCTIONS(contracts::ContractSearch)

public:
    ContractSearch(store::Base& base, Kind kind);

    Kind kind() const { return kind_; }
    // The grid's columns, captioned in the interface language; the list also gives kelo_arr, not shown.
    QList<store::ColumnsModel::Column> columns() const;

    QSqlQuery list(const store::Filter& filter = {}) const;
    // The same rows shown by a grid's model, read as it scrolls.
    void listInto(QSqlQueryModel& model, const store::Filter& filter = {}) const {
        model.setQuery(list(filter));
    }
    int count(const store::Filter& filter = {}) const;
    // Where the contract stands in the filtered list; -1 when the filter leaves it out.
    int position(const QString& number, const store::Filter& filter = {}) const;
    // What is typed over the grid's columns (field → text), searched as the grid shows it.
    store::Filter filter(const QMap<QString, QString>& typed) const;

    // A contract is open until its return gives it an arrival mileage.
    static bool isOpen(const QVariant& arrival) { return arrival.isNull() || arrival.toDouble() == 0; }

private:
    QString from() const;

    store::Base& base_;
    Kind kind_;
};

} // namespace contracts
