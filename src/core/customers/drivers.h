#pragma once

#include "store/base.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QSqlQueryModel>
#include <QString>

#include <optional>

namespace customers {

// The agency's own drivers (table Chauffeur), each under a number of three digits (7 is kept as 007) that the
// user types and that never changes. Their dates are kept as the text dd/MM/yyyy.
const store::TableDescription& driverTable();

class Drivers {
    Q_DECLARE_TR_FUNCTIONS(customers::Drivers)

public:
    explicit Drivers(store::Base& base) : base_(base), rows_(base, driverTable()) {}

    // The typed number in its stored form (7, 07 and 007 are all 007); empty, with the reason in `problem`,
    // for what is no number from 1 to 999.
    static QString storedNumber(const QString& typed, QString* problem);
    // The number typed for a new driver, turned into its stored form when it is a number from 1 to 999 that
    // no driver holds; otherwise the problem, naming cod_che.
    store::Problem checkNewNumber(QString& typed) const;
    bool exists(const QString& number) const { return rows_.exists(number); }
    std::optional<store::Record> load(const QString& number) const { return rows_.load(number); }
    // The grid, by number; where a driver stands in it.
    QSqlQuery listQuery() const { return rows_.list(); }
    void listInto(QSqlQueryModel& model) const { model.setQuery(listQuery()); }
    // Every driver's number, in order, as a contract's drop-down offers them.
    QStringList numbers() const;
    int position(const QString& number) const { return rows_.position(number); }

    // Stores a new driver (his number checked and taken) or the fields of one; on failure nothing is stored.
    store::Problem add(const store::Record& driver);
    store::Problem update(const store::Record& driver);
    // Deletes the driver; the contracts that name him keep his number.
    QString remove(const QString& number);
    // How many stored contracts, of clients and of companies, name the driver.
    int contractsNaming(const QString& number) const;

    // The screen's own messages, as the driver file words them.
    static QString numberTaken();
    static QString saveQuestion();
    static QString deleteQuestion(int contracts);

private:
    store::Base& base_;
    store::Table rows_;
};

} // namespace customers
