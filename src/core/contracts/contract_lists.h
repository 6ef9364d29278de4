#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/workspace.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <optional>

namespace contracts {

// The printed lists of the contracts dated (dat_con) in a period, both days included: the individual
// contracts and the company contracts side by side, of the whole fleet or of one vehicle, with their totals.
// A contract whose customer or vehicle is no longer stored is left out: the list could not name them.
class ContractLists {
    Q_DECLARE_TR_FUNCTIONS(contracts::ContractLists)

public:
    explicit ContractLists(store::Base& base) : base_(base) {}

    // The lists of the period, for the vehicle `mate` alone or, when it is empty, for the whole fleet:
    // template liste_contra_veichule or liste_contra_general. `printedOn` is the day the heading prints.
    //   CONTRAT      one row per individual contract, by date then number: every column of the contract,
    //                of its client and of its vehicle (the photo left out), dates dd/MM/yyyy, mon_loc and
    //                Tot_loc #,##0.00, mont_rota as stored; num (its line in the list, "001"); da1 and dat2
    //                (the period, dd/MM/yyyy)
    //   contra_soc   the same for the company contracts, with their company's columns
    //   CONTRAT_totaux, contra_soc_totaux   nombre; Tot_loc and mont_rota, the sums of the list (#,##0.00)
    //   liste        da1, dat2; date (printedOn, yyyy.MM.dd); normale: the individual list's Tot_loc and
    //                mont_rota together, societe: the same for the company list (#,##0.00)
    //   vehicule     the vehicle `mate`, every column; no row for the whole fleet
    //   Agence       the agency's letterhead, as every document's
    // Nothing, with the reason in `problem`, when the base cannot be read.
    std::optional<reports::Report> printed(const QDate& from, const QDate& to, const QString& mate,
                                           const QDate& printedOn, QString* problem) const;

    static QString templateName(bool oneVehicle);
    // The language whose folder a list's template is read from: the interface's, except that under Arabic a
    // list missing from etat_Ar is read from etat_fr when it is there.
    static QString templateLanguage(const store::Workspace& workspace, const QString& languageCode,
                                    const QString& templateName);

    // Why the lists cannot be printed for this period (shown under messageTitle()), empty when they can: a
    // day missing (invalid) at either end, or a start after the end.
    static QString periodProblem(const QDate& from, const QDate& to, bool vehicleChosen);

    // The dialog's messages, as written.
    static QString nothingToSearch();
    static QString chooseDates();
    static QString messageTitle();
    static QString startAfterEnd();

private:
    store::Base& base_;
};

} // namespace contracts
