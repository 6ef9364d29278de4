#pragma once

#include "store/base.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

namespace customers {

// What the agency asks of a customer before the keys are handed over, each check off until it is set: the
// "Ne pas louer" mark of a client or a company (interdit, with its motif_int), the years since the client's
// licence was issued (Agence.ans_permis, against client.dat_per) and the client's age (Agence.age_min,
// against client.dat_nai). A licence exactly that many years old on the day passes, and so does a client
// whose birthday of that age is the day. dat_nai is free text: a birth date that does not read as one leaves
// the age unchecked rather than refusing the contract.
class RentalChecks {
    Q_DECLARE_TR_FUNCTIONS(customers::RentalChecks)

public:
    // Why `customer` (a client's number or a company's) may not take a vehicle on `day`; empty when he may,
    // or when he is known to neither table (the contract's own checks see to that).
    static QString refusal(const store::Base& base, const QString& customer, const QDate& day);

    // The birth date dat_nai holds, when it reads as dd/MM/yyyy or yyyy-MM-dd; invalid otherwise.
    static QDate birthDate(const QString& text);
    // Whole years from `from` to `day` (a birthday or an anniversary on `day` counts).
    static int wholeYears(const QDate& from, const QDate& day);
};

} // namespace customers
