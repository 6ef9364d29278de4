#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/listing.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace fleet {

// Voiture_consomation as its entry panel edits it: the vehicle (cod_mat, a registration), the kind of
// expense, its date, its amount in whole dinars and an observation. The table has no key of its own: a row
// is named by its rowid.
const store::TableDescription& expenseTable();

// A vehicle as the expense screens offer it in their drop-downs.
struct VehicleChoice {
    QString mate;
    QString mode;
};

// Every vehicle of the register, by label then registration.
QList<VehicleChoice> vehicleChoices(const store::Base& base);

// The expenses of the vehicles, one row each in Voiture_consomation.
class Expenses {
    Q_DECLARE_TR_FUNCTIONS(fleet::Expenses)

public:
    explicit Expenses(store::Base& base) : base_(base), rows_(base, expenseTable()) {}

    // Every reason the expense cannot be stored, all at once, each under its column: a vehicle, a date and an
    // amount are needed, the vehicle must be in the register (unless it is the one `key` already names), the
    // amount cannot be negative, and every value must fit its column. `key`: the rowid of a stored expense
    // being changed, null for a new one.
    store::Problem check(const store::Record& expense, const QVariant& key = {}) const;
    // Stores a new expense; its rowid goes to `key` when given. Nothing is stored when check() objects.
    store::Problem add(const store::Record& expense, QVariant* key = nullptr);
    // Changes the stored expense `key` to the record (every field: what is missing is refused).
    store::Problem update(const QVariant& key, const store::Record& expense);
    store::Problem remove(const QVariant& key);
    std::optional<store::Record> load(const QVariant& key) const;

    // Every vehicle of the register, by label then registration.
    QList<VehicleChoice> vehicles() const;

    // The printed list of the expenses whose date lies in the period (both days included; an invalid day
    // leaves that end open), grouped by vehicle with a sub-total each and a general total: every vehicle's
    // (template liste_cons), or the vehicle `mate`'s alone (template liste_cons_veicule; nothing, with
    // noVehicleChosen() in `problem`, when `mate` is empty). `printedOn` is the day the heading prints.
    //   Reparation           every expense with its vehicle's columns (the photo left out), by vehicle then
    //                        date: num (the line within its vehicle, "001"), dat_con (yyyy.MM.dd), pri_con
    //                        (#,##0.00), da1 and da2 (the period, dd/MM/yyyy)
    //   Reparation_groupes   one row per vehicle: mate, mode, lignes (its expenses as above), nombre, pri_con
    //   Reparation_totaux    nombre, pri_con: every printed expense
    //   periode              da1, da2, date (printedOn, yyyy.MM.dd)
    //   Agance               the agency's letterhead (as every document's Agence)
    reports::Report printedList(const QDate& from, const QDate& to, const QDate& printedOn) const;
    std::optional<reports::Report> printedVehicleList(const QString& mate, const QDate& from, const QDate& to,
                                                      const QDate& printedOn, QString* problem) const;

    // The screen's messages, as written.
    static QString saveQuestion();
    static QString anotherQuestion();
    static QString deleteQuestion();
    static QString nothingToChange();
    static QString nothingToDelete();
    static QString nothingInPeriod();
    static QString noVehicleChosen();

private:
    reports::Report listed(const QString& templateName, const QString& mate, const QDate& from,
                           const QDate& to, const QDate& printedOn) const;

    store::Base& base_;
    store::Table rows_;
};

// The expenses as their grid shows them: "N° véhicule", "Type de consommation", "Date consommation",
// "Montant de consommation", by date; each row also gives its rowid, its observation (obs_con) and its
// vehicle's label (mode). The footer counts the rows and sums pri_con. Read by page from either end of the
// index on dat_con, which also serves the period.
class ExpenseList : public store::Listing {
public:
    explicit ExpenseList(const store::Base& base) : base_(base) {}

    QList<store::Column> columns() const override;
    QString keyField() const override { return QStringLiteral("rowid"); }
    QSqlQuery rows(const store::Filter& filter) const override;
    store::Totals totals(const store::Filter& filter) const override;
    bool readsByPage() const override { return true; }
    QSqlQuery page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                   const store::Anchor& anchor) const override;
    std::optional<int> position(const QVariant& key, const store::Filter& filter, int count) const override;
    store::Filter period(const QDate& from, const QDate& to) const override;

    // The rows grouped by one of the columns, for a grid that groups them: each value (as stored, in the
    // list's order of that column) with the count and the sum of pri_con of its rows.
    QList<std::pair<QVariant, store::Totals>> groupTotals(const store::Filter& filter,
                                                          const QString& field) const;

private:
    const store::Base& base_;
};

} // namespace fleet
