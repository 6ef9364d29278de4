#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/table.h"

#include <QCoreApplication>
#include <QSqlDatabase>

namespace customers {

// The agency's identity: the one row of Agence, keyed by its rowid, whose fields head every document, how
// its invoices spell amounts in French words (orth_mont), and what it asks of a client before renting
// (ans_permis, age_min: see customers::RentalChecks).
const store::TableDescription& agencyTable();

class Agency {
    Q_DECLARE_TR_FUNCTIONS(customers::Agency)

public:
    explicit Agency(store::Base& base) : base_(base), rows_(base, agencyTable()) {}

    // The stored row's fields (its first row, should an old base hold more); empty when there is none.
    store::Record load() const;
    // Writes the fields into that row, or creates it on an empty table, in one transaction. An empty logo
    // leaves the stored one as it is: only a picture chosen replaces it.
    store::Problem save(const store::Record& agency);

    static QString saved();

    // The most years of licence the agency may ask for (the base's own bound); the age stops at two digits.
    static constexpr int longestLicenceYears = 50;

private:
    QVariant firstRow() const;

    store::Base& base_;
    store::Table rows_;
};

// The agency's letterhead: the first row of Agence (empty when there is none), as every document prints it.
reports::Report::Dataset agencyDataset(const QSqlDatabase& db);

// The test page of the letterhead for the agency as given (as load() reads it or as it is being typed):
// every field and the logo, as template "Test" lays them out.
reports::Report agencyTestPage(const store::Record& agency);

} // namespace customers
