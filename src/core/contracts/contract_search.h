#pragma once

#include "contracts/contracts.h"
#include "store/listing.h"

#include <QCoreApplication>

namespace contracts {

// The stored contracts of one kind as their search lists them: each with its customer and its vehicle (a
// contract whose vehicle was deleted from the register is still listed, its vehicle's columns empty), by
// number, filtered by what is typed over the columns. Rows are read as the grid scrolls; the count is one
// COUNT, from the customers or vehicles that the search keeps when it names them.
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
    store::Standing standing(const QVariant& number, const store::Filter& filter) const override;
    bool readsByPage() const override { return true; }
    QSqlQuery page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                   const store::Anchor& anchor = {}) const override;

    // The focused contract in detail: its own fields with its customer's, its vehicle's and its driver's,
    // for the panel beside the grid (detailLines()); empty when it is not stored.
    store::Record detail(const QString& number) const;
    // The panel's lines, in order; a line with no field is a heading.
    QList<store::Column> detailLines() const;

    // A contract is open until its return gives it an arrival mileage.
    static bool isOpen(const QVariant& arrival) { return arrival.isNull() || arrival.toDouble() == 0; }

private:
    // Which of the customer's and the vehicle's columns a filter reads.
    struct Reads {
        bool customer = false;
        bool vehicle = false;
        bool known = true; // false: a condition written by hand, which may read any table
    };
    Reads readsOf(const store::Filter& filter) const;
    QString contractTable() const;
    QString customerJoin() const;
    // Every contract with its customer and vehicle, when there are.
    QString from() const;
    // The fewest tables a filter needs, read from the customers or the vehicles it names; with
    // `everyColumn`, joined to the others for the grid's columns.
    QString fromFirst(Reads reads, bool everyColumn) const;
    QString fields() const;
    QString ordered(const QString& from, const store::Filter& filter, bool descending) const;

    store::Base& base_;
    Kind kind_;
};

} // namespace contracts
