#pragma once

#include "contracts/contracts.h"
#include "store/listing.h"

#include <QCoreApplication>

namespace contracts {

// The stored contracts of one kind as their search lists them: each with its customer and its vehicle (a
// contract whose customer or vehicle is gone is not listed), by number, filtered by what is typed over the
// columns. Rows are read as the grid scrolls; the count is one COUNT.
class ContractSearch : public store::Listing {
    Q_DECLARE_TR_FUNCTIONS(contracts::ContractSearch)

public:
    ContractSearch(store::Base& base, Kind kind);

    Kind kind() const { return kind_; }
    // The grid's columns; the rows also give kelo_arr, not shown.
    QList<store::Column> columns() const override;
    QString keyField() const override { return QStringLiteral("cod_cont"); }
    QSqlQuery rows(const store::Filter& filter = {}) const override;
    store::Totals totals(const store::Filter& filter = {}) const override { return {count(filter), {}}; }
    int count(const store::Filter& filter = {}) const;
    // Where the contract stands in the filtered list; -1 when the filter leaves it out.
    std::optional<int> position(const QVariant& number, const store::Filter& filter,
                                int count) const override;
    bool readsByPage() const override { return true; }
    QSqlQuery page(const store::Filter& filter, int offset, int limit, bool fromEnd) const override;

    // The focused contract in detail: its own fields with its customer's, its vehicle's and its driver's,
    // for the panel beside the grid (detailLines()); empty when it is not stored.
    store::Record detail(const QString& number) const;
    // The panel's lines, in order; a line with no field is a heading.
    QList<store::Column> detailLines() const;

    // A contract is open until its return gives it an arrival mileage.
    static bool isOpen(const QVariant& arrival) { return arrival.isNull() || arrival.toDouble() == 0; }

private:
    QString from() const;
    QString select(const store::Filter& filter, bool descending) const;

    store::Base& base_;
    Kind kind_;
};

} // namespace contracts
