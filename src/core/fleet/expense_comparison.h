#pragma once

#include "reports/report.h"
#include "store/base.h"
#include "store/listing.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace fleet {

// What one vehicle brought in and cost over a period, in centimes. Revenue is the whole Tot_loc of each
// contract that starts in the period (whatever its end); expenses the pri_con of each expense dated in it.
struct VehicleBalance {
    qint64 individualRevenue = 0; // its CONTRAT_CLI contracts
    qint64 companyRevenue = 0;    // its contrat_soc contracts
    qint64 expenses = 0;
    int individualContracts = 0;
    int companyContracts = 0;
    int expenseCount = 0;

    qint64 revenue() const { return individualRevenue + companyRevenue; }
    // Revenue less expenses: negative when the vehicle cost more than it brought in.
    qint64 difference() const { return revenue() - expenses; }
    // Neither a contract nor an expense in the period.
    bool isEmpty() const { return individualContracts == 0 && companyContracts == 0 && expenseCount == 0; }
};

// One vehicle's expenses set against the revenue of its contracts over a period, both days included: the
// three boxes of the comparison screen, their totals, and the printed comparison.
class ExpenseComparison {
    Q_DECLARE_TR_FUNCTIONS(fleet::ExpenseComparison)

public:
    // The boxes, as the screen sets them side by side.
    enum class Box { CompanyContracts, IndividualContracts, Expenses };

    explicit ExpenseComparison(const store::Base& base);
    ~ExpenseComparison();
    ExpenseComparison(const ExpenseComparison&) = delete;
    ExpenseComparison& operator=(const ExpenseComparison&) = delete;

    // The vehicle (its registration) and the period the boxes list; until then they list nothing. An invalid
    // day leaves that end of the period open.
    void choose(const QString& mate, const QDate& from, const QDate& to);
    const QString& vehicle() const { return chosen_.mate; }

    // A box's rows for the chosen vehicle and period, by date, with its footer (count, and the sum of its
    // amount column):
    //   CompanyContracts     "Montant" (Tot_loc), "Date contrat" (jou_deb), "N° entreprise" (cod_soc)
    //   IndividualContracts  "Montant" (Tot_loc), "Date contrat" (jou_deb), "N° client" (cod_cli)
    //   Expenses             "Montant" (pri_con), "Date" (dat_con), "Type" (typ_con)
    // A contract's rows are keyed by cod_cont, an expense's by rowid. The listing lives as long as this.
    const store::Listing& box(Box box) const;

    // The three totals of the chosen vehicle and period.
    VehicleBalance balance() const;

    // The printed comparison (template liste_consomation); nothing, with nothingToPrint() in `problem`, when
    // the vehicle has neither a contract nor an expense in the period. Its datasets:
    //   cli1, soc            the contracts counted, each with its customer's name (nom and prenom, nom_soc):
    //                        dates dd/MM/yyyy, amounts #,##0.00; cli1_totaux and soc_totaux: nombre, Tot_loc
    //   Conso1               the expenses counted, with da_d, da_f (the period) and nom_voi (the vehicle's
    //                        label); Conso1_totaux: nombre, pri_con
    //   bilan                mate, mode, da_d, da_f, date (printedOn, yyyy.MM.dd), particuliers, entreprises,
    //                        revenus (both), consommations, difference (revenus − consommations), #,##0.00
    //   Agence               the agency's letterhead
    std::optional<reports::Report> printed(const QDate& printedOn, QString* problem) const;

    static QString nothingToPrint();

    // What the boxes read: the vehicle and the period.
    struct Chosen {
        QString mate;
        QDate from;
        QDate to;
    };

private:
    const store::Base& base_;
    Chosen chosen_;
    std::array<std::unique_ptr<store::Listing>, 3> boxes_;
};

} // namespace fleet
