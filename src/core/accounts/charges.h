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

namespace accounts {

// Charge as its entry edits it: the date, the charge's type (its name, as text: there is no link to the
// types' list), the amount (a currency column: ten-thousandths of a dinar) and a remark. The key is the
// number NUM_CHA, given by the program and never typed.
const store::TableDescription& chargeTable();
// Tbale_charg, the list of charge types the user keeps: one name each. The table has no key of its own: a
// type is named by its rowid.
const store::TableDescription& chargeTypeTable();

// A charge type as the lists offer it.
struct ChargeType {
    qint64 key = 0; // its rowid
    QString name;
};

// The agency's own running costs, one row each in Charge, and the list of their types.
class Charges {
    Q_DECLARE_TR_FUNCTIONS(accounts::Charges)

public:
    explicit Charges(store::Base& base) : base_(base), rows_(base, chargeTable()) {}

    // The number the next charge gets: the highest stored plus one, 1 for the first (a number freed by
    // deleting the highest charge is given again).
    qint64 nextNumber() const;
    // A number as the screens and documents show it: at least four digits ("0001").
    static QString shownNumber(qint64 number);

    // Every reason the charge cannot be stored, all at once, each under its column: a date, a type and an
    // amount are needed, the amount cannot be negative, and every value must fit its column.
    store::Problem check(const store::Record& charge) const;
    // Stores a new charge under the next number, read inside the same write; the number goes to `number`
    // when given. A number in the record is not used. Nothing is stored when check() objects.
    store::Problem add(const store::Record& charge, qint64* number = nullptr);
    // Changes the stored charge `number` to the record (every field: what is missing is refused); its
    // number stays.
    store::Problem update(const QVariant& number, const store::Record& charge);
    // Deletes the charge `number`; none (a null key: nothing selected) is said with nothingToDelete().
    store::Problem remove(const QVariant& number);
    std::optional<store::Record> load(const QVariant& number) const;

    // The charge types, by name.
    QList<ChargeType> types() const;
    // A type's name must be given, fit its column and not be in the list already (whatever its case); it is
    // stored without the blanks around it. Renaming or deleting a type leaves the charges that name it as
    // they were: a charge keeps the name it was given.
    store::Problem addType(const QString& name, qint64* key = nullptr);
    store::Problem renameType(qint64 key, const QString& name);
    store::Problem removeType(qint64 key);

    // The printed list of the charges whose date lies in the period (both days included; an invalid day
    // leaves that end open), template liste_DECHARGE, grouped by type: rows by CHARGE, then date, then
    // number. `printedOn` is the day the heading prints.
    //   dCharge          every charge: NUM_CHA ("0001"), CHARGE, DAT_charg (dd.MM.yyyy), MONTANT (#,##0.00),
    //                    OBS, num (its place in the list, "001")
    //   dCharge_groupes  one row per type: CHARGE, lignes (its charges as above), nombre, MONTANT
    //   dCharge_totaux   nombre, MONTANT: every printed charge
    //   MemData1         DAT1, DAT2 (the period, dd/MM/yyyy, empty for an open end), date (printedOn,
    //                    yyyy.MM.dd)
    //   Agence           the agency's letterhead (as every document's)
    reports::Report printedList(const QDate& from, const QDate& to, const QDate& printedOn) const;

    // The screen's messages, as written.
    static QString deleteQuestion();
    static QString nothingToChange();
    static QString nothingToDelete();
    static QString incompletePeriod();
    static QString reversedPeriod();
    static QString deleteTypeQuestion(const QString& name);

private:
    store::Problem checkType(const QString& name, qint64 key) const;

    store::Base& base_;
    store::Table rows_;
};

// The charges as their grid shows them: "Numero Charger" ("0001"), "Nom Charger", "Observation", "Date de
// Charge", by date, then as entered; each row also gives NUM_CHA (the key) and MONTANT. The footer counts the
// rows and sums MONTANT (in centimes). Read by page from either end of the index on DAT_charg, which also
// serves the period.
class ChargeList : public store::Listing {
public:
    explicit ChargeList(const store::Base& base) : base_(base) {}

    QList<store::Column> columns() const override;
    QString keyField() const override;
    QSqlQuery rows(const store::Filter& filter) const override;
    store::Totals totals(const store::Filter& filter) const override;
    bool readsByPage() const override { return true; }
    QSqlQuery page(const store::Filter& filter, int offset, int limit, bool fromEnd, int count,
                   const store::Anchor& anchor) const override;
    std::optional<int> position(const QVariant& key, const store::Filter& filter, int count) const override;
    // Both days included, compared as dates.
    store::Filter period(const QDate& from, const QDate& to) const override;

private:
    const store::Base& base_;
};

} // namespace accounts
