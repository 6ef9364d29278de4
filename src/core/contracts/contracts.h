#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <optional>

namespace contracts {

// The columns both contract tables share (all but the customer's: cod_cli, cod_soc), by one table's names.
namespace column = store::columns::CONTRAT_CLI;

// Contracts of individual clients (CONTRAT_CLI) and of companies (contrat_soc): two tables of the same shape,
// each with its own sequence of numbers.
enum class Kind { Individual, Company };

// A contract's number is "YY/NNNNN": the year it was proposed in, then its place in the kind's sequence.
inline constexpr int lastSequence = 99'999;
bool isWellFormedNumber(const QString& number);

// Whole days from `start` to `end`, negative when the end comes first.
int daysBetween(const QDate& start, const QDate& end);
// The rental's price: days × price per day, counted in centimes so that no fraction of a centime appears;
// nothing for no day.
double totalFor(int days, double pricePerDay);

// One contract on its way from the opening dialog or the search to the sheet and into the base.
struct ContractDraft {
    Kind kind = Kind::Individual;
    QString number;   // cod_cont
    QString vehicle;  // mate
    QString customer; // cod_cli or cod_soc
    QString placeFrom, placeTo;
    QDate start, end;
    QString timeFrom, timeTo; // "hh:mm", or empty
    double pricePerDay = 0;
    QDate contractDate;
    QString driver; // cod_che; empty for none
    QString remarks;
    qint64 mileageOut = 0;
    bool stored = false; // read from the base: saving changes that contract
    // The booking this contract takes the place of (its vehicle and first day): removed by the same write
    // that stores the contract. Empty for none.
    QString bookedVehicle;
    QDate bookedFirst;

    int days() const { return daysBetween(start, end); }
    double total() const { return totalFor(days(), pricePerDay); }
};

// The fields of a contract row, as the sheets edit and the base checks them.
const store::TableDescription& contractTable(Kind kind);

// The one mapping between a contract's columns and its draft. The row as the base keeps it: every column
// the draft holds (the customer under its kind's column), with the days and total that follow from it.
store::Record contractRecord(const ContractDraft& draft);
// Sets on `draft` what the columns present in `record` hold (a sheet's fields, or a whole row); the days and
// the total are never read back, they follow from the dates and the price.
void applyContractRecord(ContractDraft& draft, const store::Record& record);

class Contracts {
    Q_DECLARE_TR_FUNCTIONS(contracts::Contracts)

public:
    Contracts(store::Base& base, Kind kind);

    Kind kind() const { return kind_; }
    const QString& table() const;
    const QString& customerColumn() const;

    // The next number: the year of `today`, then one more than the greatest sequence of the well-formed
    // numbers stored (a malformed one is passed over). Once a number holds the sequence's last value, the
    // lowest sequence no contract holds, with `notice` saying so. Empty, with the reason in `problem`, once
    // every sequence is used or the base cannot be read.
    QString proposeNumber(const QDate& today, QString* problem, QString* notice = nullptr) const;
    bool exists(const QString& number) const;

    // A vehicle a new contract may take, as the opening dialog offers it.
    struct VehicleChoice {
        QString registration; // mate
        QString model;        // mode
    };
    // The vehicles a new contract may take (in service and available), by model.
    QList<VehicleChoice> availableVehicles() const;

    // What a contract's return holds: its departure mileage, and zeros until its return is recorded.
    struct ReturnFigures {
        qint64 departure = 0, arrival = 0, fuel = 0, late = 0;
    };
    // The one rule of a return's mileage, for the dialog as it is typed and for the save.
    static bool arrivalAccepted(qint64 departure, qint64 arrival) { return arrival >= departure; }
    ReturnFigures returnFigures(const QString& number) const;
    // A customer's row (client or Societe) and a vehicle's, column → value; empty when there is none.
    QVariantMap customerOf(const QString& code) const;
    // The vehicle's row: only `columns` when given (its photo is large: read it only to show it).
    QVariantMap vehicleOf(const QString& registration, const QStringList& columns = {}) const;

    // A new contract from the opening dialog, checked: a vehicle chosen, both dates, the end after the
    // start, a well-formed number no contract of the kind holds, no booking of another customer over those
    // days, a customer the agency rents to on the first day (customers::RentalChecks). Its departure mileage
    // is the vehicle's; it leaves from the agency's province (WILAYA) today, at the present time, unless the
    // draft says otherwise. The problem names the field to go back to: "vehicle", "start", "end", "number" or
    // "customer" (the dialog cannot change that one).
    store::Problem open(ContractDraft& draft) const;

    std::optional<ContractDraft> load(const QString& number) const;
    // Stores the contract in one transaction. A new one is added and its vehicle marked out, refused when
    // its number has been taken or its vehicle rented meanwhile; the booking it takes the place of goes. A
    // stored one is changed and keeps its return; its vehicle is marked out again only while it is not
    // returned.
    store::Problem save(const ContractDraft& draft);

    // A vehicle's return, in one transaction: the contract's arrival mileage, fuel and late amount, the
    // vehicle's mileage moved on by the distance driven and the vehicle available again. A contract already
    // returned moves the mileage only by the change of its arrival, and leaves the vehicle as it is (it may
    // be out on a newer contract). The problem names "arrival" when the mileage is refused.
    store::Problem recordReturn(const QString& number, qint64 arrival, qint64 fuel, qint64 lateAmount);
    // Deletes the contract in one transaction; its vehicle is made available only if it was still out on it.
    store::Problem remove(const QString& number);

    // The printed contract, with the driver's details or the notice that there is none; nothing, with
    // the reason in `problem`, when the contract is not stored.
    std::optional<reports::Report> printed(const QString& number, bool withDriver, QString* problem) const;

    static QString arrivalMissing();
    static QString arrivalBelowDeparture();
    static QString datesWrong();
    static QString notStored();
    static QString saveQuestion(Kind kind);
    // Asked before a contract whose total is nothing is stored: possible, but seldom meant.
    static QString noPriceQuestion();

    // What is wrong with the draft's own fields (dates, hours, price), every one of them.
    store::Problem checkFields(const ContractDraft& draft) const;

private:
    QVariantMap rowOf(const QString& sql, const QVariantList& values) const;

    store::Base& base_;
    Kind kind_;
};

} // namespace contracts
